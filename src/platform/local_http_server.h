// A small static web server for one folder, bound to the loopback address only: the way users
// open the web output, since pages opened from file:// cannot load the player's WebAssembly.
// GET and HEAD of files inside the folder; nothing outside it, and no dot-file, is ever read.
// Files are sent in bounded pieces, and idle or stalled connections are closed, so that neither
// a large file nor many clients make it hold much memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTcpServer;

namespace movelle::platform {

// Where a request target leads: a file to send, or the status that refuses it.
struct ResolvedRequest {
  int status = 200;                 // 200, or 400, 403, 404
  std::filesystem::path file;       // the file to send when status is 200
};

// Maps the request target ("/deck/player.html?x=1") onto a file inside `root`. Percent escapes
// are decoded once; encoded separators ("%2f", "%5c"), NUL, backslashes and ".." segments are
// refused, and a path whose real location (after symbolic links) lies outside root is
// forbidden. Dot-files and anything in a dot-folder are not found. A folder leads to its
// index.html.
ResolvedRequest resolveRequestTarget(const std::filesystem::path& root, std::string_view target);

// The Content-Type of a file by its extension; "application/octet-stream" when unknown.
std::string mimeTypeOf(const std::filesystem::path& file);

// A folder served under a URL prefix ("/" or "/ruffle/"; it starts and ends with "/").
struct Mount {
  std::string prefix;
  std::filesystem::path folder;
};

// The first mount, in order, whose prefix starts the target and which holds the file; else the
// strongest refusal met (400, then 403, then 404).
ResolvedRequest resolveAcrossMounts(const std::vector<Mount>& mounts, std::string_view target);

// The answer to one request: its head, then `body` or, for a file, `length` bytes read from
// `file` (opened and placed at the first byte to send).
struct HttpAnswer {
  int status = 200;
  std::string head; // status line and header fields, up to the empty line
  std::string body;
  std::ifstream file;
  std::uintmax_t length = 0;
};

// Answers the request head received by a server listening on 127.0.0.1:`port`: refuses a Host
// other than 127.0.0.1/localhost (403) and methods other than GET and HEAD (405, with Allow);
// answers a single byte Range with 206 or 416.
HttpAnswer answerRequest(const std::vector<Mount>& mounts, std::string_view requestHead, std::uint16_t port);

// A refusal with a short text body ("404 Not Found").
HttpAnswer httpErrorAnswer(int status, bool withBody = true);

// How much the server lets each client hold.
struct ServerLimits {
  // From connecting to the end of the request head: idle and slowly-sent heads are dropped.
  std::chrono::milliseconds headTimeout{10'000};
  // While answering, the longest wait for the client to take more bytes.
  std::chrono::milliseconds stallTimeout{30'000};
  // File bytes read and queued per piece; at most two pieces wait per connection.
  std::size_t chunkBytes = 64 * 1024;
  // Open connections; a new one past it replaces the oldest that has not sent its head.
  std::size_t maxConnections = 400;
};

class HttpConnection;

class LocalHttpServer {
public:
  // Serves `root` at "/".
  explicit LocalHttpServer(std::filesystem::path root, ServerLimits limits = {});
  // Serves the mounts, searched in order.
  explicit LocalHttpServer(std::vector<Mount> mounts, ServerLimits limits = {});
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0 picks a free one). Throws std::runtime_error with the
  // reason when a folder does not exist or is not a folder, or the port cannot be taken.
  // Requests are served by the Qt event loop of the calling thread.
  void listen(std::uint16_t port = 0);
  std::uint16_t port() const;
  std::string address() const; // the listening address, "127.0.0.1"
  std::string url() const;     // "http://127.0.0.1:PORT/"
  std::size_t openConnections() const { return connections_.size(); }

private:
  void accept();
  // Makes room for one more connection; false when every open one is being answered.
  bool makeRoom();

  std::vector<Mount> mounts_;
  ServerLimits limits_;
  std::list<HttpConnection*> connections_; // oldest first; each deletes itself when closed
  std::unique_ptr<QTcpServer> server_;
};

} // namespace movelle::platform

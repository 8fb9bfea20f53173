// A small static web server for one folder, bound to the loopback address only: the way users
// open the web output, since pages opened from file:// cannot load the player's WebAssembly.
// GET and HEAD of files inside the folder; nothing outside it is ever read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace movelle::platform {

// Where a request target leads: a file to send, or the status that refuses it.
struct ResolvedRequest {
  int status = 200;                 // 200, or 400, 403, 404
  std::filesystem::path file;       // the file to send when status is 200
};

// Maps the request target ("/deck/player.html?x=1") onto a file inside `root`. Percent escapes
// are decoded once; encoded separators ("%2f", "%5c"), NUL, backslashes and ".." segments are
// refused, and a path whose real location (after symbolic links) lies outside root is
// forbidden. A folder leads to its index.html.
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

// The whole answer to one request: status line, headers and (for GET) the body.
std::string httpResponse(const std::vector<Mount>& mounts, std::string_view requestHead);

class LocalHttpServer {
public:
  // Serves `root` at "/".
  explicit LocalHttpServer(std::filesystem::path root);
  // Serves the mounts, searched in order.
  explicit LocalHttpServer(std::vector<Mount> mounts);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0 picks a free one). Throws std::runtime_error with the
  // reason when a folder does not exist or the port cannot be taken. Requests are served by
  // the Qt event loop of the calling thread.
  void listen(std::uint16_t port = 0);
  std::uint16_t port() const;
  std::string address() const; // the listening address, "127.0.0.1"
  std::string url() const;     // "http://127.0.0.1:PORT/"

private:
  void accept();
  void serve(QTcpSocket* socket);

  std::vector<Mount> mounts_;
  std::unique_ptr<QTcpServer> server_;
};

} // namespace movelle::platform

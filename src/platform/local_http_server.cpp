/*
 * Turns one request head into an answer for the local server: answerRequest checks Host and
 * method, resolveAcrossMounts picks a mount and resolveRequestTarget maps the decoded path onto a
 * real file inside it, then a head with the file's type, size and range is built and the file is
 * left open at its first byte for HttpConnection to stream. LocalHttpServer owns the mounts and
 * limits that each HttpConnection reads by reference, keeps the open connections in arrival order,
 * and makes room for a new one by dropping one that has not sent its head.
 */
#include "platform/local_http_server.h"

#include "platform/http_connection.h"
#include "platform/http_request.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace movelle::platform {
namespace {

namespace fs = std::filesystem;

std::optional<int> hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// Decodes %XX escapes; nothing when an escape is broken or hides a separator or NUL.
std::optional<std::string> decodePath(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // An escape needs two more characters: "%4" at the end, or any non-hex digit, makes the path
    // unreadable.
    if (i + 2 >= text.size()) return std::nullopt;
    const auto high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
    if (!high || !low) return std::nullopt;
    const char c = static_cast<char>(*high * 16 + *low);
    // Decoded dots are kept: "%2e%2e" becomes ".." and is refused later, when the decoded text is
    // split into segments.
    if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
    decoded += c;
    i += 2;
  }
  return decoded;
}

bool liesInside(const fs::path& folder, const fs::path& path) {
  // Compared component by component, so "/srv/site2/a" is not inside "/srv/site" although its text
  // starts with it.
  auto [folderEnd, pathIt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folderEnd == folder.end();
}

// Dot-files and dot-folders (.git, .env, .htpasswd) are never part of a web output.
bool isHiddenName(const fs::path& name) {
  const std::string text = name.string();
  // The size check keeps "." from counting as hidden.
  return text.size() > 1 && text.front() == '.' && text != "..";
}

std::string reasonOf(int status) {
  switch (status) {
  case 200: return "OK";
  case 206: return "Partial Content";
  case 400: return "Bad Request";
  case 403: return "Forbidden";
  case 404: return "Not Found";
  case 405: return "Method Not Allowed";
  case 416: return "Range Not Satisfiable";
  // Any status not listed gets this phrase but keeps its own code.
  default: return "Internal Server Error";
  }
}

// The status line and fields every answer carries; `extra` holds further "Name: value\r\n" lines.
std::string answerHead(int status, const std::string& type, std::uintmax_t length, const std::string& extra = {}) {
  std::ostringstream out;
  out << "HTTP/1.1 " << status << " " << reasonOf(status) << "\r\n"
      << "Content-Type: " << type << "\r\n"
      << "Content-Length: " << length << "\r\n"
      << extra
      << "X-Content-Type-Options: nosniff\r\n"
      << "Cache-Control: no-cache\r\n"
      << "Connection: close\r\n\r\n";
  return out.str();
}

HttpAnswer refusalWith(int status, bool withBody, const std::string& extra) {
  HttpAnswer answer;
  answer.status = status;
  const std::string body = std::to_string(status) + " " + reasonOf(status) + "\n";
  // Content-Length is the body's size even when the body is left out, so a HEAD answer announces
  // what GET would send.
  answer.head = answerHead(status, "text/plain; charset=utf-8", body.size(), extra);
  if (withBody) answer.body = body;
  return answer;
}

} // namespace

HttpAnswer httpErrorAnswer(int status, bool withBody) { return refusalWith(status, withBody, {}); }

ResolvedRequest resolveRequestTarget(const fs::path& root, std::string_view target) {
  // The query and fragment are cut before decoding, so an encoded "%3f" stays part of the name.
  target = target.substr(0, target.find_first_of("?#"));
  if (target.empty() || target.front() != '/') return {400, {}};
  const auto decoded = decodePath(target);
  if (!decoded) return {404, {}};
  // A literal backslash is refused as well as an encoded one, since std::filesystem on Windows
  // reads it as a separator.
  if (decoded->find('\\') != std::string::npos) return {404, {}};

  fs::path relative;
  std::istringstream segments(*decoded);
  // Empty and "." segments are dropped, so "//a/./b" reaches a/b; ".." is refused outright rather
  // than resolved.
  for (std::string segment; std::getline(segments, segment, '/');) {
    if (segment.empty() || segment == ".") continue;
    if (segment == ".." || isHiddenName(segment)) return {404, {}};
    relative /= segment;
  }
  std::error_code error;
  // Root and file are both made canonical, resolving links and relative parts, so liesInside
  // compares real locations; canonical fails, giving 404, when the file does not exist.
  const fs::path realRoot = fs::canonical(root, error);
  if (error) return {404, {}};
  fs::path candidate = realRoot / relative;
  // A folder request serves its index.html; when there is none, canonical fails and the answer is
  // 404.
  if (fs::is_directory(candidate, error)) candidate /= "index.html";
  const fs::path real = fs::canonical(candidate, error);
  if (error) return {404, {}};
  // A symbolic link may point anywhere: only its real location counts.
  if (!liesInside(realRoot, real)) return {403, {}};
  // A link may also lead to a dot-file inside the folder.
  const fs::path realRelative = real.lexically_relative(realRoot);
  if (std::any_of(realRelative.begin(), realRelative.end(), isHiddenName)) return {404, {}};
  // Rules out what is not a plain file, such as an index.html that is itself a folder.
  if (!fs::is_regular_file(real, error)) return {404, {}};
  return {200, real};
}

ResolvedRequest resolveAcrossMounts(const std::vector<Mount>& mounts, std::string_view target) {
  const std::string_view path = target.substr(0, target.find_first_of("?#"));
  if (path.empty() || path.front() != '/') return {400, {}};
  int refusal = 404;
  for (const Mount& mount : mounts) {
    // A mount matches a target under its prefix, or one equal to the prefix without its last "/":
    // "/ruffle" matches "/ruffle/". The prefix "/" matches every target. This relies on every
    // prefix being non-empty.
    if (path.substr(0, mount.prefix.size()) != mount.prefix && path != mount.prefix.substr(0, mount.prefix.size() - 1))
      continue;
    // The rest keeps its leading "/" and goes through the same checks as a whole target.
    const size_t restStart = std::min(mount.prefix.size() - 1, target.size());
    std::string rest(target.substr(restStart));
    if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
    const ResolvedRequest resolved = resolveRequestTarget(mount.folder, rest);
    if (resolved.status == 200) return resolved;
    // 400 outranks everything and 403 outranks only 404, so a request one mount forbids is not
    // reported as missing because another mount lacks the file.
    if (resolved.status == 400 || (resolved.status == 403 && refusal == 404)) refusal = resolved.status;
  }
  return {refusal, {}};
}

std::string mimeTypeOf(const fs::path& file) {
  static const std::map<std::string, std::string> kTypes = {
      {".html", "text/html; charset=utf-8"}, {".htm", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"}, {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"}, {".json", "application/json"},
      {".xml", "application/xml"}, {".txt", "text/plain; charset=utf-8"},
      {".wasm", "application/wasm"}, {".swf", "application/x-shockwave-flash"},
      {".flv", "video/x-flv"}, {".mp3", "audio/mpeg"}, {".wav", "audio/wav"},
      {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".gif", "image/gif"},
      {".ico", "image/x-icon"}, {".svg", "image/svg+xml"}, {".zip", "application/zip"},
      {".map", "application/json"}};
  std::string extension = file.extension().string();
  // Lower-cased, so "PHOTO.JPG" is image/jpeg; only the last extension counts, so "a.tar.gz" is
  // sent as octet-stream.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto found = kTypes.find(extension);
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

HttpAnswer answerRequest(const std::vector<Mount>& mounts, std::string_view requestHead, std::uint16_t port) {
  const auto request = parseRequestHead(requestHead);
  if (!request) return httpErrorAnswer(400);
  // HTTP/1.1 requires exactly one Host; one naming another site is a page whose name was
  // rebound to this address, and gets nothing.
  const auto hosts = request->values("host");
  // Zero or several Host fields are both refused.
  if (hosts.size() != 1) return httpErrorAnswer(400);
  if (!isLocalHost(hosts.front(), port)) return httpErrorAnswer(403);
  const bool isHead = request->method == "HEAD";
  // Method names are case-sensitive, so "get" gets 405. The body is always sent, since the method
  // is never HEAD here.
  if (request->method != "GET" && !isHead) return refusalWith(405, true, "Allow: GET, HEAD\r\n");

  const ResolvedRequest resolved = resolveAcrossMounts(mounts, request->target);
  // A refusal to HEAD keeps its head but drops the body.
  if (resolved.status != 200) return httpErrorAnswer(resolved.status, !isHead);
  HttpAnswer answer;
  answer.file.open(resolved.file, std::ios::binary);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(resolved.file, error);
  // The file is opened before its size is taken; if it shrinks later, HttpConnection drops the
  // connection rather than send fewer bytes than Content-Length promised.
  if (!answer.file || error) return httpErrorAnswer(404, !isHead);

  const auto ranges = request->values("range");
  // Several Range fields count as none, and the whole file is sent.
  const ByteRange range = parseByteRange(ranges.size() == 1 ? std::optional(ranges.front()) : std::nullopt, size);
  const std::string type = mimeTypeOf(resolved.file);
  const std::string sizeText = std::to_string(size);
  if (range.kind == ByteRange::Kind::Unsatisfiable)
    return refusalWith(416, !isHead, "Content-Range: bytes */" + sizeText + "\r\n");
  if (range.kind == ByteRange::Kind::Part) {
    answer.status = 206;
    // Content-Range names the last byte, not the length: first 500 and length 500 of a 1000-byte
    // file give "bytes 500-999/1000".
    answer.head = answerHead(206, type, range.length,
                             "Accept-Ranges: bytes\r\nContent-Range: bytes " + std::to_string(range.first) + "-" +
                                 std::to_string(range.first + range.length - 1) + "/" + sizeText + "\r\n");
    // Placed at the first byte, so sendMore reads exactly `length` bytes from here.
    answer.file.seekg(static_cast<std::streamoff>(range.first));
    answer.length = range.length;
  } else {
    answer.head = answerHead(200, type, size, "Accept-Ranges: bytes\r\n");
    answer.length = size;
  }
  // HEAD keeps the head with its Content-Length but sends no file bytes: with length 0, sendMore
  // only closes.
  if (isHead) {
    answer.file.close();
    answer.length = 0;
  }
  return answer;
}

LocalHttpServer::LocalHttpServer(fs::path root, ServerLimits limits)
    : LocalHttpServer(std::vector<Mount>{{"/", std::move(root)}}, limits) {}

LocalHttpServer::LocalHttpServer(std::vector<Mount> mounts, ServerLimits limits)
    : mounts_(std::move(mounts)), limits_(limits), server_(std::make_unique<QTcpServer>()) {}

// The list is emptied before the deletes, and a deleted connection does not call back. Connections
// that already finished took themselves out of the list in their closed callback, so none is
// deleted twice. This runs while the mounts and limits the connections refer to still exist.
LocalHttpServer::~LocalHttpServer() {
  // The connections call back into this server when they close: end them first, silently.
  for (HttpConnection* connection : std::exchange(connections_, {})) delete connection;
}

void LocalHttpServer::listen(std::uint16_t port) {
  for (const Mount& mount : mounts_) {
    std::error_code error;
    // The error_code overloads keep filesystem errors from throwing; a folder that cannot be
    // checked counts as missing.
    if (!fs::exists(mount.folder, error))
      throw std::runtime_error(mount.folder.string() + ": the folder does not exist");
    if (!fs::is_directory(mount.folder, error))
      throw std::runtime_error(mount.folder.string() + ": not a folder; give the folder that holds the pages");
  }
  // Many clients may connect at once (a page's files, a load test): let the kernel hold them
  // until the event loop takes them.
  server_->setListenBacklogSize(static_cast<int>(std::min<std::size_t>(limits_.maxConnections, 1024)));
  // Loopback only: the output is for this user's browser, never for the network.
  if (!server_->listen(QHostAddress(QHostAddress::LocalHost), port))
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                             server_->errorString().toStdString());
  // Connected only after listen succeeds, with server_ as context, so the lambda stops once
  // server_ is destroyed.
  QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] { accept(); });
}

std::uint16_t LocalHttpServer::port() const { return server_->serverPort(); }

std::string LocalHttpServer::address() const { return server_->serverAddress().toString().toStdString(); }

std::string LocalHttpServer::url() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }

void LocalHttpServer::accept() {
  // Drains every pending socket, since one newConnection signal may stand for several.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    if (!makeRoom()) {
      // Without room the socket is aborted and freed: the client sees the connection close with no
      // answer.
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // The actual port is passed, so Host is checked against the port listen picked when given 0;
    // the callback takes the connection out of the list when it ends.
    auto* connection = new HttpConnection(socket, mounts_, limits_, port(), [this](HttpConnection* closed) {
      connections_.remove(closed);
    });
    connections_.push_back(connection);
  }
}

bool LocalHttpServer::makeRoom() {
  // A limit of 0 still allows one connection.
  if (connections_.size() < std::max<std::size_t>(limits_.maxConnections, 1)) return true;
  // A client that has not even sent its request yet is the one to give way.
  const auto waiting = std::find_if(connections_.begin(), connections_.end(),
                                    [](const HttpConnection* connection) { return !connection->answering(); });
  if (waiting == connections_.end()) return false;
  (*waiting)->drop();
  return true;
}

} // namespace movelle::platform

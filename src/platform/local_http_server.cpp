#include "platform/local_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace movelle::platform {
namespace {

namespace fs = std::filesystem;

// A request head larger than this is refused: no client of ours sends one.
constexpr qint64 kMaxRequestHead = 16 * 1024;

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
    if (i + 2 >= text.size()) return std::nullopt;
    const auto high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
    if (!high || !low) return std::nullopt;
    const char c = static_cast<char>(*high * 16 + *low);
    if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
    decoded += c;
    i += 2;
  }
  return decoded;
}

bool liesInside(const fs::path& folder, const fs::path& path) {
  auto [folderEnd, pathIt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folderEnd == folder.end();
}

std::string reasonOf(int status) {
  switch (status) {
  case 200: return "OK";
  case 400: return "Bad Request";
  case 403: return "Forbidden";
  case 404: return "Not Found";
  case 405: return "Method Not Allowed";
  default: return "Internal Server Error";
  }
}

std::string head(int status, const std::string& type, std::uintmax_t length) {
  std::ostringstream out;
  out << "HTTP/1.1 " << status << " " << reasonOf(status) << "\r\n"
      << "Content-Type: " << type << "\r\n"
      << "Content-Length: " << length << "\r\n"
      << "X-Content-Type-Options: nosniff\r\n"
      << "Cache-Control: no-cache\r\n"
      << "Connection: close\r\n\r\n";
  return out.str();
}

std::string errorResponse(int status, bool withBody) {
  const std::string body = std::to_string(status) + " " + reasonOf(status) + "\n";
  return head(status, "text/plain; charset=utf-8", body.size()) + (withBody ? body : std::string());
}

} // namespace

ResolvedRequest resolveRequestTarget(const fs::path& root, std::string_view target) {
  target = target.substr(0, target.find_first_of("?#"));
  if (target.empty() || target.front() != '/') return {400, {}};
  const auto decoded = decodePath(target);
  if (!decoded) return {404, {}};
  if (decoded->find('\\') != std::string::npos) return {404, {}};

  fs::path relative;
  std::istringstream segments(*decoded);
  for (std::string segment; std::getline(segments, segment, '/');) {
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") return {404, {}};
    relative /= segment;
  }
  std::error_code error;
  const fs::path realRoot = fs::canonical(root, error);
  if (error) return {404, {}};
  fs::path candidate = realRoot / relative;
  if (fs::is_directory(candidate, error)) candidate /= "index.html";
  const fs::path real = fs::canonical(candidate, error);
  if (error) return {404, {}};
  // A symbolic link may point anywhere: only its real location counts.
  if (!liesInside(realRoot, real)) return {403, {}};
  if (!fs::is_regular_file(real, error)) return {404, {}};
  return {200, real};
}

ResolvedRequest resolveAcrossMounts(const std::vector<Mount>& mounts, std::string_view target) {
  const std::string_view path = target.substr(0, target.find_first_of("?#"));
  if (path.empty() || path.front() != '/') return {400, {}};
  int refusal = 404;
  for (const Mount& mount : mounts) {
    if (path.substr(0, mount.prefix.size()) != mount.prefix && path != mount.prefix.substr(0, mount.prefix.size() - 1))
      continue;
    // The rest keeps its leading "/" and goes through the same checks as a whole target.
    const size_t restStart = std::min(mount.prefix.size() - 1, target.size());
    std::string rest(target.substr(restStart));
    if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
    const ResolvedRequest resolved = resolveRequestTarget(mount.folder, rest);
    if (resolved.status == 200) return resolved;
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
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto found = kTypes.find(extension);
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::string httpResponse(const std::vector<Mount>& mounts, std::string_view requestHead) {
  const std::string_view line = requestHead.substr(0, requestHead.find("\r\n"));
  const size_t firstSpace = line.find(' ');
  const size_t secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
  if (secondSpace == std::string_view::npos) return errorResponse(400, true);
  const std::string_view method = line.substr(0, firstSpace);
  const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const bool isHead = method == "HEAD";
  if (method != "GET" && !isHead) return errorResponse(405, true);

  const ResolvedRequest resolved = resolveAcrossMounts(mounts, target);
  if (resolved.status != 200) return errorResponse(resolved.status, !isHead);
  std::ifstream in(resolved.file, std::ios::binary);
  std::ostringstream body;
  body << in.rdbuf();
  if (!in && !in.eof()) return errorResponse(404, !isHead);
  const std::string content = body.str();
  return head(200, mimeTypeOf(resolved.file), content.size()) + (isHead ? std::string() : content);
}

LocalHttpServer::LocalHttpServer(fs::path root) : LocalHttpServer(std::vector<Mount>{{"/", std::move(root)}}) {}

LocalHttpServer::LocalHttpServer(std::vector<Mount> mounts)
    : mounts_(std::move(mounts)), server_(std::make_unique<QTcpServer>()) {}

LocalHttpServer::~LocalHttpServer() = default;

void LocalHttpServer::listen(std::uint16_t port) {
  for (const Mount& mount : mounts_) {
    std::error_code error;
    if (!fs::is_directory(mount.folder, error))
      throw std::runtime_error(mount.folder.string() + ": the folder does not exist");
  }
  // Loopback only: the output is for this user's browser, never for the network.
  if (!server_->listen(QHostAddress(QHostAddress::LocalHost), port))
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                             server_->errorString().toStdString());
  QObject::connect(server_.get(), &QTcpServer::newConnection, server_.get(), [this] { accept(); });
}

std::uint16_t LocalHttpServer::port() const { return server_->serverPort(); }

std::string LocalHttpServer::address() const { return server_->serverAddress().toString().toStdString(); }

std::string LocalHttpServer::url() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }

void LocalHttpServer::accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
  }
}

void LocalHttpServer::serve(QTcpSocket* socket) {
  // One request per connection: answer once the head is complete, then close.
  if (socket->property("answered").toBool()) {
    socket->readAll(); // the rest of an over-long head is dropped
    return;
  }
  QByteArray buffered = socket->property("head").toByteArray() + socket->readAll();
  const qsizetype end = buffered.indexOf("\r\n\r\n");
  std::string answer;
  if (end < 0) {
    if (buffered.size() <= kMaxRequestHead) {
      socket->setProperty("head", buffered);
      return;
    }
    answer = errorResponse(400, true);
  } else {
    answer = httpResponse(mounts_, std::string_view(buffered.constData(), static_cast<size_t>(end)));
  }
  socket->setProperty("answered", true);
  socket->write(answer.data(), static_cast<qint64>(answer.size()));
  socket->disconnectFromHost();
}

} // namespace movelle::platform

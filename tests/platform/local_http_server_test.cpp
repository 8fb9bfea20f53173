// The local web server: which request targets reach which files, the content types, and real
// requests over the loopback socket.
#include "platform/local_http_server.h"

#include <QCoreApplication>
#include "gui_application.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace movelle::platform {
namespace {

namespace fs = std::filesystem;

void ensureApplication() { test::ensureGuiApplication(); }

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A served folder "site" beside a secret file, with links pointing in and out.
class ServedFolder : public ::testing::Test {
protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("movelle_http_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    root_ = base_ / "site";
    writeFile(root_ / "index.html", "<p>index</p>");
    writeFile(root_ / "deck" / "index.html", "<p>deck</p>");
    writeFile(root_ / "deck" / "data" / "Slide1.swf", "FWS");
    writeFile(root_ / "ruffle" / "core.wasm", std::string("\0asm", 4));
    writeFile(root_ / "with space.txt", "spaced");
    writeFile(base_ / "secret.txt", "secret");
    fs::create_directory_symlink(base_, root_ / "outside");
    fs::create_symlink(base_ / "secret.txt", root_ / "secret-link.txt");
    fs::create_symlink(root_ / "index.html", root_ / "inner-link.html");
  }
  void TearDown() override { fs::remove_all(base_); }

  fs::path base_, root_;
};

TEST_F(ServedFolder, TargetsLeadToFilesInsideTheFolderOnly) {
  struct Case {
    const char* target;
    int status;
    const char* file; // relative to the folder, when served
  };
  const Case cases[] = {
      {"/", 200, "index.html"},
      {"/deck/", 200, "deck/index.html"},
      {"/deck", 200, "deck/index.html"},
      {"/deck/data/Slide1.swf?v=2#top", 200, "deck/data/Slide1.swf"},
      {"/with%20space.txt", 200, "with space.txt"},
      {"/./deck/./index.html", 200, "deck/index.html"},
      {"/inner-link.html", 200, "index.html"},
      {"/missing.html", 404, nullptr},
      {"/../secret.txt", 404, nullptr},
      {"/deck/../../secret.txt", 404, nullptr},
      {"/%2e%2e/secret.txt", 404, nullptr},
      {"/%2E%2E/secret.txt", 404, nullptr},
      {"/..%2fsecret.txt", 404, nullptr},
      {"/deck%2fdata/Slide1.swf", 404, nullptr},
      {"/..%5csecret.txt", 404, nullptr},
      {"/..\\secret.txt", 404, nullptr},
      {"/index.html%00.txt", 404, nullptr},
      {"/broken%2", 404, nullptr},
      {"/broken%zz", 404, nullptr},
      {"/outside/secret.txt", 403, nullptr},
      {"/secret-link.txt", 403, nullptr},
      {"secret.txt", 400, nullptr},
      {"", 400, nullptr},
      {"http://example.invalid/index.html", 400, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const ResolvedRequest resolved = resolveRequestTarget(root_, c.target);
    EXPECT_EQ(resolved.status, c.status);
    if (c.file) EXPECT_EQ(resolved.file, fs::canonical(root_ / c.file));
  }
}

TEST_F(ServedFolder, AbsolutePathsDoNotEscapeTheFolder) {
  // "//etc/passwd" would replace the root in a naive path join.
  EXPECT_EQ(resolveRequestTarget(root_, "//etc/passwd").status, 404);
  EXPECT_EQ(resolveRequestTarget(root_, "/" + (base_ / "secret.txt").string()).status, 404);
}

TEST_F(ServedFolder, MountsAreSearchedInOrderWithTheSameChecks) {
  const fs::path pages = base_ / "pages";
  writeFile(pages / "deck" / "player.html", "generated");
  writeFile(pages / "index.html", "shadowing");
  const std::vector<Mount> mounts = {{"/ruffle/", root_ / "ruffle"}, {"/", pages}, {"/", root_}};
  struct Case {
    const char* target;
    int status;
    fs::path file;
  };
  const Case cases[] = {
      {"/deck/player.html", 200, pages / "deck" / "player.html"},
      {"/deck/data/Slide1.swf", 200, root_ / "deck" / "data" / "Slide1.swf"},
      {"/index.html", 200, pages / "index.html"},
      {"/ruffle/core.wasm", 200, root_ / "ruffle" / "core.wasm"},
      {"/ruffle/../index.html", 404, {}},
      {"/ruffle/%2e%2e/index.html", 404, {}},
      {"/outside/secret.txt", 403, {}},
      {"/nothing.html", 404, {}},
      {"nothing.html", 400, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const ResolvedRequest resolved = resolveAcrossMounts(mounts, c.target);
    EXPECT_EQ(resolved.status, c.status);
    if (c.status == 200) EXPECT_EQ(resolved.file, fs::canonical(c.file));
  }
}

TEST(MimeTypes, ByExtensionWhateverItsCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"core.wasm", "application/wasm"},
      {"Slide1.swf", "application/x-shockwave-flash"},
      {"PLAYER.SWF", "application/x-shockwave-flash"},
      {"ruffle.js", "text/javascript; charset=utf-8"},
      {"index.html", "text/html; charset=utf-8"},
      {"swfs.xml", "application/xml"},
      {"sound.mp3", "audio/mpeg"},
      {"logo.png", "image/png"},
      {"Data.dat", "application/octet-stream"},
      {"noextension", "application/octet-stream"},
  };
  for (const auto& [file, type] : cases) EXPECT_EQ(mimeTypeOf(file), type) << file;
}

TEST_F(ServedFolder, ResponsesCarryStatusTypeAndLength) {
  const std::string get = httpResponse({{"/", root_}}, "GET /ruffle/core.wasm HTTP/1.1\r\nHost: x");
  EXPECT_EQ(get.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << get;
  EXPECT_NE(get.find("Content-Type: application/wasm\r\n"), std::string::npos);
  EXPECT_NE(get.find("Content-Length: 4\r\n"), std::string::npos);
  EXPECT_EQ(get.substr(get.size() - 4), std::string("\0asm", 4));

  const std::string headOnly = httpResponse({{"/", root_}}, "HEAD /index.html HTTP/1.1");
  EXPECT_NE(headOnly.find("Content-Length: 12\r\n"), std::string::npos);
  EXPECT_EQ(headOnly.substr(headOnly.size() - 4), "\r\n\r\n");

  const std::pair<const char*, const char*> refusals[] = {
      {"POST /index.html HTTP/1.1", "HTTP/1.1 405 "},
      {"DELETE /index.html HTTP/1.1", "HTTP/1.1 405 "},
      {"GET", "HTTP/1.1 400 "},
      {"GET /../secret.txt HTTP/1.1", "HTTP/1.1 404 "},
      {"GET /outside/secret.txt HTTP/1.1", "HTTP/1.1 403 "},
  };
  for (const auto& [request, statusLine] : refusals) {
    const std::string answer = httpResponse({{"/", root_}}, request);
    EXPECT_EQ(answer.rfind(statusLine, 0), 0u) << request << " -> " << answer;
    EXPECT_EQ(answer.find("secret"), std::string::npos) << request;
  }
}

// Sends one request to 127.0.0.1:port from another thread while this one runs the event loop.
std::string fetch(std::uint16_t port, const std::string& request) {
  std::string answer;
  std::atomic<bool> done{false};
  std::thread client([&] {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      ::send(fd, request.data(), request.size(), 0);
      char buffer[4096];
      for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, size_t(n));
    }
    ::close(fd);
    done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && std::chrono::steady_clock::now() < deadline) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  client.join();
  return answer;
}

TEST_F(ServedFolder, ServesOverLoopbackOnly) {
  ensureApplication();
  LocalHttpServer server(root_);
  server.listen(0);
  EXPECT_EQ(server.address(), "127.0.0.1");
  ASSERT_NE(server.port(), 0);
  EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");

  const std::string wasm = fetch(server.port(), "GET /ruffle/core.wasm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(wasm.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << wasm;
  EXPECT_NE(wasm.find("Content-Type: application/wasm"), std::string::npos);

  const std::string traversal = fetch(server.port(), "GET /%2e%2e/secret.txt HTTP/1.1\r\n\r\n");
  EXPECT_EQ(traversal.rfind("HTTP/1.1 404 ", 0), 0u) << traversal;
  const std::string link = fetch(server.port(), "GET /outside/secret.txt HTTP/1.1\r\n\r\n");
  EXPECT_EQ(link.rfind("HTTP/1.1 403 ", 0), 0u) << link;

  // A head that never ends is cut off rather than buffered without bound.
  const std::string endless = fetch(server.port(), "GET /" + std::string(40000, 'a'));
  EXPECT_EQ(endless.rfind("HTTP/1.1 400 ", 0), 0u) << endless.substr(0, 100);
}

TEST(LocalHttpServer, RefusesAMissingFolder) {
  ensureApplication();
  LocalHttpServer server(fs::temp_directory_path() / "movelle_http_no_such_folder");
  EXPECT_THROW(server.listen(0), std::runtime_error);
}

} // namespace
} // namespace movelle::platform

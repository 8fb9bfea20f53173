// The local web server's bounds over real loopback sockets: files go out in pieces, ranges
// arrive intact, and connections that idle or stop reading are closed by the server itself.
#include "platform/local_http_server.h"

#include "gui_application.h"
#include "loopback_client.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace movelle::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::bodyOf;
using test::connectLoopback;
using test::fetch;
using test::receiveAll;
using test::runClient;
using test::sendText;
using test::serveUntil;

class ServerLimitsTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::ensureGuiApplication();
    root_ = fs::temp_directory_path() / ("movelle_http_limits_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A file whose every byte differs from its neighbours', so a piece sent twice or skipped shows.
  std::string writePattern(const std::string& name, size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    std::ofstream(root_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }

  std::string get(const LocalHttpServer& server, const std::string& target, const std::string& extra = {}) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n" + extra + "\r\n";
  }

  fs::path root_;
};

TEST_F(ServerLimitsTest, FilesLargerThanAPieceArriveWhole) {
  const std::string bytes = writePattern("movie.swf", 300'000);
  ServerLimits limits;
  limits.chunkBytes = 4096;
  LocalHttpServer server(root_, limits);
  server.listen(0);

  const std::string whole = fetch(server.port(), get(server, "/movie.swf"));
  EXPECT_EQ(whole.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << whole.substr(0, 200);
  EXPECT_NE(whole.find("Content-Length: 300000\r\n"), std::string::npos);
  EXPECT_TRUE(bodyOf(whole) == bytes) << "received " << bodyOf(whole).size() << " bytes";

  // A range crossing several pieces, starting inside one.
  const std::string part = fetch(server.port(), get(server, "/movie.swf", "Range: bytes=5000-104999\r\n"));
  EXPECT_EQ(part.rfind("HTTP/1.1 206 Partial Content\r\n", 0), 0u) << part.substr(0, 200);
  EXPECT_NE(part.find("Content-Range: bytes 5000-104999/300000\r\n"), std::string::npos);
  EXPECT_TRUE(bodyOf(part) == bytes.substr(5000, 100'000)) << "received " << bodyOf(part).size() << " bytes";

  const std::string past = fetch(server.port(), get(server, "/movie.swf", "Range: bytes=300000-\r\n"));
  EXPECT_EQ(past.rfind("HTTP/1.1 416 ", 0), 0u) << past.substr(0, 200);
  EXPECT_NE(past.find("Content-Range: bytes */300000\r\n"), std::string::npos);
  EXPECT_TRUE(serveUntil([&] { return server.openConnections() == 0; }));
}

// Whether the server has closed the client's connection: a read ends (0) or is reset, rather
// than waiting for its limit.
bool closedByServer(int fd) {
  char byte;
  const ssize_t n = ::recv(fd, &byte, 1, 0);
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

TEST_F(ServerLimitsTest, IdleAndUnfinishedHeadsAreClosed) {
  writePattern("index.html", 10);
  ServerLimits limits;
  limits.headTimeout = 200ms;
  LocalHttpServer server(root_, limits);
  server.listen(0);

  bool silentClosed = false, partialClosed = false;
  const bool ended = runClient([&] {
    const int silent = connectLoopback(server.port());
    const int partial = connectLoopback(server.port());
    // A head trickling in never gets more time than a silent one.
    sendText(partial, "GET /index.html HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    silentClosed = closedByServer(silent);
    partialClosed = closedByServer(partial);
    ::close(silent);
    ::close(partial);
  });
  EXPECT_TRUE(ended);
  EXPECT_TRUE(silentClosed);
  EXPECT_TRUE(partialClosed);
  EXPECT_TRUE(serveUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(ServerLimitsTest, AClientThatStopsReadingIsDropped) {
  // Larger than what the kernel's buffers and two pieces hold together.
  constexpr size_t kSize = 24u << 20;
  {
    std::ofstream(root_ / "large.bin", std::ios::binary);
  }
  fs::resize_file(root_ / "large.bin", kSize);
  ServerLimits limits;
  limits.stallTimeout = 300ms;
  LocalHttpServer server(root_, limits);
  server.listen(0);

  int fd = -1;
  const bool sent = runClient([&] {
    fd = connectLoopback(server.port(), 4096);
    sendText(fd, get(server, "/large.bin"));
  });
  ASSERT_TRUE(sent);
  ASSERT_GE(fd, 0);
  // The client reads nothing; the server gives up on it by itself.
  ASSERT_TRUE(serveUntil([&] { return server.openConnections() == 1; }));
  EXPECT_TRUE(serveUntil([&] { return server.openConnections() == 0; }));
  std::string received;
  runClient([&] { received = receiveAll(fd); });
  ::close(fd);
  EXPECT_EQ(received.rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  EXPECT_LT(bodyOf(received).size(), kSize);
}

TEST_F(ServerLimitsTest, PastTheConnectionLimitTheOldestIdleGivesWay) {
  writePattern("index.html", 10);
  ServerLimits limits;
  limits.maxConnections = 4;
  LocalHttpServer server(root_, limits);
  server.listen(0);

  std::vector<int> idle;
  runClient([&] {
    for (int i = 0; i < 4; ++i) idle.push_back(connectLoopback(server.port()));
  });
  ASSERT_TRUE(serveUntil([&] { return server.openConnections() == 4; }));
  const std::string answer = fetch(server.port(), get(server, "/index.html"));
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  bool oldestClosed = false;
  runClient([&] { oldestClosed = closedByServer(idle.front()); });
  EXPECT_TRUE(oldestClosed);
  for (const int fd : idle) ::close(fd);
  EXPECT_TRUE(serveUntil([&] { return server.openConnections() == 0; }, 60s));
}

} // namespace
} // namespace movelle::platform

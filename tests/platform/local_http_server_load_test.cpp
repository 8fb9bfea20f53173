// The local web server under load on 127.0.0.1: hundreds of idle connections and dozens of
// slow readers of a large file do not keep an ordinary request from being answered, and every
// slow reader still gets its whole file. Bounded in connections and time; no speed is asserted.
#include "platform/local_http_server.h"

#include "gui_application.h"
#include "loopback_client.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace movelle::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kIdleClients = 200;
constexpr int kSlowClients = 50;
constexpr size_t kLargeFileSize = 1u << 20;

struct SlowReader {
  int fd = -1;
  std::string received;
  bool ended = false;
};

// Reads a little from each slow reader in turn until each has its whole answer or the time is up.
void drainSlowly(std::vector<SlowReader>& readers, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::vector<pollfd> waiting;
  while (std::chrono::steady_clock::now() < deadline) {
    waiting.clear();
    for (const SlowReader& reader : readers)
      if (!reader.ended) waiting.push_back({reader.fd, POLLIN, 0});
    if (waiting.empty()) return;
    if (::poll(waiting.data(), waiting.size(), 1000) <= 0) continue;
    for (SlowReader& reader : readers) {
      if (reader.ended) continue;
      char piece[4096];
      const ssize_t n = ::recv(reader.fd, piece, sizeof piece, MSG_DONTWAIT);
      if (n > 0) reader.received.append(piece, static_cast<size_t>(n));
      else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) reader.ended = true;
    }
  }
}

bool stillOpen(int fd) {
  char byte;
  return ::recv(fd, &byte, 1, MSG_DONTWAIT) < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

TEST(LocalHttpServerLoad, IdleConnectionsAndSlowReadersDoNotBlockARequest) {
  test::ensureGuiApplication();
  const fs::path root = fs::temp_directory_path() / ("movelle_http_load_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  std::ofstream(root / "index.html", std::ios::binary) << "<p>index</p>";
  std::string large(kLargeFileSize, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
  std::ofstream(root / "large.bin", std::ios::binary).write(large.data(), static_cast<std::streamsize>(large.size()));

  ServerLimits limits;
  limits.headTimeout = 120s; // the idle clients must be held for the whole test
  limits.stallTimeout = 120s;
  limits.chunkBytes = 16 * 1024;
  LocalHttpServer server(root, limits);
  server.listen(0);
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";

  std::vector<int> idle;
  std::vector<SlowReader> slow(kSlowClients);
  std::string answer;
  int idleHeld = 0;
  const bool ended = test::runClient(
      [&] {
        for (int i = 0; i < kIdleClients; ++i) idle.push_back(test::connectLoopback(server.port()));
        for (SlowReader& reader : slow) {
          reader.fd = test::connectLoopback(server.port(), 4096);
          test::sendText(reader.fd, "GET /large.bin HTTP/1.1\r\n" + host + "\r\n");
        }
        // Every slow reader is now stalled on a full window; an ordinary request comes in.
        const int fd = test::connectLoopback(server.port());
        test::sendText(fd, "GET /index.html HTTP/1.1\r\n" + host + "\r\n");
        answer = test::receiveAll(fd);
        ::close(fd);
        for (const int idleFd : idle) idleHeld += idleFd >= 0 && stillOpen(idleFd);
        drainSlowly(slow, 120s);
        for (const SlowReader& reader : slow) ::close(reader.fd);
        for (const int idleFd : idle) ::close(idleFd);
      },
      240s);
  ASSERT_TRUE(ended);
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  EXPECT_EQ(test::bodyOf(answer), "<p>index</p>");
  EXPECT_EQ(idleHeld, kIdleClients);
  int whole = 0;
  for (const SlowReader& reader : slow) whole += test::bodyOf(reader.received) == large;
  EXPECT_EQ(whole, kSlowClients);
  EXPECT_TRUE(test::serveUntil([&] { return server.openConnections() == 0; }, 60s));
  fs::remove_all(root);
}

} // namespace
} // namespace movelle::platform

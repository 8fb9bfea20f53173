// Plain-socket clients of a server on 127.0.0.1. They run on other threads while the test's
// thread turns the Qt event loop that serves them; every wait is bounded.
#pragma once

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace movelle::platform::test {

// A client socket connected to 127.0.0.1:port, or -1. A small `receiveBuffer` makes a client
// that does not read hold the server back quickly. Reads give up after 30 s.
inline int connectLoopback(std::uint16_t port, int receiveBuffer = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  timeval limit{30, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline void sendText(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
}

// Everything the server sends until it closes (or the read limit passes).
inline std::string receiveAll(int fd) {
  std::string answer;
  char buffer[16384];
  for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  return answer;
}

// Turns the event loop until `done` holds or `limit` passes; whether it held.
inline bool serveUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// Runs `client` on another thread while this one serves; false when it did not end in time.
inline bool runClient(const std::function<void()>& client, std::chrono::seconds limit = std::chrono::seconds(60)) {
  std::atomic<bool> finished{false};
  std::thread thread([&] {
    client();
    finished = true;
  });
  const bool inTime = serveUntil([&] { return finished.load(); }, limit);
  thread.join();
  return inTime;
}

// Sends one request and returns the whole answer.
inline std::string fetch(std::uint16_t port, const std::string& request) {
  std::string answer;
  runClient([&] {
    const int fd = connectLoopback(port);
    if (fd < 0) return;
    sendText(fd, request);
    answer = receiveAll(fd);
    ::close(fd);
  });
  return answer;
}

// The body of an answer (after its empty line).
inline std::string bodyOf(const std::string& answer) {
  const auto end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

} // namespace movelle::platform::test

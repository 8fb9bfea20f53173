// Starts `movelle serve` on a folder holding one large file, lets several slow readers fetch it
// at once over 127.0.0.1, and prints the server's peak resident memory (its VmHWM) and the time.
// Run by hand from the repository root (see README.md); never part of the test run.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

// Passed to posix_spawn so the server inherits this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string movelle = "build/bin/movelle";
  std::uintmax_t megabytes = 200;
  int readers = 8;
  // With the defaults, 200 MiB read in 64 KiB pieces is 3200 reads, so each reader sleeps at least
  // about 3.2 s.
  int pauseMicroseconds = 1000; // after each 64 KiB read: what makes a reader slow
};

// Options come in name/value pairs. A trailing name with no value is ignored, an unknown name
// throws, and stoull/stoi throw on text that is not a number.
Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--movelle") options.movelle = value;
    else if (name == "--megabytes") options.megabytes = std::stoull(value);
    else if (name == "--readers") options.readers = std::stoi(value);
    else if (name == "--pause-us") options.pauseMicroseconds = std::stoi(value);
    else throw std::runtime_error("unknown option " + name);
  }
  return options;
}

// A kernel figure of /proc/PID/status in KiB ("VmHWM", "VmRSS"), 0 when absent.
long statusKiB(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
  return 0;
}

// Reads one GET of `target` slowly; the bytes received (head and body).
std::uintmax_t readSlowly(std::uint16_t port, const std::string& target, int pauseMicroseconds) {
  // Returns 0 when the connection fails. Otherwise it reads until recv returns 0 (the server
  // closed the connection) or an error. The count includes the response head, not only the body.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::uintmax_t received = 0;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::vector<char> buffer(64 * 1024);
    for (ssize_t n; (n = ::recv(fd, buffer.data(), buffer.size(), 0)) > 0;) {
      received += static_cast<std::uintmax_t>(n);
      std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds));
    }
  }
  ::close(fd);
  return received;
}

} // namespace

int main(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  const fs::path folder = fs::temp_directory_path() / ("movelle_serve_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Megabytes shifted by 20 gives bytes: 200 becomes 209715200.
  const std::uintmax_t size = options.megabytes << 20;
  {
    // The scope closes the new empty file before it is resized.
    std::ofstream(folder / "large.bin", std::ios::binary);
  }
  // Extending the file with resize_file makes the new bytes read as zeros, so no data has to be
  // written.
  fs::resize_file(folder / "large.bin", size);

  // The server prints its address on its first line; read it through a pipe.
  int output[2];
  if (::pipe(output) != 0) return 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout goes to the pipe's write end, and the child closes the read end it does not
  // use.
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  const std::string folderText = folder.string();
  std::vector<char*> args = {const_cast<char*>(options.movelle.c_str()), const_cast<char*>("serve"),
                             const_cast<char*>(folderText.c_str()), const_cast<char*>("--port"),
                             const_cast<char*>("0"), nullptr};
  pid_t server = 0;
  if (posix_spawn(&server, options.movelle.c_str(), &actions, nullptr, args.data(), environ) != 0) {
    std::cerr << "cannot start " << options.movelle << "\n";
    return 1;
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  std::string firstLine;
  // One byte at a time, so the read stops right after the first line and takes nothing more.
  for (char c; firstLine.find('\n') == std::string::npos && ::read(output[0], &c, 1) == 1;) firstLine += c;
  const auto at = firstLine.find("http://127.0.0.1:");
  if (at == std::string::npos) {
    std::cerr << "the server said: " << firstLine << "\n";
    ::kill(server, SIGTERM);
    return 1;
  }
  const auto port = static_cast<std::uint16_t>(std::stoi(firstLine.substr(at + 17)));
  const long startKiB = statusKiB(server, "VmRSS");

  const auto start = std::chrono::steady_clock::now();
  std::vector<std::uintmax_t> received(static_cast<size_t>(options.readers));
  std::vector<std::thread> readers;
  for (int i = 0; i < options.readers; ++i)
    readers.emplace_back([&, i] { received[static_cast<size_t>(i)] = readSlowly(port, "/large.bin", options.pauseMicroseconds); });
  for (auto& reader : readers) reader.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Read before the server is stopped, since its /proc entry goes away once it has exited.
  const long peakKiB = statusKiB(server, "VmHWM");
  ::kill(server, SIGINT);
  ::waitpid(server, nullptr, 0);
  fs::remove_all(folder);

  int whole = 0;
  // A whole body plus its response head exceeds `size`, so any reader that got less than the full
  // file is not counted. The exit status is 1 unless every reader got it whole.
  for (const auto bytes : received) whole += bytes > size;
  std::printf("file %ju MB to %d slow readers: %d received it whole in %.1f s\n", options.megabytes, options.readers,
              whole, seconds);
  std::printf("server resident memory: %.1f MB at start, %.1f MB peak\n", startKiB / 1024.0, peakKiB / 1024.0);
  return whole == options.readers ? 0 : 1;
}

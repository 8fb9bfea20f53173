// Runs the built movelle program as a child of its own and reports, beside what it printed, the
// peak memory it held (from wait4), so that tests can hold hostile inputs to a memory bound.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace movelle::test {

struct MeasuredRun {
  int exitCode = -1; // -1 when killed or timed out
  bool timedOut = false;
  long peakKb = 0; // the child's peak resident memory
  std::string out;
  std::string err;
};

inline std::string readAllText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Standard output and error go to files in `scratch`; a child still running after `timeout`
// is killed (a hang fails the test instead of stalling it).
inline MeasuredRun runCliMeasured(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                                  std::chrono::seconds timeout = std::chrono::seconds(120)) {
  std::filesystem::create_directories(scratch);
  const std::string outFile = (scratch / "stdout.txt").string(), errFile = (scratch / "stderr.txt").string();
  std::vector<std::string> argv{MOVELLE_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (auto& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(pointers[0], pointers.data());
    _exit(127);
  }
  MeasuredRun run;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  run.peakKb = usage.ru_maxrss;
  if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = readAllText(outFile);
  run.err = readAllText(errFile);
  return run;
}

} // namespace movelle::test

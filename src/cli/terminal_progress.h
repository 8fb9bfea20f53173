// Progress of a long conversion on the terminal, and Ctrl-C as its cancel: shared by the commands
// that convert presentations.
#pragma once

#include <atomic>
#include <ostream>
#include <string>

namespace movelle::cli {

// Two bars on a terminal (the current presentation's and the total), redrawn on one line; when
// the output is not a terminal, only the total captions, one per line.
class TerminalProgress {
public:
  TerminalProgress(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}

  // True when `out` is the process's standard output and that is a terminal.
  static bool isTerminal(const std::ostream& out);

  void setMax(bool detail, int value);
  void setPos(bool detail, int value);
  void setCaption(bool detail, const std::string& text);
  // Ends the bar line so that the next message starts on its own line.
  void done();

private:
  void drawBars();

  std::ostream& out_;
  bool terminal_;
  int slideMax_ = 0, slidePos_ = 0, totalMax_ = 0, totalPos_ = 0;
  std::string slideLabel_, totalLabel_;
};

// Ctrl-C while the scope lives sets `flag` (a lock-free cancel flag, safe from the signal
// handler) and interrupted(); the previous handler comes back at the end of the scope.
class InterruptScope {
public:
  explicit InterruptScope(std::atomic<bool>& flag);
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

  static bool interrupted();

private:
  void (*previous_)(int);
};

} // namespace movelle::cli

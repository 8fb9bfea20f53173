/*
 * Draws two text progress bars on one terminal line, redrawn in place, or prints only the total
 * captions when the output is not a terminal. InterruptScope installs a SIGINT handler for its
 * lifetime and publishes the caller's cancel flag through a global pointer. The handler touches
 * only atomics, setting both that flag and gInterrupted.
 */
#include "cli/terminal_progress.h"
#include "cli/terminal_text.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>

namespace movelle::cli {
namespace {

// Only lock-free atomics are touched from the signal handler.
std::atomic<std::atomic<bool>*> gCancelFlag{nullptr};
// Cleared by each new InterruptScope; it stays true after a scope ends until the next one begins.
std::atomic<bool> gInterrupted{false};

extern "C" void onConversionInterrupt(int) {
  gInterrupted.store(true);
  if (std::atomic<bool>* flag = gCancelFlag.load()) flag->store(true);
}

// Twenty cells, with pos*20/max filled, clamped to 0..20. For pos 3 and max 8, 60/8 = 7, giving 7
// '#' and 13 '.'. A max of 0 or less gives an empty bar.
std::string bar(int pos, int max) {
  constexpr int kCells = 20;
  const int filled = max > 0 ? std::clamp(pos * kCells / max, 0, kCells) : 0;
  return "[" + std::string(size_t(filled), '#') + std::string(size_t(kCells - filled), '.') + "]";
}

} // namespace

// Only std::cout qualifies; any other stream counts as not a terminal, even one that writes there.
bool TerminalProgress::isTerminal(const std::ostream& out) { return &out == &std::cout && isatty(STDOUT_FILENO); }

// Nothing is redrawn here; the new maximum shows at the next setPos or setCaption.
void TerminalProgress::setMax(bool detail, int value) { (detail ? slideMax_ : totalMax_) = value; }

void TerminalProgress::setPos(bool detail, int value) {
  (detail ? slidePos_ : totalPos_) = value;
  if (terminal_) drawBars();
}

// Captions carry slide titles, which come from the file.
void TerminalProgress::setCaption(bool detail, const std::string& text) {
  if (terminal_) {
    (detail ? slideLabel_ : totalLabel_) = printable(text);
    drawBars();
  } else if (!detail) {
    out_ << printable(text) << "\n";
  }
}

void TerminalProgress::done() {
  if (terminal_) out_ << "\n";
}

void TerminalProgress::drawBars() {
  // \r returns to the line's start and ESC[K erases the rest, so a shorter redraw leaves no tail.
  // The slide label is cut to its first 40 bytes.
  out_ << "\r\033[K" << bar(totalPos_, totalMax_) << " " << totalLabel_ << " " << bar(slidePos_, slideMax_) << " "
       << slideLabel_.substr(0, 40) << std::flush;
}

InterruptScope::InterruptScope(std::atomic<bool>& flag) {
  gInterrupted.store(false);
  gCancelFlag.store(&flag);
  // The old handler is saved so the destructor can put it back.
  previous_ = std::signal(SIGINT, onConversionInterrupt);
}

InterruptScope::~InterruptScope() {
  // The handler is restored before the pointer is cleared, so no later Ctrl-C reaches this handler
  // once the flag is gone.
  std::signal(SIGINT, previous_);
  gCancelFlag.store(nullptr);
}

bool InterruptScope::interrupted() { return gInterrupted.load(); }

} // namespace movelle::cli

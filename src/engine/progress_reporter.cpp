/*
 * Forwards progress to the window's callbacks, calling each only when set, and converts label text
 * from UTF-8 to UTF-16.
 */
#include "engine/progress_reporter.h"

#include "text/utf.h"

namespace movelle::engine {

std::string TProgressCallbacks::MissingCallback() const {
  if (!SetBarMax) return "SetBarMax";
  if (!SetBarPos) return "SetBarPos";
  if (!SetLblCaption) return "SetLblCaption";
  return {};
}

void TProgressCallbacks::ProgressText(bool detail, const std::string& text) const {
  if (SetLblCaption) SetLblCaption(detail, text::utf8ToUtf16(text));
}

void TProgressCallbacks::ProgressRange(int max, int position) const {
  // Both bar callbacks are needed. A max of 0 or less keeps the old maximum and only moves the
  // position. Only SetBarPos exceptions are swallowed; one from SetBarMax propagates.
  if (!SetBarMax || !SetBarPos) return;
  if (max > 0) SetBarMax(true, max);
  try {
    SetBarPos(true, position);
  } catch (...) {
    // A display that cannot show a position is no reason to stop converting.
  }
}

void TProgressCallbacks::BarMax(bool detail, int value) const {
  if (SetBarMax) SetBarMax(detail, value);
}

void TProgressCallbacks::BarPos(bool detail, int value) const {
  if (SetBarPos) SetBarPos(detail, value);
}

} // namespace movelle::engine

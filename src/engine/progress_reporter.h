// The three progress callbacks the conversion window hands to the engine, and the helpers the
// engine reports through. Detail = true addresses the per-presentation bar and label, false the
// total ones. Missing callbacks are simply not called.
#pragma once

#include <functional>
#include <string>

namespace movelle::engine {

using BarCallback = std::function<void(bool detail, int value)>;
using CaptionCallback = std::function<void(bool detail, const std::u16string& text)>;

struct TProgressCallbacks {
  BarCallback SetBarMax;
  BarCallback SetBarPos;
  CaptionCallback SetLblCaption;

  // The name of the first callback that is not set ("SetBarMax", "SetBarPos",
  // "SetLblCaption"), or empty when all are.
  std::string MissingCallback() const;

  // The label text, when the caption callback is set.
  void ProgressText(bool detail, const std::string& text) const;
  // SetBarMax(true, max) when max > 0, then SetBarPos(true, position); only when both bar
  // callbacks are set. A failure of SetBarPos is not the conversion's failure and is dropped.
  void ProgressRange(int max, int position) const;
  void BarMax(bool detail, int value) const;
  void BarPos(bool detail, int value) const;
};

} // namespace movelle::engine

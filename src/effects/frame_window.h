// The frames an effect is active in, and the progress of one frame within them.
#pragma once

#include "effects/an_effect.h"

#include <optional>

namespace movelle::effects {

struct FrameWindow {
  int32_t Start = 0;  // S = max(0, round(Delay × FrameRate))
  int32_t Length = 0; // N = max(0, round(Duration × FrameRate))

  static FrameWindow Of(const TAnEffect& effect);
  bool Contains(int32_t frame) const;
};

// Progress of the current frame: K runs from 0 to N. An empty window (N = 0) counts as one
// frame that is already the last, so that every formula shows its final state.
struct EffectStep {
  int32_t K = 0, N = 1;
  int32_t SinceStart = 0; // Frame − S, for the animated picture sync
  bool Last() const { return K == N; }
  // The same frame counted from the end: an exit plays its entrance backwards.
  EffectStep Reversed() const { return {N - K, N, SinceStart}; }
};

// The step of the current frame, or nothing outside the window.
std::optional<EffectStep> StepOf(const TAnEffect& effect);

} // namespace movelle::effects

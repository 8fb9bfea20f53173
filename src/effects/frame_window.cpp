/*
 * Converts an effect's delay and duration into a frame window, and the current frame into a step
 * within it. StepOf returns a step only for frames from Start through Start + Length inclusive, so
 * an N-frame window spans N + 1 frames.
 */
#include "effects/frame_window.h"

#include "effects/effect_math.h"

#include <algorithm>

namespace movelle::effects {

FrameWindow FrameWindow::Of(const TAnEffect& effect) {
  const double rate = effect.FrameRate;
  return {std::max(0, RoundEven(double(effect.Delay) * rate)), std::max(0, RoundEven(double(effect.Duration) * rate))};
}

bool FrameWindow::Contains(int32_t frame) const {
  // The sum is taken in int64_t so that Start + Length cannot overflow.
  return frame >= Start && int64_t(frame) <= int64_t(Start) + Length;
}

std::optional<EffectStep> StepOf(const TAnEffect& effect) {
  const FrameWindow window = FrameWindow::Of(effect);
  if (!window.Contains(effect.Frame)) return std::nullopt;
  const int32_t since = effect.Frame - window.Start;
  if (window.Length == 0) return EffectStep{1, 1, since};
  return EffectStep{since, window.Length, since};
}

} // namespace movelle::effects

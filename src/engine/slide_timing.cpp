/*
 * Converts slide times into frame counts with ties-to-even rounding: the end pause grows with the
 * slide's length at a falling rate, and the advance time fills up to the wanted duration.
 */
#include "engine/slide_timing.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace movelle::engine {

int RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  const double clamped = std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
  // nearbyint rounds in the current mode, which is to nearest, ties to even, by default.
  return static_cast<int>(std::nearbyint(clamped));
}

// At 12 frames per second and 120 frames, t is 10, a is 5, raised to 6, giving 72; at 24 and 480
// frames, a is 5 plus 4, giving 216.
int EndPauseFrames(int framesSoFar, int frameRate) {
  if (frameRate <= 0) return 0;
  const double t = double(framesSoFar) / frameRate;
  double a;
  if (t <= 10) a = t * 0.5;
  else if (t <= 20) a = t * 0.25;
  else if (t <= 50) a = t * 0.15;
  else if (t <= 100) a = t * 0.1;
  else if (t <= 200) a = t * 0.06;
  else if (t <= 500) a = t * 0.04;
  else a = 20;
  if (frameRate != 12) a += RoundHalfEven(2.0 * frameRate / 12.0);
  return RoundHalfEven(frameRate * std::max(a, 6.0));
}

int AdvanceTimeFrames(int framesSoFar, int frameRate, double advanceSeconds) {
  // At 12 frames per second and 2.5 seconds the target is 30 frames; a slide with 20 frames needs
  // 10 more.
  const int missing = RoundHalfEven(frameRate * advanceSeconds) - framesSoFar;
  return std::max(missing, 0);
}

} // namespace movelle::engine

#include "effects/exit_poses.h"

#include "effects/builtin_paths.h"
#include "effects/effect_math.h"
#include "effects/path_poses.h"
#include "effects/turning_poses.h"

#include <algorithm>

namespace movelle::effects {
namespace {

Pose lightSpeedOut(const PoseInput& in) {
  const TAnEffect& e = in.Effect;
  Pose p = Pose::Base(e);
  const int32_t half = std::max(1, in.Step.N / 2), k = in.Step.K;
  const double n = in.Step.N, w = e.Width;
  if (k < half) {
    p.SkewX = -0.5 * k / n;
    p.X = e.X + RoundEven(0.3 * w / half * k);
  } else {
    const double remaining = in.Step.N - k, x1 = e.X + RoundEven(0.3 * w), d = double(e.SlideWidth) - e.X;
    p.SkewX = -0.5;
    p.X = RoundEven(x1) + RoundEven(d + x1 - d * remaining / half);
  }
  return p;
}

// Sling out: swings down, then slides right across the slide while fading. A window that is
// not a multiple of three frames ends in the last phase's end state.
Pose slingOut(const PoseInput& in) {
  const TAnEffect& e = in.Effect;
  Pose p = Pose::Base(e);
  const int32_t third = std::max(1, in.Step.N / 3), k = in.Step.K;
  const double P = third, w = e.Width, sw = e.SlideWidth;
  if (k < third) {
    p.Rotation = -90.0 * k / P;
    p.X = e.X + RoundEven(w - (P - k) * w / P);
  } else if (k < 2 * third) {
    const double r = k - third;
    p.Rotation = -90;
    p.AlphaAdd = -RoundEven(100 - 99 * (P - r) / P);
    p.X = e.X + e.Width + RoundEven((sw - e.X - w) / P * r);
  } else {
    const double r = std::max(0, 3 * third - k);
    p.Rotation = -90;
    p.AlphaAdd = -RoundEven(255 - 155 * r / P);
    p.X = e.X + RoundEven(sw / P * r);
  }
  return p;
}

} // namespace

std::optional<Pose> OwnExitPose(int effectType, const PoseInput& in) {
  const TAnEffect& e = in.Effect;
  const double left = Ratio(in.Step.N - in.Step.K, in.Step.N); // k' / N
  switch (effectType) {
  case 15: // spiral out: its own path, forward, shrinking
    return PathPose(in, kSpiralOutPath, in.Step.K, e.ScaleX * left, e.ScaleY * left);
  case 19: { // swivel: whole frames per phase, at least one
    PoseInput reversed{in.Effect, in.Step.Reversed(), in.Reusing};
    return SwivelPose(reversed, std::max(1, in.Step.N / 5));
  }
  case 29: { // ease out
    Pose p = Pose::Base(e);
    p.AlphaAdd = -RoundEven(254 * Ratio(in.Step.K, in.Step.N));
    p.X = e.X - RoundEven(Ratio(in.Step.K, in.Step.N) * 50);
    return p;
  }
  case 32: return lightSpeedOut(in);
  case 43: return slingOut(in);
  default: return std::nullopt;
  }
}

} // namespace movelle::effects

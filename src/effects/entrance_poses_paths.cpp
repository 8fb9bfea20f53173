// Entrances that follow a fixed course: spiral in, center revolve and arc up.
#include "effects/builtin_paths.h"
#include "effects/effect_math.h"
#include "effects/entrance_poses.h"
#include "effects/motion_path.h"
#include "effects/path_poses.h"

namespace movelle::effects {

Pose PathPose(const PoseInput& in, const char* pathText, int32_t k, double scaleX, double scaleY) {
  const TAnEffect& e = in.Effect;
  Pose p = Pose::Base(e);
  p.ScaleX = scaleX;
  p.ScaleY = scaleY;
  const TMotionPath path =
      ParseMotionPath(pathText, {e.SlideWidth, e.SlideHeight, e.X, e.Y, e.Width, e.Height}, false);
  const TPathPoint centre = FollowPath(path, k, in.Step.N);
  // The path carries the object's centre; the scaled box hangs half its size left and up.
  const double relativeX = e.ScaleX != 0 ? scaleX / e.ScaleX : 1, relativeY = e.ScaleY != 0 ? scaleY / e.ScaleY : 1;
  p.X = RoundEven(centre.X - e.Width * relativeX / 2);
  p.Y = RoundEven(centre.Y - e.Height * relativeY / 2);
  return p;
}

std::optional<Pose> PathEntrancePose(int effectType, const PoseInput& in) {
  const TAnEffect& e = in.Effect;
  const double t = Ratio(in.Step.K, in.Step.N);
  switch (effectType) {
  case 15: { // spiral in, growing as it comes
    if (in.Step.Last()) return Pose::Base(e);
    return PathPose(in, kSpiralInPath, in.Step.K, e.ScaleX * t, e.ScaleY * t);
  }
  case 40: return PathPose(in, kCenterRevolvePath, in.Step.K, e.ScaleX, e.ScaleY);
  case 47: { // arc up, narrowing from twice the width
    Pose p = PathPose(in, kArcUpPath, in.Step.K, e.ScaleX + (1 - t), e.ScaleY);
    p.AlphaAdd = AdditiveFadeIn(in.Step.K, in.Step.N);
    return p;
  }
  default: return std::nullopt;
  }
}

} // namespace movelle::effects

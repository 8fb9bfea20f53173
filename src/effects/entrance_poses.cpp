/*
 * Asks the moving, turning and path families in that order and returns the first pose; gives none
 * otherwise.
 */
#include "effects/entrance_poses.h"

namespace movelle::effects {

std::optional<Pose> EntrancePose(int effectType, const PoseInput& input) {
  if (auto pose = MovingEntrancePose(effectType, input)) return pose;
  if (auto pose = TurningEntrancePose(effectType, input)) return pose;
  return PathEntrancePose(effectType, input);
}

} // namespace movelle::effects

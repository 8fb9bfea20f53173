// The exits that do not simply play their entrance backwards: spiral out, swivel, ease out,
// light speed and sling, computed on the forward step.
#pragma once

#include "effects/entrance_poses.h"

namespace movelle::effects {

std::optional<Pose> OwnExitPose(int effectType, const PoseInput& input);

} // namespace movelle::effects

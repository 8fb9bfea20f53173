// The pose of an object following one of the fixed paths at step k, scaled as given; shared by
// the path entrances and spiral out.
#pragma once

#include "effects/entrance_poses.h"

namespace movelle::effects {

Pose PathPose(const PoseInput& input, const char* pathText, int32_t k, double scaleX, double scaleY);

} // namespace movelle::effects

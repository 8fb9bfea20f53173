// Swivel, shared by the entrance (a fractional fifth of the window per phase) and the exit
// (whole frames per phase).
#pragma once

#include "effects/entrance_poses.h"

namespace movelle::effects {

// `fifth` is the length of one of the five phases, in frames; a non-positive one counts as 1,
// so that a short window does not divide by zero.
Pose SwivelPose(const PoseInput& input, double fifth);

} // namespace movelle::effects

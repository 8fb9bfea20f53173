// The transform entrances: for each effect type whose object moves, scales, turns or fades
// (rather than being revealed through a mask), the pose of one frame.
#pragma once

#include "effects/an_effect.h"
#include "effects/frame_window.h"
#include "effects/pose.h"

#include <optional>

namespace movelle::effects {

struct PoseInput {
  const TAnEffect& Effect;
  EffectStep Step;
  bool Reusing = false; // the pose goes into another generator's placement
};

// None for the effect types that are not transform entrances.
std::optional<Pose> EntrancePose(int effectType, const PoseInput& input);

// The families, one file each.
std::optional<Pose> MovingEntrancePose(int effectType, const PoseInput& input);
std::optional<Pose> TurningEntrancePose(int effectType, const PoseInput& input);
std::optional<Pose> PathEntrancePose(int effectType, const PoseInput& input);

} // namespace movelle::effects

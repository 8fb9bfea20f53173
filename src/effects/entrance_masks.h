// The masked entrances: for each effect type that reveals the object through a growing shape,
// the mask of one frame and where the masked object stands.
#pragma once

#include "effects/an_effect.h"
#include "effects/frame_window.h"
#include "effects/mask_figures.h"
#include "effects/pose.h"

#include <optional>

namespace movelle::effects {

struct MaskFrame {
  MaskFigures Mask;
  Pose Place; // the mask sprite's scale and translation
};

// None for the effect types that are not masked entrances. A direction code the effect does
// not know gives an empty mask.
std::optional<MaskFrame> EntranceMask(int effectType, const TAnEffect& effect, const EffectStep& step);

// Dissolve and random bars: cells or bars drawn in a scattered order.
MaskFigures DissolveMask(const TAnEffect& effect, const EffectStep& step);
MaskFigures RandomBarsMask(const TAnEffect& effect, const EffectStep& step);

} // namespace movelle::effects

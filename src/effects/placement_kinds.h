// The three ways a generator places its object: a fresh placement, a change of the placement
// another generator made in this frame, and a placement through a mask sprite.
#pragma once

#include "effects/an_effect.h"
#include "effects/frame_window.h"
#include "effects/mask_figures.h"
#include "effects/pose.h"

namespace movelle::effects {

// Removes whatever stands at the depth and places the target there, in sync when animated.
swf::TFlashPlaceObject& PlaceFresh(const TAnEffect& effect, const EffectStep& step);
// Writes the pose into the placement's matrix (anew) and alpha terms.
void ApplyPose(swf::TFlashPlaceObject& place, const Pose& pose);
// The alpha terms, clamped to what a colour transform can hold.
void SetAlphaAdd(swf::TFlashPlaceObject& place, int32_t add);
void SetAlphaMult(swf::TFlashPlaceObject& place, int32_t mult);

// Shows the target through the mask at its base scale and translation. A mask that covers
// nothing takes the object off its depth (nothing is placed, none is returned); a mask over
// the whole box places the object itself, without a mask.
swf::TFlashPlaceObject* PlaceMasked(const TAnEffect& effect, const EffectStep& step, const MaskFigures& mask,
                                    const Pose& pose);

// Names the placement of an animated picture and restarts the picture at the frame the effect
// has reached, since a new placement would play it from its first frame.
void SyncAnimatedPicture(const TAnEffect& effect, swf::TFlashPlaceObject& place, const EffectStep& step, bool masked);

} // namespace movelle::effects

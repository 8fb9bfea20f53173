#include "effects/effect_generators.h"

#include "effects/entrance_masks.h"
#include "effects/entrance_poses.h"
#include "effects/exit_poses.h"
#include "effects/placement_kinds.h"
#include "swf/movie/flash_movie.h"

namespace movelle::effects {
namespace {

// Fresh-placing generators that hand their placement on (F); the other transform
// generators change a given placement instead of placing anew (F/R).
bool handsOnFreshPlacement(int effectType) {
  switch (effectType) {
  case 1:
  case 2:
  case 7:
  case 11:
  case 17:
  case 31: return true;
  default: return false;
  }
}

// Dissolve and random bars place through a mask but hand nothing on (M0).
bool handsOnMaskedPlacement(int effectType) { return effectType != 9 && effectType != 14; }

// One frame of a transform effect. `leaving`: an exit's last frame, after which the object is
// gone (unless the pose went into another generator's placement, whose owner removes it).
swf::TFlashPlaceObject* placePose(int effectType, const TAnEffect& e, const EffectStep& realStep, const Pose& pose,
                                  bool leaving) {
  if (e.Placement && !handsOnFreshPlacement(effectType)) {
    ApplyPose(*e.Placement, pose);
    // Zoom "out slightly" changes the given placement but hands on none.
    if (effectType == 23 && e.Direction == 6) return nullptr;
    return e.Placement;
  }
  swf::TFlashPlaceObject& place = PlaceFresh(e, realStep);
  ApplyPose(place, pose);
  if (pose.RemoveAfter || leaving) e.Movie->RemoveObject(e.Depth);
  return handsOnFreshPlacement(effectType) ? &place : nullptr;
}

swf::TFlashPlaceObject* placeMask(int effectType, const TAnEffect& e, const EffectStep& realStep, const MaskFrame& frame,
                                  bool leaving) {
  swf::TFlashPlaceObject* place = PlaceMasked(e, realStep, frame.Mask, frame.Place);
  if (leaving && place) e.Movie->RemoveObject(e.Depth);
  return handsOnMaskedPlacement(effectType) ? place : nullptr;
}

// The generic fade of every type without a generator of its own: the alpha multiplier of a
// given placement, or a placement of its own.
swf::TFlashPlaceObject* fade(const TAnEffect& e, const EffectStep& step, bool fadeOut) {
  const int32_t shown = fadeOut ? 256 - MultiplicativeFadeIn(step.K, step.N) : MultiplicativeFadeIn(step.K, step.N);
  if (e.Placement) {
    SetAlphaMult(*e.Placement, shown);
    return e.Placement;
  }
  swf::TFlashPlaceObject& place = PlaceFresh(e, step);
  ApplyPose(place, Pose::Base(e));
  if (shown < 256) SetAlphaMult(place, shown);
  if (fadeOut && step.Last()) e.Movie->RemoveObject(e.Depth);
  return nullptr;
}

swf::TFlashPlaceObject* generate(int effectType, const TAnEffect& e, const EffectStep& realStep,
                                 const EffectStep& stateStep, bool exit) {
  const bool leaving = exit && realStep.Last();
  const PoseInput input{e, stateStep, e.Placement != nullptr && !handsOnFreshPlacement(effectType)};
  if (auto pose = EntrancePose(effectType, input)) return placePose(effectType, e, realStep, *pose, leaving);
  if (auto mask = EntranceMask(effectType, e, stateStep)) return placeMask(effectType, e, realStep, *mask, leaving);
  return fade(e, realStep, exit);
}

} // namespace

swf::TFlashPlaceObject* GenerateEntrance(int effectType, const TAnEffect& effect) {
  const std::optional<EffectStep> step = StepOf(effect);
  if (!step || !effect.Movie) return nullptr;
  return generate(effectType, effect, *step, *step, false);
}

swf::TFlashPlaceObject* GenerateExit(int effectType, const TAnEffect& effect) {
  const std::optional<EffectStep> step = StepOf(effect);
  if (!step || !effect.Movie) return nullptr;
  switch (effectType) {
  case 1: // disappear: gone at once
    effect.Movie->RemoveObject(effect.Depth);
    return effect.Placement;
  case 11: // flash once: shown as it enters, gone after the window
    return generate(effectType, effect, *step, *step, false);
  case 29: { // ease out hands its fresh placement on
    const PoseInput input{effect, *step, false};
    swf::TFlashPlaceObject& place = PlaceFresh(effect, *step);
    ApplyPose(place, *OwnExitPose(effectType, input));
    if (step->Last()) effect.Movie->RemoveObject(effect.Depth);
    return &place;
  }
  default: break;
  }
  const bool reusing = effect.Placement != nullptr && !handsOnFreshPlacement(effectType);
  if (auto pose = OwnExitPose(effectType, {effect, *step, reusing}))
    return placePose(effectType, effect, *step, *pose, step->Last());
  return generate(effectType, effect, *step, step->Reversed(), true);
}

} // namespace movelle::effects

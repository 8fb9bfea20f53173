#include "effects/placement_kinds.h"

#include "effects/mask_shape.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"
#include "swf/movie/flash_sprite.h"
#include "swf/format/swf_error.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace movelle::effects {
namespace {

// The smallest scale a 16.16 matrix term holds: a zero scale is a matrix some players reject,
// and this one shows the same (nothing).
constexpr double kSmallestScale = 1.0 / 65536.0;
// Translations beyond this many pixels would overflow once in twips; nothing there is seen.
constexpr int32_t kMaxTranslation = 10000000;

float nonZeroScale(double scale) {
  if (!std::isfinite(scale)) return 1.0f;
  if (std::fabs(scale) >= kSmallestScale) return static_cast<float>(scale);
  return static_cast<float>(scale < 0 ? -kSmallestScale : kSmallestScale);
}

// An earlier mask sprite that holds exactly this mask over this target.
swf::TFlashSprite* sameMaskSprite(const swf::TFlashMovie& movie, const swf::TFlashShape* mask,
                                  const swf::TFlashVisualObject* target) {
  for (swf::TFlashSprite* sprite : movie.Sprites()) {
    const auto& list = sprite->ObjectList();
    if (list.size() != 2 || sprite->FrameCount() != 0 || sprite->HasPending()) continue;
    auto* first = dynamic_cast<const swf::TFlashPlaceObject*>(list[0].get());
    auto* second = dynamic_cast<const swf::TFlashPlaceObject*>(list[1].get());
    if (first && second && first->Visual() == mask && first->Place().ClipDepth == 2 && second->Visual() == target &&
        second->Place().Depth == 2)
      return sprite;
  }
  return nullptr;
}

swf::TFlashPlaceObject& placeThroughMask(const TAnEffect& effect, swf::TFlashShape* mask) {
  swf::TFlashMovie& movie = *effect.Movie;
  if (swf::TFlashSprite* sprite = sameMaskSprite(movie, mask, effect.Target))
    return movie.PlaceObject(sprite, effect.Depth);
  return movie.PlaceMaskedObject(effect.Target, mask, effect.Depth);
}

} // namespace

void SetAlphaAdd(swf::TFlashPlaceObject& place, int32_t add) { place.ColorTransform().SetAddA(std::clamp(add, -255, 255)); }

void SetAlphaMult(swf::TFlashPlaceObject& place, int32_t mult) {
  auto& color = place.ColorTransform();
  color.SetMultR(256);
  color.SetMultG(256);
  color.SetMultB(256);
  color.SetMultA(std::clamp(mult, 0, 256));
}

void ApplyPose(swf::TFlashPlaceObject& place, const Pose& pose) {
  place.Matrix() = swf::TSWFMatrix{};
  place.SetScale(nonZeroScale(pose.ScaleX), nonZeroScale(pose.ScaleY));
  if (pose.SkewX) place.SetSkew(static_cast<float>(*pose.SkewX), 0.0f);
  // The formulas turn counter-clockwise for positive angles; the matrix turns the other way.
  if (pose.Rotation) place.SetRotate(static_cast<float>(-*pose.Rotation));
  place.SetTranslateX(std::clamp(pose.X, -kMaxTranslation, kMaxTranslation));
  place.SetTranslateY(std::clamp(pose.Y, -kMaxTranslation, kMaxTranslation));
  if (pose.AlphaAdd) SetAlphaAdd(place, *pose.AlphaAdd);
  if (pose.AlphaMult) SetAlphaMult(place, *pose.AlphaMult);
}

swf::TFlashPlaceObject& PlaceFresh(const TAnEffect& effect, const EffectStep& step) {
  effect.Movie->RemoveObject(effect.Depth);
  swf::TFlashPlaceObject& place = effect.Movie->PlaceObject(effect.Target, effect.Depth);
  SyncAnimatedPicture(effect, place, step, false);
  return place;
}

swf::TFlashPlaceObject* PlaceMasked(const TAnEffect& effect, const EffectStep& step, const MaskFigures& mask,
                                    const Pose& pose) {
  switch (CoverageOf(mask, effect.Width, effect.Height)) {
  case MaskCoverage::Nothing:
    effect.Movie->RemoveObject(effect.Depth);
    return nullptr;
  case MaskCoverage::Whole: {
    swf::TFlashPlaceObject& place = PlaceFresh(effect, step);
    ApplyPose(place, pose);
    return &place;
  }
  case MaskCoverage::Part: break;
  }
  swf::TFlashShape* shape = nullptr;
  try {
    shape = MaskShape(*effect.Movie, mask, effect.Left, effect.Top);
  } catch (const swf::SwfError&) {
    shape = nullptr; // no identifier left for a mask: the object is shown whole
  }
  effect.Movie->RemoveObject(effect.Depth);
  swf::TFlashPlaceObject* place = nullptr;
  if (shape) {
    try {
      place = &placeThroughMask(effect, shape);
    } catch (const swf::SwfError&) {
      place = nullptr;
    }
  }
  const bool masked = place != nullptr;
  if (!place) place = &effect.Movie->PlaceObject(effect.Target, effect.Depth);
  SyncAnimatedPicture(effect, *place, step, masked);
  ApplyPose(*place, pose);
  return place;
}

void SyncAnimatedPicture(const TAnEffect& effect, swf::TFlashPlaceObject& place, const EffectStep& step, bool masked) {
  auto* picture = dynamic_cast<swf::TFlashSprite*>(effect.Target);
  if (!picture) return;
  const std::string name = std::to_string(picture->CharacterID());
  place.SetName(name);
  const uint32_t frames = picture->FrameCount();
  if (frames <= 1) return;
  auto& actions = effect.Movie->FrameActions();
  actions.SetTarget(masked ? name + ".mc_Gif" : name);
  // GotoFrame counts from 1: frame index i of the picture is frame i + 1.
  actions.GotoFrameAndPlay(static_cast<int32_t>(uint32_t(std::max(0, step.SinceStart)) % frames) + 1);
  // Later actions of this frame belong to the movie again.
  actions.SetTarget("");
}

} // namespace movelle::effects

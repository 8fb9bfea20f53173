// What a transform generator computes for one frame: the placement's scale, turn, skew,
// translation and alpha. Every pose starts from the object's base scale and translation.
#pragma once

#include "effects/an_effect.h"

#include <optional>

namespace movelle::effects {

struct Pose {
  double ScaleX = 1, ScaleY = 1;
  int32_t X = 0, Y = 0;
  std::optional<double> Rotation; // degrees; positive turns counter-clockwise on screen
  std::optional<double> SkewX;    // the first skew term of the matrix
  std::optional<int32_t> AlphaAdd;
  std::optional<int32_t> AlphaMult;
  bool RemoveAfter = false; // take the object off its depth after placing it (this frame)

  static Pose Base(const TAnEffect& effect) {
    Pose pose;
    pose.ScaleX = effect.ScaleX;
    pose.ScaleY = effect.ScaleY;
    pose.X = effect.X;
    pose.Y = effect.Y;
    return pose;
  }
};

// Additive fade-in at step k of n: −round(255 − 254 × k / n).
int32_t AdditiveFadeIn(int32_t k, int32_t n);
// Multiplicative fade-in: round(256 × k / n); the fade-out is 256 minus it.
int32_t MultiplicativeFadeIn(int32_t k, int32_t n);

} // namespace movelle::effects

// The input record of every effect generator: the movie, the object and its base placement,
// the effect's timing and direction, and the current frame of the animation step.
#pragma once

#include <cstdint>
#include <vector>

namespace movelle::swf {
class TFlashMovie;
class TFlashPlaceObject;
class TFlashVisualObject;
} // namespace movelle::swf

namespace movelle::effects {

struct TPathPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPathPoint&) const = default;
};

// Motion path points in slide pixels.
struct TMotionPath {
  std::vector<TPathPoint> Points;
  bool Parsed = false;
  int32_t Count() const { return static_cast<int32_t>(Points.size()); }
};

// Which effect of the presentation this is; effects that draw at random are seeded from it, so
// that two conversions of one presentation give the same movie.
struct TEffectIdentity {
  int32_t Slide = 0, Shape = 0, Effect = 0;
};

struct TAnEffect {
  swf::TFlashMovie* Movie = nullptr;          // not owned
  swf::TFlashVisualObject* Target = nullptr;  // not owned
  // A placement of Target already made in this frame by another generator, or none.
  swf::TFlashPlaceObject* Placement = nullptr;
  int32_t SlideWidth = 0, SlideHeight = 0; // px
  int32_t FrameRate = 12;
  int32_t Direction = 0; // the generator's own code, 1..8
  int32_t Trigger = 0;
  uint16_t Depth = 1;
  float Duration = 0; // s
  float Delay = 0;    // s, from the start of the animation step
  float Amount = 0;
  float ScaleX = 1, ScaleY = 1;
  int32_t X = 0, Y = 0; // base translation, px
  // The object's box: its drawing's origin lies at (Left, Top) inside a Width × Height box.
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  float Reserved = 0; // rotation in degrees, not read by the generators
  TMotionPath Path;
  int32_t Frame = 0; // current frame of the animation step, 0-based
  int32_t LastFrame = 0;
  float WordDelay = 0;
  int32_t Color = 0;
  float Transparency = 0;
  bool IsMovie = false;
  bool AutoReverse = false;
  TEffectIdentity Identity;
};

} // namespace movelle::effects

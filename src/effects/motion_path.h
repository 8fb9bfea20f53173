// Motion paths: PowerPoint's path text turned into slide points, and the position an object
// following them has in a frame.
#pragma once

#include "effects/an_effect.h"

#include <stdexcept>
#include <string_view>

namespace movelle::effects {

struct PathError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the path is laid: the slide size and the object's box (its translation and size).
struct PathFrame {
  int32_t SlideWidth = 0, SlideHeight = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

// The text "M x y L x y C x1 y1 x2 y2 x y ... E": every coordinate pair becomes a point (curve
// controls included), relative to the object's centre in fractions of the slide size. With
// autoReverse the points are followed back to the start. Throws PathError naming the token
// that is no number; a path holds at most kMaxPathPoints points.
TMotionPath ParseMotionPath(std::string_view text, const PathFrame& frame, bool autoReverse);
constexpr int32_t kMaxPathPoints = 100000;

// The point the object passes at step k of n along the path's points (the object's centre);
// the path needs 2 points at least (throws PathError otherwise).
TPathPoint FollowPath(const TMotionPath& path, int32_t k, int32_t n);

} // namespace movelle::effects

// Vector pieces of the player's look, drawn with the movie builder in pixels.
#pragma once

#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"

#include <string>
#include <utility>
#include <vector>

namespace movelle::player {

using Points = std::vector<std::pair<int32_t, int32_t>>;

class ShapeKit {
public:
  explicit ShapeKit(swf::TFlashMovie& movie) : movie_(movie) {}

  // A rectangle (rounded when radius > 0) in one colour (alpha allowed).
  swf::TFlashShape& Box(int32_t x, int32_t y, int32_t w, int32_t h, swf::PackedColor color, int32_t radius = 0);
  // The same with a vertical gradient from top to bottom.
  swf::TFlashShape& GradientBox(int32_t x, int32_t y, int32_t w, int32_t h, swf::PackedColor top,
                                swf::PackedColor bottom, int32_t radius = 0);
  // A box with a one-pixel outline.
  swf::TFlashShape& FramedBox(int32_t x, int32_t y, int32_t w, int32_t h, swf::PackedColor fill,
                              swf::PackedColor line, int32_t radius = 0);
  // A closed polygon, or several (each list one outline), in one colour.
  swf::TFlashShape& Polygons(const std::vector<Points>& outlines, swf::PackedColor color);
  // A device-font text field ("_sans") that shows `text`; the scripts may change it.
  swf::TFlashDefinition& Label(const std::string& text, int32_t w, int32_t h, int32_t size, uint32_t rgb, bool bold);

  swf::TFlashMovie& Movie() { return movie_; }

private:
  uint16_t deviceFont(bool bold);

  swf::TFlashMovie& movie_;
  uint16_t plainFont_ = 0, boldFont_ = 0;
};

// Icons drawn in a 32 x 32 box.
enum class Icon { First, Previous, Play, Pause, Next, Last, Sound, Mute, Notes, Attach };
std::vector<Points> IconOutlines(Icon icon);

} // namespace movelle::player

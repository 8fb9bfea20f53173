// The brush a shape's fill format sets before its outline is filled (SetBrush), and the colour
// levels that 3-D sides use.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <cstdint>

namespace movelle::pptfile {

struct TFillFormat;
class TPictureCollection;
class TPictureSource;

struct TFillBrush {
  swf::Brush Brush = swf::Brush::null();
  // True when the brush paints the whole interior; false when Paint must paint it (gradients
  // and picture fills).
  bool Complete = true;
};

// A colour at a shading level: 1 lighter, 2 darker, 3 darker still, others unchanged.
uint32_t LevelColor(uint32_t rgb, int level);

// Level 0 is the shape's face; 1 to 3 are the shaded sides of a 3-D shape. Pattern fills need
// the picture store and a decoder (either may be null: the pattern then fills solid).
TFillBrush FillBrush(const TFillFormat* fill, int level, uint32_t flags, const TPictureCollection* store = nullptr,
                     const TPictureSource* pictures = nullptr);

} // namespace movelle::pptfile

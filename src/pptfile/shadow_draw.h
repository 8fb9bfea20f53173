// A shape's shadow, drawn before the shape: the offset, double and emboss shadows as passes of
// the shape in the shadow's colours, at offsets measured on the page.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <cstdint>
#include <vector>

namespace movelle::pptfile {

class TShape;
class TPictureSource;
struct TShadowFormat;

// One pass of a shadow: where it is moved to and in which colour.
struct TShadowPass {
  double OffsetX = 0, OffsetY = 0;
  uint32_t Color = 0;
};

// The passes of a shadow, in drawing order; none for the kinds that cast no shadow. In mask
// drawing every pass is the grey of the shadow's opacity. The perspective shadow (type 2) is
// drawn as an offset one.
std::vector<TShadowPass> ShadowPasses(const TShadowFormat& shadow, bool mask);

// Draws the shape's shadow passes (nothing when it has no shadow).
void DrawShadow(const TShape& shape, swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
                const TPictureSource* pictures);

} // namespace movelle::pptfile

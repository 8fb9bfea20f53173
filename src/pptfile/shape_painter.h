// One pass of a shape's drawing: its outline filled and stroked with the pen and brush of its
// formats (or, for a shadow pass, in the pass colour), then its picture. Shape::Draw runs the
// shadow passes and then the shape's own pass through here.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <cstdint>
#include <optional>

namespace movelle::pptfile {

class TShape;
class TPictureSource;

// passColour is the colour of a shadow pass (flags has draw_flag::kShadowPass).
void PaintShapePass(const TShape& shape, swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
                    const TPictureSource* pictures, std::optional<uint32_t> passColour = std::nullopt);

} // namespace movelle::pptfile

// Painting the interior of a shape whose fill a brush cannot express (Paint): gradients and
// tiled or stretched picture fills, inside the shape's outline.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <cstdint>
#include <optional>

namespace movelle::pptfile {

struct TFillFormat;
class TPictureCollection;
class TPictureSource;

// The gradient brush of a gradient fill over `box`: linear (plain, title and the four
// directions of shade-scale fills), from a corner, or from the centre; nothing for other kinds.
std::optional<swf::Brush> GradientBrush(const TFillFormat& fill, const swf::RectD& box, uint32_t flags);

// Paints the fill inside `outline` (or `box` when the outline is empty).
void PaintFill(swf::DrawCanvas& canvas, const TFillFormat& fill, const swf::DrawPath& outline, const swf::RectD& box,
               uint32_t flags, const TPictureCollection* store, const TPictureSource* pictures);

} // namespace movelle::pptfile

// Pens made from a shape's line format: the shape's own outline (SetPen) and an outline in a
// given colour for mask drawing and shadow passes (SetColoredPen).
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <cstdint>

namespace movelle::pptfile {

struct TLineFormat;

// Reader colours (red in the low byte, no alpha) as opaque canvas colours.
inline swf::Rgba OpaqueColor(uint32_t rgb) { return swf::withAlpha(rgb, 255); }

// A clear pen: draws nothing.
swf::Pen ClearPen();

// The shape's own outline pen; clear without a line format. With the wireframe flag a one-pixel
// solid pen of the line colour.
swf::Pen LinePen(const TLineFormat* line, uint32_t flags);

// A solid pen of the line's width in `rgb`, with the line's dashes unless `noDash`.
swf::Pen ColoredLinePen(const TLineFormat& line, uint32_t rgb, bool noDash);

// The grey of an opacity: round((1 - transparency) * 255) in all three channels.
uint32_t OpacityGrey(float transparency);

} // namespace movelle::pptfile

// The extruded sides of a 3-D shape, drawn before its face: the outline swept back along the
// extrusion direction in the extrusion colour (an oblique projection of the extrusion).
#pragma once

#include "pptfile/geometry_outline.h"
#include "swf/canvas/draw_canvas.h"

#include <cstdint>

namespace movelle::pptfile {

struct TThreeDFormat;

// How far the back face lies from the front face on the page, in user units.
swf::PointD ExtrusionOffset(const TThreeDFormat& format);

// Draws the sides. In mask drawing they are white; in wireframe only their edges are stroked
// with `wirePen`.
void DrawExtrusion(swf::DrawCanvas& canvas, const TThreeDFormat& format, const TShapeOutline& outline,
                   uint32_t fillColor, uint32_t flags, const swf::Pen& wirePen);

} // namespace movelle::pptfile

// The box a shape is drawn in at given offsets, rounded to whole units as the drawing places
// it. A picture with an outline is inset by half its line so the line stays inside the box.
#pragma once

#include "swf/canvas/draw_canvas.h"

namespace movelle::pptfile {

class TShape;

swf::RectD DrawnBox(const TShape& shape, double top, double left);

} // namespace movelle::pptfile

// Rectangle helpers of MeasureExtent: merging, where a rectangle lands under a transform.
#pragma once

#include "swf/canvas/draw_canvas.h"

namespace movelle::pptfile {

bool IsEmptyRect(const swf::RectD& r);
// The union; an empty rectangle adds nothing.
swf::RectD MergeRects(const swf::RectD& a, const swf::RectD& b);
// The bounding box of the rectangle's corners mapped through m.
swf::RectD MapRect(const swf::RectD& r, const swf::Matrix2D& m);

} // namespace movelle::pptfile

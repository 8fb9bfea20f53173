// The world transform of a shape drawn with its rotation and flips: mirrored about its box,
// turned about its centre, then placed as its group is (a group passes its own transform on to
// its children).
#pragma once

#include "swf/canvas/draw_canvas.h"

namespace movelle::pptfile {

class TShape;

// Maps the shape's unturned drawing (box at its place relative to `origin`) to where it stands
// on the page. `origin` is where the page's top-left corner is drawn.
swf::Matrix2D ShapeWorldTransform(const TShape& shape, swf::PointD origin);

// The shape's own flips and rotation about the centre of its box, without its groups.
swf::Matrix2D OwnTurnTransform(const TShape& shape, const swf::RectD& box);

} // namespace movelle::pptfile

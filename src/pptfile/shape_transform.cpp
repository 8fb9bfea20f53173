/*
 * Builds the matrices that place a shape drawn with flips and rotation. The shape's own transform
 * moves its box centre to the origin, mirrors it, turns it and moves it back. The world transform
 * then appends each enclosing group's transform by recursing up the parent chain, with every box
 * placed from the same page origin.
 */
#include "pptfile/shape_transform.h"

#include "pptfile/group_shape.h"
#include "pptfile/shape.h"

#include <cmath>
#include <numbers>

namespace movelle::pptfile {

swf::Matrix2D OwnTurnTransform(const TShape& shape, const swf::RectD& box) {
  const double cx = (box.left + box.right) / 2;
  const double cy = (box.top + box.bottom) / 2;
  swf::Matrix2D m = swf::Matrix2D::translation(-cx, -cy);
  // Flips are applied before the turn, so a flipped shape is mirrored in its own unturned frame.
  m = m.then(swf::Matrix2D::scaling(shape.FlipH() ? -1 : 1, shape.FlipV() ? -1 : 1));
  // Rotation is counter-clockwise on screen; with y growing downwards that is a turn by
  // 360 - Rotation in the transform's own sense.
  const double radians = (360.0 - shape.Rotation) * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  m = m.then(swf::Matrix2D{c, s, -s, c, 0, 0});
  return m.then(swf::Matrix2D::translation(cx, cy));
}

swf::Matrix2D ShapeWorldTransform(const TShape& shape, swf::PointD origin) {
  const swf::RectD box{origin.x + shape.Left, origin.y + shape.Top, origin.x + shape.Right, origin.y + shape.Bottom};
  swf::Matrix2D m = OwnTurnTransform(shape, box);
  // The recursion ends at a shape with no parent group; the group's box is placed from the same
  // origin as its child's.
  if (const TGroupShape* group = shape.ParentGroup()) m = m.then(ShapeWorldTransform(*group, origin));
  return m;
}

} // namespace movelle::pptfile

/*
 * Implements TAffine's composing operations and the bilinear map. Each operation places its step
 * after the existing matrix, so steps take effect in the order they are called; ShapeTransform
 * mirrors first, then rotates about the box centre. TBiLinearMap interpolates between four corners
 * by the point's relative position in the source rectangle.
 */
#include "pptfile/geometry_affine.h"

#include <cmath>
#include <numbers>

namespace movelle::pptfile {

bool TAffine::Multiply(const TAffine& other) {
  // A singular or non-finite factor leaves the matrix unchanged and returns false.
  if (other.m_.determinant() == 0 || !std::isfinite(other.m_.determinant())) return false;
  m_ = m_.then(other.m_);
  return true;
}

void TAffine::MirrorX(double width) {
  // x' = width - x applied after the transform: every term that feeds x' changes sign.
  m_.m11 = -m_.m11;
  m_.m21 = -m_.m21;
  // Example: MirrorX(40) for a box from 10 to 30 sends x 10 to 30 and x 30 to 10.
  m_.dx = width - m_.dx;
}

void TAffine::MirrorY(double height) {
  m_.m12 = -m_.m12;
  m_.m22 = -m_.m22;
  m_.dy = height - m_.dy;
}

void TAffine::Rotate(double centreY, double centreX, double degrees) {
  const double rad = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  // Moves the centre to the origin, rotates there, then moves it back.
  m_ = m_.then(swf::Matrix2D::translation(-centreX, -centreY))
           .then({c, s, -s, c, 0, 0})
           .then(swf::Matrix2D::translation(centreX, centreY));
}

void TAffine::Scale(double y, double x) {
  if (x == 0 || y == 0) return;
  m_ = m_.then(swf::Matrix2D::scaling(x, y));
}

void TAffine::Translate(double y, double x) { m_ = m_.then(swf::Matrix2D::translation(x, y)); }

TAffine ShapeTransform(const swf::RectD& box, double counterClockwiseDegrees, bool flipH, bool flipV) {
  TAffine t;
  if (flipH) t.MirrorX(box.left + box.right);
  if (flipV) t.MirrorY(box.top + box.bottom);
  const double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  // Counter-clockwise is turned into Rotate's clockwise sense: 90 counter-clockwise becomes 270
  // clockwise.
  if (counterClockwiseDegrees != 0) t.Rotate(cy, cx, 360.0 - counterClockwiseDegrees);
  return t;
}

swf::PointD TBiLinearMap::Map(swf::PointD p) const {
  const double w = source_.width(), h = source_.height();
  const double u = h == 0 ? 0 : (p.y - source_.top) / h;
  // u is the vertical fraction and v the horizontal one; a zero-size source gives 0. The top-left
  // maps to p1, the bottom-left (u 1, v 0) to p2 and the top-right to p3.
  const double v = w == 0 ? 0 : (p.x - source_.left) / w;
  const auto& [p1, p2, p3, p4] = corners_;
  return {((1 - u) * p1.x + u * p2.x) * (1 - v) + v * ((1 - u) * p3.x + u * p4.x),
          ((1 - u) * p1.y + u * p2.y) * (1 - v) + v * ((1 - u) * p3.y + u * p4.y)};
}

} // namespace movelle::pptfile

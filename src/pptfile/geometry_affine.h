// Two-dimensional transforms of the shape drawing: the affine transform used for rotation and
// flips (in the layout of a GDI world transform), and the bilinear map of a rectangle onto four
// corner points.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <array>

namespace movelle::pptfile {

class TAffine {
public:
  TAffine() = default;
  explicit TAffine(const swf::Matrix2D& m) : m_(m) {}
  static TAffine Identity() { return {}; }

  const swf::Matrix2D& Matrix() const { return m_; }
  swf::PointD TransformPoint(swf::PointD p) const { return m_.map(p); }

  // Each operation applies after what the transform already does.
  // Appends `other`; a singular factor is refused (false, the transform unchanged).
  bool Multiply(const TAffine& other);
  // Mirrors about the vertical line x = width / 2 (and y = height / 2 for MirrorY).
  void MirrorX(double width);
  void MirrorY(double height);
  // Rotates by `degrees` about the centre (clockwise on screen for positive angles, as GDI's
  // rotation matrix in a y-down space).
  void Rotate(double centreY, double centreX, double degrees);
  // Only applies when both factors are non-zero.
  void Scale(double y, double x);
  void Translate(double y, double x);

private:
  swf::Matrix2D m_;
};

// The transform that draws a shape with its flips (mirrored within its box) and rotation
// (about the box's centre, by `degrees` counter-clockwise on screen, as the shape's Rotation).
TAffine ShapeTransform(const swf::RectD& box, double counterClockwiseDegrees, bool flipH, bool flipV);

// Maps a source rectangle onto the quadrilateral of four corners (top-left, bottom-left,
// top-right, bottom-right) by bilinear interpolation.
class TBiLinearMap {
public:
  TBiLinearMap(const swf::RectD& source, const std::array<swf::PointD, 4>& corners)
      : source_(source), corners_(corners) {}
  swf::PointD Map(swf::PointD p) const;

private:
  swf::RectD source_;
  std::array<swf::PointD, 4> corners_;
};

} // namespace movelle::pptfile

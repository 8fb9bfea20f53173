#include "pptfile/three_d_draw.h"

#include "pptfile/draw_flags.h"
#include "pptfile/fill_brush.h"
#include "pptfile/line_pen.h"
#include "pptfile/three_d_format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::pptfile {

namespace {

// The sweep is drawn as copies of the outline one unit apart, at most this many.
constexpr int kMaxSweepSteps = 64;

} // namespace

swf::PointD ExtrusionOffset(const TThreeDFormat& format) {
  const double depth = std::clamp<double>(format.Depth, 0, 2000) * std::clamp(format.SkewAmount, 0, 100) / 100.0;
  const double radians = format.SkewAngle * std::numbers::pi / 180.0;
  // The skew angle is counter-clockwise on screen, where y grows downwards.
  return {depth * std::cos(radians), -depth * std::sin(radians)};
}

void DrawExtrusion(swf::DrawCanvas& canvas, const TThreeDFormat& format, const TShapeOutline& outline,
                   uint32_t fillColor, uint32_t flags, const swf::Pen& wirePen) {
  const swf::PointD offset = ExtrusionOffset(format);
  const double length = std::hypot(offset.x, offset.y);
  if (length < 0.5) return;
  const int steps = std::clamp(static_cast<int>(std::ceil(length)), 1, kMaxSweepSteps);
  const bool wire = format.Mode == TThreeDFormat::Wireframe || (flags & draw_flag::kWireframe);
  uint32_t colour = format.ExtrusionColor == fillColor ? LevelColor(fillColor, 2) : format.ExtrusionColor;
  if (flags & draw_flag::kMask) colour = 0xFFFFFF;
  const swf::Brush brush = swf::Brush::solid(OpaqueColor(colour));
  // From the back face forwards, so nearer copies cover farther ones.
  for (int step = steps; step >= 1; --step) {
    const double f = double(step) / steps;
    const swf::Matrix2D shift = swf::Matrix2D::translation(offset.x * f, offset.y * f);
    for (const TGeometrySubPath& part : outline.SubPaths) {
      const swf::DrawPath moved = part.Path.transformed(shift);
      if (wire) {
        if (step == steps && part.Stroke) canvas.strokePath(moved, wirePen);
      } else if (part.Fill) {
        canvas.fillPath(moved, brush, swf::FillRule::NonZero);
      }
    }
  }
}

} // namespace movelle::pptfile

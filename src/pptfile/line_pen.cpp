#include "pptfile/line_pen.h"

#include "pptfile/draw_flags.h"
#include "pptfile/line_format.h"

#include <algorithm>
#include <cmath>

namespace movelle::pptfile {

namespace {

swf::LineCap capOf(uint32_t endCap) {
  if (endCap == 1) return swf::LineCap::Square;
  if (endCap == 2) return swf::LineCap::Flat;
  return swf::LineCap::Round;
}

swf::LineJoin joinOf(uint32_t joinStyle) {
  if (joinStyle == 0) return swf::LineJoin::Bevel;
  if (joinStyle == 1) return swf::LineJoin::Miter;
  return swf::LineJoin::Round;
}

// A geometric pen of the line's width, caps, joins and miter limit.
swf::Pen geometricPen(const TLineFormat& line, uint32_t rgb) {
  swf::Pen pen;
  pen.colour = OpaqueColor(rgb);
  pen.width = std::nearbyint(std::max(0.0f, line.Width));
  pen.cap = capOf(line.EndCap);
  pen.join = joinOf(line.JoinStyle);
  pen.miterLimit = line.MiterLimit;
  return pen;
}

void applyDashes(swf::Pen& pen, const TLineFormat& line) {
  switch (line.DashStyle) {
  case 1: pen.dash = swf::DashStyle::Dash; return;
  case 2: pen.dash = swf::DashStyle::Dot; return;
  case 3: pen.dash = swf::DashStyle::DashDot; return;
  case 4: pen.dash = swf::DashStyle::DashDotDot; return;
  default: break;
  }
  const std::vector<int> lengths = UserDashPattern(line.DashStyle, line.Width);
  if (lengths.empty()) return;
  // The canvas takes dash lengths in multiples of the pen width (of one pixel for width 0).
  const double unit = pen.width > 0 ? pen.width : 1.0;
  pen.dash = swf::DashStyle::Custom;
  for (int length : lengths) pen.dashPattern.push_back(std::max(length, 1) / unit);
}

} // namespace

swf::Pen ClearPen() {
  swf::Pen pen;
  pen.colour = 0; // fully transparent: nothing shows
  return pen;
}

uint32_t OpacityGrey(float transparency) {
  const auto g = static_cast<uint32_t>(std::clamp(std::nearbyint((1.0 - transparency) * 255.0), 0.0, 255.0));
  return g | (g << 8) | (g << 16);
}

swf::Pen LinePen(const TLineFormat* line, uint32_t flags) {
  if (!line) return ClearPen();
  if (flags & draw_flag::kWireframe) {
    swf::Pen pen;
    pen.colour = OpaqueColor(line->Color);
    pen.width = 0;
    return pen;
  }
  if (line->FillType == 0) {
    swf::Pen pen = geometricPen(*line, line->Color);
    pen.colour = swf::withAlpha(line->Color, static_cast<uint8_t>(OpacityGrey(line->Transparency) & 0xFF));
    applyDashes(pen, *line);
    return pen;
  }
  // A pattern, texture or picture line is drawn solid in its colour: the canvas has no pen
  // brushes, and the colour is what the pattern mostly shows.
  return geometricPen(*line, line->Color);
}

swf::Pen ColoredLinePen(const TLineFormat& line, uint32_t rgb, bool noDash) {
  swf::Pen pen = geometricPen(line, rgb);
  if (!noDash) applyDashes(pen, line);
  return pen;
}

} // namespace movelle::pptfile

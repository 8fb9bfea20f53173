#include "pptfile/fill_paint.h"

#include "pptfile/draw_flags.h"
#include "pptfile/fill_format.h"
#include "pptfile/line_pen.h"
#include "pptfile/picture_draw.h"
#include "pptfile/picture_store.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace movelle::pptfile {

namespace {

swf::Rgba withOpacity(uint32_t rgb, float transparency) {
  return swf::withAlpha(rgb, static_cast<uint8_t>(OpacityGrey(transparency) & 0xFF));
}

// The back colour stands at the focus (a percentage along the gradient) and the fore colour at
// both ends; a negative focus exchanges the colours.
std::vector<swf::GradientStop> linearStops(swf::Rgba fore, swf::Rgba back, int32_t focus) {
  if (focus < 0) std::swap(fore, back);
  const double at = std::min(std::abs(focus), 100) / 100.0;
  std::vector<swf::GradientStop> stops;
  if (at > 0) stops.push_back({0, fore});
  stops.push_back({at, back});
  if (at < 1) stops.push_back({1, fore});
  return stops;
}

swf::PointD centreOf(const swf::RectD& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

swf::PointD cornerOf(const swf::RectD& r, uint8_t corner) {
  switch (corner) {
  case 1: return {r.right, r.top};
  case 2: return {r.right, r.bottom};
  case 3: return {r.left, r.bottom};
  default: return {r.left, r.top};
  }
}

} // namespace

std::optional<swf::Brush> GradientBrush(const TFillFormat& fill, const swf::RectD& box, uint32_t flags) {
  const bool mask = (flags & draw_flag::kMask) != 0;
  const swf::Rgba fore = mask ? OpaqueColor(OpacityGrey(fill.Transparency)) : withOpacity(fill.ForeColor, fill.Transparency);
  const swf::Rgba back =
      mask ? OpaqueColor(OpacityGrey(fill.BackTransparency)) : withOpacity(fill.BackColor, fill.BackTransparency);
  swf::Brush brush;
  const swf::PointD centre = centreOf(box);
  switch (fill.GradientKind) {
  case 0: // plain shade fills: linear at their angle, the most common gradient of all
  case 6: // title shade fills likewise
  case 1:
  case 2:
  case 3:
  case 4: {
    // At angle 0 the gradient runs from the top down (the fore colour at the top when the back
    // colour stands at focus 100), turned counter-clockwise on screen by Angle, spanning the
    // box's extent in that direction.
    const double radians = (fill.Angle - 90.0) * std::numbers::pi / 180.0;
    const swf::PointD d{std::cos(radians), -std::sin(radians)};
    const double half = (std::fabs(d.x) * box.width() + std::fabs(d.y) * box.height()) / 2;
    brush.style = swf::Brush::Style::LinearGradient;
    brush.gradientStart = {centre.x - d.x * half, centre.y - d.y * half};
    brush.gradientEnd = {centre.x + d.x * half, centre.y + d.y * half};
    brush.stops = linearStops(fore, back, fill.Focus);
    return brush;
  }
  case 5: {
    // From the corner outwards over the whole box.
    brush.style = swf::Brush::Style::RadialGradient;
    brush.gradientStart = cornerOf(box, fill.GradientCorner);
    brush.gradientEnd = cornerOf(box, static_cast<uint8_t>((fill.GradientCorner + 2) % 4));
    brush.stops = {{0, back}, {1, fore}};
    return brush;
  }
  case 7: {
    brush.style = swf::Brush::Style::RadialGradient;
    brush.gradientStart = centre;
    brush.gradientEnd = {box.right, box.bottom};
    brush.stops = fill.Focus != 0 ? std::vector<swf::GradientStop>{{0, fore}, {1, back}}
                                  : std::vector<swf::GradientStop>{{0, back}, {1, fore}};
    return brush;
  }
  default: return std::nullopt;
  }
}

void PaintFill(swf::DrawCanvas& canvas, const TFillFormat& fill, const swf::DrawPath& outline, const swf::RectD& box,
               uint32_t flags, const TPictureCollection* store, const TPictureSource* pictures) {
  swf::DrawPath area = outline;
  if (area.empty()) area.addRectangle(box);
  if (fill.Type == TFillFormat::Gradient) {
    if (const auto brush = GradientBrush(fill, box, flags)) canvas.fillPath(area, *brush, swf::FillRule::NonZero);
    return;
  }
  if (fill.Type != TFillFormat::TiledPicture && fill.Type != TFillFormat::StretchedPicture) return;
  if (flags & draw_flag::kMask) {
    canvas.fillPath(area, swf::Brush::solid(OpaqueColor(OpacityGrey(fill.Transparency))), swf::FillRule::NonZero);
    return;
  }
  const TPictureAtom* picture = store ? store->Find(fill.PictureIndex) : nullptr;
  if (!picture) return;
  canvas.save();
  canvas.clip(area, swf::FillRule::NonZero, swf::ClipOp::Intersect);
  if (fill.Type == TFillFormat::TiledPicture)
    TilePicture(canvas, *picture, box, pictures);
  else
    StretchPicture(canvas, *picture, box, pictures);
  canvas.restore();
}

} // namespace movelle::pptfile

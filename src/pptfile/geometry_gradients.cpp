#include "pptfile/geometry_gradients.h"

#include <cmath>

namespace movelle::pptfile {

namespace {

swf::Brush linearBrush(swf::PointD start, swf::PointD end, std::vector<swf::GradientStop> stops) {
  swf::Brush brush;
  brush.style = swf::Brush::Style::LinearGradient;
  brush.gradientStart = start;
  brush.gradientEnd = end;
  brush.stops = std::move(stops);
  return brush;
}

// The end of a gradient from `start` whose colour is constant along lines parallel to the
// diagonal joining the two corners next to it: t = (|x - x0| / w + |y - y0| / h) reaches 1 on
// that diagonal. sx and sy (+1 or -1) point from the start corner into the rectangle.
swf::PointD diagonalEnd(swf::PointD start, double w, double h, double sx, double sy) {
  const double k = 1.0 / (1.0 / (w * w) + 1.0 / (h * h));
  return {start.x + sx * k / w, start.y + sy * k / h};
}

void fillRect(swf::DrawCanvas& canvas, const swf::RectD& rect, const swf::Brush& brush) {
  swf::DrawPath path;
  path.addRectangle(rect);
  canvas.fillPath(path, brush, swf::FillRule::NonZero);
}

} // namespace

swf::Rgba MiddleColor(swf::Rgba a, swf::Rgba b) {
  swf::Rgba out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= ((((a >> shift) & 0xFFu) + ((b >> shift) & 0xFFu)) / 2) << shift;
  return out;
}

bool LinearGradient(swf::DrawCanvas& canvas, const swf::RectD& rect, int focus, double angle, swf::Rgba colorA,
                    swf::Rgba colorB) {
  const double w = rect.width(), h = rect.height();
  if (!(w > 0) || !(h > 0) || !std::isfinite(angle)) return false;
  std::vector<swf::GradientStop> stops;
  switch (focus) {
  case 0: stops = {{0, colorA}, {1, colorB}}; break;
  case 100: stops = {{0, colorB}, {1, colorA}}; break;
  case 50: stops = {{0, colorA}, {0.5, colorB}, {1, colorA}}; break;
  case -50: stops = {{0, colorB}, {0.5, colorA}, {1, colorB}}; break;
  default: return false;
  }
  double a = std::fmod(angle, 180.0);
  if (a < 0) a += 180.0;
  swf::PointD start, end;
  if (a == 0) {
    start = {rect.left, rect.top};
    end = {rect.right, rect.top};
  } else if (a == 90) {
    start = {rect.left, rect.top};
    end = {rect.left, rect.bottom};
  } else if (a == 45) {
    start = {rect.left, rect.top};
    end = diagonalEnd(start, w, h, 1, 1);
    // Along the whole diagonal: t runs to 2 at the far corner.
    end = {start.x + 2 * (end.x - start.x), start.y + 2 * (end.y - start.y)};
  } else if (a == 135) {
    start = {rect.right, rect.top};
    end = diagonalEnd(start, w, h, -1, 1);
    end = {start.x + 2 * (end.x - start.x), start.y + 2 * (end.y - start.y)};
  } else {
    return false;
  }
  fillRect(canvas, rect, linearBrush(start, end, std::move(stops)));
  return true;
}

bool CornerGradient(swf::DrawCanvas& canvas, const swf::RectD& rect, int corner, swf::Rgba colorA, swf::Rgba colorB) {
  const double w = rect.width(), h = rect.height();
  if (!(w > 0) || !(h > 0)) return false;
  swf::PointD start;
  double sx = 1, sy = 1;
  switch (corner) {
  case 0: start = {rect.left, rect.top}; break;
  case 1: start = {rect.right, rect.top}, sx = -1; break;
  case 2: start = {rect.right, rect.bottom}, sx = -1, sy = -1; break;
  case 3: start = {rect.left, rect.bottom}, sy = -1; break;
  default: return false;
  }
  // Beyond the diagonal the brush pads with ColorA, which is the other triangle's colour.
  fillRect(canvas, rect, linearBrush(start, diagonalEnd(start, w, h, sx, sy), {{0, colorB}, {1, colorA}}));
  return true;
}

void CentreGradient(swf::DrawCanvas& canvas, const swf::RectD& rect, swf::Rgba colorA, swf::Rgba colorB) {
  const swf::PointD centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  const std::vector<swf::GradientStop> stops{{0, colorA}, {0.5, colorB}, {1, colorA}};
  // The top and bottom triangles shade along y only, the left and right ones along x only. The
  // y shading is painted over the whole rectangle first and the x shading over the side
  // triangles, so their shared edges (where both shadings agree) leave no seam.
  fillRect(canvas, rect, linearBrush({rect.left, rect.top}, {rect.left, rect.bottom}, stops));
  swf::DrawPath sides;
  sides.addPolygon({centre, {rect.left, rect.top}, {rect.left, rect.bottom}});
  sides.addPolygon({centre, {rect.right, rect.top}, {rect.right, rect.bottom}});
  canvas.fillPath(sides, linearBrush({rect.left, rect.top}, {rect.right, rect.top}, stops), swf::FillRule::NonZero);
}

} // namespace movelle::pptfile

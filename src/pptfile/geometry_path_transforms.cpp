/*
 * Maps whole paths through a point transform. TransformPath rewrites arcs as cubics, flattens
 * every line and cubic into evenly spaced samples and sends each sample through
 * TTransCurve::TransformPoint, so a non-linear map can bend straight edges. Each transform holds
 * only what its constructor derives from the format and box: the shadow its origin, the extrusion
 * its offset or view-point fraction, the guide-curve map two resampled polylines.
 * TransformedBounds flattens and maps the same way.
 */
#include "pptfile/geometry_path_transforms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::pptfile {

namespace {

bool finitePoint(swf::PointD p) { return std::isfinite(p.x) && std::isfinite(p.y); }

swf::PointD lerp(swf::PointD a, swf::PointD b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Bernstein form of the cubic: t = 0 gives p0 and t = 1 gives p3.
swf::PointD cubicAt(swf::PointD p0, swf::PointD c1, swf::PointD c2, swf::PointD p3, double t) {
  const double u = 1 - t;
  return {u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
          u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y};
}

// The polyline resampled at evenly spaced lengths.
std::vector<swf::PointD> resample(const std::vector<swf::PointD>& line, int steps) {
  std::vector<swf::PointD> out;
  // An empty polyline still gives steps + 1 default-constructed points, so along() always has at
  // least two samples when steps >= 1.
  if (line.empty()) return std::vector<swf::PointD>(static_cast<size_t>(steps) + 1);
  // lengths[i] is the distance along the line up to point i: (0,0), (3,4), (3,10) gives 0, 5, 11.
  std::vector<double> lengths{0};
  for (size_t i = 1; i < line.size(); ++i)
    lengths.push_back(lengths.back() + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y));
  const double total = lengths.back();
  size_t segment = 1;
  for (int s = 0; s <= steps; ++s) {
    const double at = total * s / steps;
    while (segment < line.size() - 1 && lengths[segment] < at) ++segment;
    // A single point or a zero-length line repeats the first point; the while loop cannot move
    // past segment 1 here.
    if (line.size() == 1 || total == 0) {
      out.push_back(line.front());
      continue;
    }
    // Repeated points give a zero span; the fraction is then 0 to avoid dividing by zero.
    const double span = lengths[segment] - lengths[segment - 1];
    out.push_back(lerp(line[segment - 1], line[segment], span > 0 ? (at - lengths[segment - 1]) / span : 0));
  }
  return out;
}

swf::PointD along(const std::vector<swf::PointD>& samples, double u) {
  // u is clamped to 0..1 and scaled to a sample index; with 31 samples, u 0.5 gives 15.0.
  const double at = std::clamp(u, 0.0, 1.0) * (samples.size() - 1);
  // The index is capped at size - 2 so u = 1 uses the last pair at fraction 1 instead of reading
  // past the end.
  const size_t i = std::min(static_cast<size_t>(at), samples.size() - 2);
  return lerp(samples[i], samples[i + 1], at - static_cast<double>(i));
}

} // namespace

swf::DrawPath TransformPath(const swf::DrawPath& path, const TTransCurve& transform, int segmentsPerCurve) {
  // Arcs become cubic curves first so that every element is a point, a line or a cubic.
  swf::DrawPath curves;
  for (const swf::PathElement& e : path.elements()) {
    switch (e.kind) {
    case swf::PathElement::Kind::MoveTo: curves.moveTo(e.points[0]); break;
    case swf::PathElement::Kind::LineTo: curves.lineTo(e.points[0]); break;
    case swf::PathElement::Kind::CubicTo: curves.cubicTo(e.points[0], e.points[1], e.points[2]); break;
    case swf::PathElement::Kind::ArcTo: swf::appendArcAsBeziers(curves, e.ellipse, e.startAngle, e.sweepAngle); break;
    case swf::PathElement::Kind::Close: curves.close(); break;
    }
  }
  // Samples per element are kept within 1..256.
  const int steps = std::clamp(segmentsPerCurve, 1, 256);
  swf::DrawPath out;
  bool open = false;
  swf::PointD current;
  // A dropped point is simply skipped; `open` makes the first kept point a moveTo even when the
  // path begins with a line.
  auto emit = [&](swf::PointD p, bool move) {
    const swf::PointD q = transform.TransformPoint(p);
    if (!finitePoint(q)) return;
    if (move || !open) out.moveTo(q);
    else out.lineTo(q);
    open = true;
  };
  for (const swf::PathElement& e : curves.elements()) {
    switch (e.kind) {
    case swf::PathElement::Kind::MoveTo:
      emit(e.points[0], true);
      // current is the untransformed pen, so samples are taken in source space and only then
      // mapped.
      current = e.points[0];
      break;
    case swf::PathElement::Kind::LineTo:
      // Lines are sampled too: a non-linear transform bends them.
      for (int s = 1; s <= steps; ++s) emit(lerp(current, e.points[0], double(s) / steps), false);
      current = e.points[0];
      break;
    case swf::PathElement::Kind::CubicTo:
      // Sampling starts at s = 1 because the start point was already emitted by the previous
      // element.
      for (int s = 1; s <= steps; ++s) emit(cubicAt(current, e.points[0], e.points[1], e.points[2], double(s) / steps), false);
      current = e.points[2];
      break;
    case swf::PathElement::Kind::Close:
      // Close is only written once something was emitted.
      if (open) out.close();
      break;
    case swf::PathElement::Kind::ArcTo: break; // none left
    }
  }
  return out;
}

swf::RectD TransformedBounds(const swf::DrawPath& path, const TTransCurve& transform) {
  // After TransformPath every element is a move or a line, so control bounds are the bounds of the
  // mapped points.
  return TransformPath(path, transform).controlBounds();
}

// The origin is the box centre moved by fractions of the size: a 200-wide box at left 0 with
// OriginX -0.5 gives x 0.
TPerspectiveShadowTrans::TPerspectiveShadowTrans(const TShadowFormat& shadow, const swf::RectD& box)
    : shadow_(shadow),
      origin_{(box.left + box.right) / 2 + shadow.OriginX * box.width(),
              (box.top + box.bottom) / 2 + shadow.OriginY * box.height()} {}

swf::PointD TPerspectiveShadowTrans::TransformPoint(swf::PointD p) const {
  const double x = p.x - origin_.x, y = p.y - origin_.y;
  double divisor = 1;
  // With PerspectiveX 0.1, Weight 100 and x 50 the divisor is 1.05, shrinking points farther along
  // +x.
  if (shadow_.Weight != 0) divisor = 1 + (shadow_.PerspectiveX * x + shadow_.PerspectiveY * y) / shadow_.Weight;
  // A zero or non-finite divisor falls back to 1, so that point gets no perspective.
  if (divisor == 0 || !std::isfinite(divisor)) divisor = 1;
  const double sx = (shadow_.ScaleXToX * x + shadow_.ScaleYToX * y) / divisor;
  const double sy = (shadow_.ScaleXToY * x + shadow_.ScaleYToY * y) / divisor;
  return {origin_.x + sx + shadow_.OffsetX, origin_.y + sy + shadow_.OffsetY};
}

TExtrudeTrans::TExtrudeTrans(const TThreeDFormat& format, const swf::RectD& box) : parallel_(format.Parallel) {
  const double rad = format.SkewAngle * std::numbers::pi / 180.0;
  const double length = format.Depth * format.SkewAmount / 100.0;
  // y is negated because screen y grows downwards; Depth 100, SkewAmount 50 and angle 45 give an
  // offset of about (35.4, -35.4).
  offset_ = {length * std::cos(rad), -length * std::sin(rad)};
  viewPoint_ = {(box.left + box.right) / 2 + format.ViewPointX, (box.top + box.bottom) / 2 + format.ViewPointY};
  const double distance = std::fabs(format.ViewPointZ);
  // Depth 100 and ViewPointZ -300 give 0.25: each point moves a quarter of the way to the view
  // point; a zero sum gives 0.
  towardsViewPoint_ = format.Depth + distance > 0 ? format.Depth / (format.Depth + distance) : 0;
}

swf::PointD TExtrudeTrans::TransformPoint(swf::PointD p) const {
  if (parallel_) return {p.x + offset_.x, p.y + offset_.y};
  return lerp(p, viewPoint_, towardsViewPoint_);
}

TLinearPathTrans::TLinearPathTrans(const swf::RectD& source, const std::vector<swf::PointD>& upper,
                                   const std::vector<swf::PointD>& lower)
    : source_(source), upper_(resample(upper, kSteps)), lower_(resample(lower, kSteps)) {}

swf::PointD TLinearPathTrans::TransformPoint(swf::PointD p) const {
  const double w = source_.width(), h = source_.height();
  // u and v are the point's fractions across the source; a zero-sized side collapses to 0.
  const double u = w == 0 ? 0 : (p.x - source_.left) / w;
  const double v = h == 0 ? 0 : (p.y - source_.top) / h;
  // u is clamped inside along(), v is not, so points above or below the source extrapolate beyond
  // the curves.
  return lerp(along(upper_, u), along(lower_, u), v);
}

} // namespace movelle::pptfile

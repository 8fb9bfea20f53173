// Path building and the geometry helpers of the drawing vocabulary.
#include "swf/canvas/draw_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace movelle::swf {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

// Only points[0] is set; the other points stay at the origin.
PathElement pointElement(PathElement::Kind kind, PointD p) {
  PathElement e;
  e.kind = kind;
  e.points[0] = p;
  return e;
}

} // namespace

// Example: a box 0..100 by 0..50 at 90 degrees gives (50, 0), the top centre, because y is
// subtracted.
PointD pointOnEllipse(const RectD& ellipse, double angleDegrees) {
  const double cx = (ellipse.left + ellipse.right) / 2, cy = (ellipse.top + ellipse.bottom) / 2;
  const double rx = ellipse.width() / 2, ry = ellipse.height() / 2;
  const double a = angleDegrees * kDegrees;
  return {cx + rx * std::cos(a), cy - ry * std::sin(a)};
}

void DrawPath::moveTo(PointD p) {
  elements_.push_back(pointElement(PathElement::Kind::MoveTo, p));
  current_ = figureStart_ = p;
}

void DrawPath::lineTo(PointD p) {
  // On an empty path, a move to the current point comes first. That point is the origin on a new
  // path; clear() keeps the old one.
  if (elements_.empty()) moveTo(current_);
  elements_.push_back(pointElement(PathElement::Kind::LineTo, p));
  current_ = p;
}

void DrawPath::cubicTo(PointD c1, PointD c2, PointD end) {
  if (elements_.empty()) moveTo(current_);
  PathElement e;
  e.kind = PathElement::Kind::CubicTo;
  e.points[0] = c1;
  e.points[1] = c2;
  e.points[2] = end;
  elements_.push_back(e);
  current_ = end;
}

void DrawPath::arcTo(const RectD& ellipse, double startAngleDegrees, double sweepDegrees) {
  const PointD start = pointOnEllipse(ellipse, startAngleDegrees);
  // On an empty path the figure starts at the arc's own start; otherwise the join from the current
  // point is left implied.
  if (elements_.empty()) moveTo(start);
  PathElement e;
  e.kind = PathElement::Kind::ArcTo;
  e.ellipse = ellipse;
  e.startAngle = startAngleDegrees;
  e.sweepAngle = sweepDegrees;
  // The end point is kept so that current_, and lines after the arc, continue from the arc's end.
  e.points[0] = pointOnEllipse(ellipse, startAngleDegrees + sweepDegrees);
  elements_.push_back(e);
  current_ = e.points[0];
}

void DrawPath::close() {
  // Closing an empty path, or closing twice in a row, adds nothing.
  if (elements_.empty() || elements_.back().kind == PathElement::Kind::Close) return;
  PathElement e;
  e.kind = PathElement::Kind::Close;
  elements_.push_back(e);
  current_ = figureStart_;
}

void DrawPath::addRectangle(const RectD& r) {
  moveTo({r.left, r.top});
  lineTo({r.right, r.top});
  lineTo({r.right, r.bottom});
  lineTo({r.left, r.bottom});
  close();
}

void DrawPath::addEllipse(const RectD& box) {
  moveTo(pointOnEllipse(box, 0));
  arcTo(box, 0, 360);
  close();
}

void DrawPath::addRoundRect(const RectD& r, double cornerWidth, double cornerHeight) {
  // Corner sizes are used as magnitudes and capped at the rectangle's size; a zero in either gives
  // a plain rectangle.
  const double w = std::min(std::fabs(cornerWidth), std::fabs(r.width()));
  const double h = std::min(std::fabs(cornerHeight), std::fabs(r.height()));
  if (w <= 0 || h <= 0) {
    addRectangle(r);
    return;
  }
  // Corners clockwise on screen from the top right; each arc box is w x h.
  moveTo({r.right, r.top + h / 2});
  // Each arc sweeps 90 degrees from its start angle; the straight edges are the implied joins from
  // one arc's end to the next arc's start.
  arcTo({r.right - w, r.top, r.right, r.top + h}, 0, 90);
  arcTo({r.left, r.top, r.left + w, r.top + h}, 90, 90);
  arcTo({r.left, r.bottom - h, r.left + w, r.bottom}, 180, 90);
  arcTo({r.right - w, r.bottom - h, r.right, r.bottom}, 270, 90);
  close();
}

void DrawPath::addPolygon(const std::vector<PointD>& points) {
  // An empty list adds nothing; a single point gives a move and a close.
  if (points.empty()) return;
  moveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i]);
  close();
}

void DrawPath::append(const DrawPath& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  // Appending an empty path leaves the current point and figure start unchanged.
  if (!other.empty()) {
    current_ = other.current_;
    figureStart_ = other.figureStart_;
  }
}

// A general affine map can turn an ellipse into one that is not axis-aligned, so each arc is
// rebuilt as Béziers first and then mapped.
DrawPath DrawPath::transformed(const Matrix2D& m) const {
  DrawPath out;
  for (const auto& e : elements_) {
    switch (e.kind) {
    case PathElement::Kind::MoveTo: out.moveTo(m.map(e.points[0])); break;
    case PathElement::Kind::LineTo: out.lineTo(m.map(e.points[0])); break;
    case PathElement::Kind::CubicTo: out.cubicTo(m.map(e.points[0]), m.map(e.points[1]), m.map(e.points[2])); break;
    case PathElement::Kind::ArcTo: {
      DrawPath arc;
      arc.moveTo({}); // placeholder so that the arc starts with a line to its first point
      appendArcAsBeziers(arc, e.ellipse, e.startAngle, e.sweepAngle);
      // The line to the arc's start and the curves, mapped; the leading move is dropped.
      for (std::size_t i = 1; i < arc.elements_.size(); ++i) {
        const auto& a = arc.elements_[i];
        if (a.kind == PathElement::Kind::LineTo) out.lineTo(m.map(a.points[0]));
        else out.cubicTo(m.map(a.points[0]), m.map(a.points[1]), m.map(a.points[2]));
      }
      break;
    }
    case PathElement::Kind::Close: out.close(); break;
    }
  }
  return out;
}

RectD DrawPath::controlBounds() const {
  // The edges start inverted so the first point sets them; if no point grows them, min stays above
  // max.
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  auto grow = [&](PointD p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  };
  for (const auto& e : elements_) {
    switch (e.kind) {
    case PathElement::Kind::MoveTo:
    case PathElement::Kind::LineTo: grow(e.points[0]); break;
    case PathElement::Kind::CubicTo: for (const auto& p : e.points) grow(p); break;
    // An arc adds its whole ellipse box, so the bound can be wider than the part actually swept.
    case PathElement::Kind::ArcTo:
      grow({e.ellipse.left, e.ellipse.top});
      grow({e.ellipse.right, e.ellipse.bottom});
      break;
    case PathElement::Kind::Close: break;
    }
  }
  if (minX > maxX) return {};
  return {minX, minY, maxX, maxY};
}

// Example: row 2 gives diagonal 0x20 and antiDiagonal 0x04; the two bits move towards each other
// as y grows.
std::array<std::uint8_t, 8> hatchTile(HatchStyle style) {
  std::array<std::uint8_t, 8> rows{};
  for (int y = 0; y < 8; ++y) {
    const std::uint8_t diagonal = std::uint8_t(0x80 >> y), antiDiagonal = std::uint8_t(0x01 << y);
    switch (style) {
    case HatchStyle::Horizontal: rows[y] = y == 7 ? 0xFF : 0; break;
    case HatchStyle::Vertical: rows[y] = 0x80; break;
    case HatchStyle::ForwardDiagonal: rows[y] = diagonal; break;
    case HatchStyle::BackwardDiagonal: rows[y] = antiDiagonal; break;
    // The vertical line of Cross sits in the second column (0x40), not the leftmost as in
    // Vertical.
    case HatchStyle::Cross: rows[y] = y == 7 ? 0xFF : 0x40; break;
    case HatchStyle::DiagonalCross: rows[y] = std::uint8_t(diagonal | antiDiagonal); break;
    }
  }
  return rows;
}

void appendArcAsBeziers(DrawPath& out, const RectD& ellipse, double startAngleDegrees, double sweepDegrees) {
  const double cx = (ellipse.left + ellipse.right) / 2, cy = (ellipse.top + ellipse.bottom) / 2;
  const double rx = ellipse.width() / 2, ry = ellipse.height() / 2;
  const PointD start = pointOnEllipse(ellipse, startAngleDegrees);
  // Unlike arcTo, the join to the start is written out as an explicit line.
  if (out.empty()) out.moveTo(start);
  else out.lineTo(start);
  if (!std::isfinite(sweepDegrees) || sweepDegrees == 0) return;
  // Sweeps beyond a full turn are cut to one turn, which keeps the pieces at four or fewer.
  sweepDegrees = std::clamp(sweepDegrees, -360.0, 360.0);
  // Example: 90 degrees gives one piece, 100 gives two and 360 gives four; the epsilon keeps an
  // exact multiple of 90 from adding a piece.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDegrees) / 90.0 - 1e-9)));
  const double step = sweepDegrees / pieces * kDegrees;
  // Control distance of a cubic approximating a circular arc of angle `step`.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  double a = startAngleDegrees * kDegrees;
  for (int i = 0; i < pieces; ++i) {
    const double b = a + step;
    const PointD p0{cx + rx * std::cos(a), cy - ry * std::sin(a)};
    const PointD p3{cx + rx * std::cos(b), cy - ry * std::sin(b)};
    // The controls lie along the tangent at each end, (-sin a, -cos a) scaled by rx and ry.
    const PointD c1{p0.x - k * rx * std::sin(a), p0.y - k * ry * std::cos(a)};
    const PointD c2{p3.x + k * rx * std::sin(b), p3.y + k * ry * std::cos(b)};
    out.cubicTo(c1, c2, p3);
    a = b;
  }
}

} // namespace movelle::swf

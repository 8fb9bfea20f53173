/*
 * Builds a shape's edge records into a list owned elsewhere, keeping the pen (CurrentX/CurrentY)
 * and the start of the current outline (StartX/StartY) in twips. Drawing calls take drawing units
 * and multiply them by Factor(). They then go through moveTwips, lineTwips and curveTwips, which
 * append the move and edge records, advance the pen and split pieces whose deltas pass 65535.
 * Rectangles, ellipses, pies and arcs are sequences of these calls, and cubics are fitted with
 * quadratic pieces. Flip, CopyFrom and GetBounds act on the whole list.
 */
#include "swf/movie/flash_edges.h"

#include "swf/format/overloaded.h"
#include "swf/format/value_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace movelle::swf {
namespace {

// Edge deltas are written with at most 17 signed bits.
constexpr int64_t kMaxEdgeDelta = 65535;

// round32 rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t trunc32(double v) { return static_cast<int32_t>(std::trunc(v)); }
int32_t round32(double v) { return static_cast<int32_t>(std::lround(v)); }
double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Sign rows of the eight quadratic segments of an ellipse, clockwise from the middle of the
// right side: control = (s0, s1) × c, anchor = (s2, s3) × a.
constexpr int kEllipseSigns[8][4] = {{0, 1, -1, 1},  {-1, 1, -1, 0}, {-1, 0, -1, -1}, {-1, -1, 0, -1},
                                     {0, -1, 1, -1}, {1, -1, 1, 0},  {1, 0, 1, 1},    {1, 1, 0, 1}};

} // namespace

TFlashEdges::TFlashEdges(std::vector<TSWFShapeRecord>& records, int unitFactor)
    : records_(&records), unitFactor_(unitFactor) {
  // Makes the list open with a style change record that sets fill style 1 to 0; a list that
  // already opens with one keeps it.
  if (records.empty() || !std::holds_alternative<TSWFStyleChangeRecord>(records.front())) {
    TSWFStyleChangeRecord first;
    first.SetFillStyle1(0);
    records.insert(records.begin(), first);
  }
}

void TFlashEdges::moveTwips(int32_t x, int32_t y) {
  // A move onto the pen is dropped only while the list holds no more than its opening record. A
  // trailing style change takes the move, so two moves in a row leave one record with the second
  // position.
  if (x == CurrentX && y == CurrentY && records_->size() <= 1) return;
  if (records_->empty() || !std::holds_alternative<TSWFStyleChangeRecord>(records_->back()))
    records_->push_back(TSWFStyleChangeRecord{});
  std::get<TSWFStyleChangeRecord>(records_->back()).SetMoveTo(x, y);
  CurrentX = StartX = x;
  CurrentY = StartY = y;
}

void TFlashEdges::MoveTo(int32_t x, int32_t y) { moveTwips(x * Factor(), y * Factor()); }

void TFlashEdges::MoveDelta(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  moveTwips(CurrentX + dx * Factor(), CurrentY + dy * Factor());
}

void TFlashEdges::lineTwips(int64_t dx, int64_t dy) {
  if (dx == 0 && dy == 0) return;
  // Split so that no piece passes the largest delta an edge can hold.
  const int64_t n = std::max<int64_t>({1, (std::llabs(dx) + kMaxEdgeDelta - 1) / kMaxEdgeDelta,
                                       (std::llabs(dy) + kMaxEdgeDelta - 1) / kMaxEdgeDelta});
  // The pieces are differences of rounded cumulative positions, so they add up to the exact delta:
  // dx = 140000 gives n = 3 and pieces 46667, 46666 and 46667.
  for (int64_t i = 1; i <= n; ++i) {
    const auto at = [&](int64_t d, int64_t k) { return std::llround(double(d) * double(k) / double(n)); };
    records_->push_back(TSWFStraightEdgeRecord{static_cast<int32_t>(at(dx, i) - at(dx, i - 1)),
                                               static_cast<int32_t>(at(dy, i) - at(dy, i - 1))});
  }
  CurrentX = static_cast<int32_t>(CurrentX + dx);
  CurrentY = static_cast<int32_t>(CurrentY + dy);
}

void TFlashEdges::curveTwips(int64_t cdx, int64_t cdy, int64_t adx, int64_t ady) {
  // All deltas zero draws nothing. A curve without control or anchor movement, or lying on one
  // horizontal or vertical line, becomes a straight line.
  if (cdx + adx == 0 && cdy + ady == 0 && cdx == 0 && cdy == 0) return;
  if (cdx == 0 && cdy == 0) return lineTwips(adx, ady);
  if (adx == 0 && ady == 0) return lineTwips(cdx, cdy);
  if (cdy == 0 && ady == 0) return lineTwips(cdx + adx, 0);
  if (cdx == 0 && adx == 0) return lineTwips(0, cdy + ady);
  // Example: control (100000, 0) and anchor (0, 100000) split at (75000, 25000) into control
  // (50000, 0), anchor (25000, 25000) and control (25000, 25000), anchor (0, 50000); the second
  // anchor is taken from the total so rounding keeps the end.
  if (std::max({std::llabs(cdx), std::llabs(cdy), std::llabs(adx), std::llabs(ady)}) > kMaxEdgeDelta) {
    // Too long for one edge: split the curve at its middle (de Casteljau).
    const double m1x = cdx / 2.0, m1y = cdy / 2.0;
    const double m2x = cdx + adx / 2.0, m2y = cdy + ady / 2.0;
    const double midX = (m1x + m2x) / 2.0, midY = (m1y + m2y) / 2.0;
    const int64_t c1x = std::llround(m1x), c1y = std::llround(m1y);
    const int64_t px = std::llround(midX), py = std::llround(midY);
    const int64_t c2x = std::llround(m2x), c2y = std::llround(m2y);
    curveTwips(c1x, c1y, px - c1x, py - c1y);
    curveTwips(c2x - px, c2y - py, cdx + adx - c2x, cdy + ady - c2y);
    return;
  }
  records_->push_back(TSWFCurvedEdgeRecord{static_cast<int32_t>(cdx), static_cast<int32_t>(cdy),
                                           static_cast<int32_t>(adx), static_cast<int32_t>(ady)});
  CurrentX = static_cast<int32_t>(CurrentX + cdx + adx);
  CurrentY = static_cast<int32_t>(CurrentY + cdy + ady);
}

void TFlashEdges::LineTo(int32_t x, int32_t y) {
  lineTwips(int64_t(x) * Factor() - CurrentX, int64_t(y) * Factor() - CurrentY);
}

void TFlashEdges::LineDelta(int32_t dx, int32_t dy) { lineTwips(int64_t(dx) * Factor(), int64_t(dy) * Factor()); }

void TFlashEdges::CurveTo(int32_t controlX, int32_t controlY, int32_t anchorX, int32_t anchorY) {
  const int64_t cx = int64_t(controlX) * Factor(), cy = int64_t(controlY) * Factor();
  const int64_t ax = int64_t(anchorX) * Factor(), ay = int64_t(anchorY) * Factor();
  // An anchor on the pen drops the whole curve, whatever its control point.
  if (ax == CurrentX && ay == CurrentY) return;
  curveTwips(cx - CurrentX, cy - CurrentY, ax - cx, ay - cy);
}

void TFlashEdges::CurveDelta(int32_t controlDX, int32_t controlDY, int32_t anchorDX, int32_t anchorDY) {
  const int f = Factor();
  curveTwips(int64_t(controlDX) * f, int64_t(controlDY) * f, int64_t(anchorDX) * f, int64_t(anchorDY) * f);
}

void TFlashEdges::CubicTo(TPoint p1, TPoint p2, TPoint p3, int parts) {
  const int f = Factor();
  const TPoint p[4] = {{CurrentX, CurrentY}, {p1.X * f, p1.Y * f}, {p2.X * f, p2.Y * f}, {p3.X * f, p3.Y * f}};
  const int n = std::max(parts, 1);
  // Each of the `parts` equal parameter ranges (at least one) is fitted on its own.
  for (int i = 0; i < n; ++i) cubicPart(p, double(i) / n, double(i + 1) / n, 0);
}

// Fits one quadratic to the cubic between ta and tb, with its control where the end tangents meet
// (solved with cross products). The fit is kept when that point is finite and no farther from
// either end than the chord. Otherwise, or with parallel tangents, the range is halved. Past depth
// 10 a straight line is written, so one range gives at most 2048 pieces.
void TFlashEdges::cubicPart(const TPoint (&p)[4], double ta, double tb, int depth) {
  const auto at = [&](double t) {
    return TPoint{round32(CubicBezierValue(p[0].X, p[1].X, p[2].X, p[3].X, t)),
                  round32(CubicBezierValue(p[0].Y, p[1].Y, p[2].Y, p[3].Y, t))};
  };
  const auto tangent = [&](double t, double& dx, double& dy) {
    const double u = 1 - t;
    dx = 3 * u * u * (p[1].X - p[0].X) + 6 * u * t * (p[2].X - p[1].X) + 3 * t * t * (p[3].X - p[2].X);
    dy = 3 * u * u * (p[1].Y - p[0].Y) + 6 * u * t * (p[2].Y - p[1].Y) + 3 * t * t * (p[3].Y - p[2].Y);
  };
  const TPoint a = at(ta), c = at(tb);
  if (depth > 10) {
    lineTwips(int64_t(c.X) - CurrentX, int64_t(c.Y) - CurrentY);
    return;
  }
  double ax, ay, cx, cy;
  tangent(ta, ax, ay);
  tangent(tb, cx, cy);
  const double cross = ax * cy - ay * cx;
  if (std::abs(cross) > 1e-9) {
    const double u = ((c.X - a.X) * cy - (c.Y - a.Y) * cx) / cross;
    const double qx = a.X + u * ax, qy = a.Y + u * ay;
    const auto length = [](double dx, double dy) { return std::llround(std::hypot(dx, dy)); };
    const auto chord = length(c.X - a.X, c.Y - a.Y);
    if (std::isfinite(qx) && std::isfinite(qy) && chord >= length(qx - a.X, qy - a.Y) &&
        chord >= length(qx - c.X, qy - c.Y)) {
      const int64_t qxi = std::llround(qx), qyi = std::llround(qy);
      // Pieces start from the pen rather than from a, so they join after rounding; a piece whose
      // rounded end is the pen is skipped.
      if (c.X != CurrentX || c.Y != CurrentY) curveTwips(qxi - CurrentX, qyi - CurrentY, c.X - qxi, c.Y - qyi);
      return;
    }
  }
  const double mid = (ta + tb) / 2;
  cubicPart(p, ta, mid, depth + 1);
  cubicPart(p, mid, tb, depth + 1);
}

// Points follow the PolyBezier layout of a start, then triples of control, control, end; a start
// of {-1, -1} takes points[0]. highIndex caps the last index used. One or two leftover points
// become lines: six points with no start give one cubic through points 1 to 3, then lines to 4 and
// 5.
void TFlashEdges::MakePolyBezier(const std::vector<TPoint>& points, int highIndex, TPoint start) {
  const int last = std::min<int>(highIndex, static_cast<int>(points.size()) - 1);
  int i = 0;
  TPoint from = start;
  if (start == TPoint{-1, -1}) {
    if (last < 0) return;
    from = points[0];
    i = 1;
  }
  // Moves only when the pen is not already at the start, so a joined poly-Bézier continues the
  // current outline.
  if (int64_t(from.X) * Factor() != CurrentX || int64_t(from.Y) * Factor() != CurrentY) MoveTo(from.X, from.Y);
  for (; i + 2 <= last; i += 3) CubicTo(points[i], points[i + 1], points[i + 2], 4);
  for (; i <= last; ++i) LineTo(points[i].X, points[i].Y);
}

void TFlashEdges::CloseShape() { lineTwips(int64_t(StartX) - CurrentX, int64_t(StartY) - CurrentY); }

void TFlashEdges::EndEdges() { records_->push_back(TSWFEndShapeRecord{}); }

// Drawn from the pen: right, down, left, up, ending where it began.
void TFlashEdges::MakeRectangle(int32_t w, int32_t h) {
  const int64_t tw = int64_t(w) * Factor(), th = int64_t(h) * Factor();
  lineTwips(tw, 0);
  lineTwips(0, th);
  lineTwips(-tw, 0);
  lineTwips(0, -th);
}

void TFlashEdges::MakeDiamond(int32_t w, int32_t h) {
  // The pen is the top corner. Halving rounds toward zero, so width 5 at factor 1 draws a diamond
  // 4 wide.
  const int64_t hw = int64_t(w) * Factor() / 2, hh = int64_t(h) * Factor() / 2;
  lineTwips(hw, hh);
  lineTwips(-hw, hh);
  lineTwips(-hw, -hh);
  lineTwips(hw, -hh);
}

// Eight quadratic segments from the middle of the right side, with deltas scaled from the box by
// the signs in kEllipseSigns. With sides, runs go down, left, up and right before segments 0, 2, 4
// and 6, making a rounded rectangle. In a 1000 × 1000 box, segment 0 has control (0, 207) and
// anchor (-146, 146).
void TFlashEdges::ellipseCorners(int32_t w, int32_t h, bool withSides, int32_t sideW, int32_t sideH) {
  for (int i = 0; i < 8; ++i) {
    if (withSides) {
      if (i == 0) lineTwips(0, sideH);
      if (i == 2) lineTwips(-int64_t(sideW), 0);
      if (i == 4) lineTwips(0, -int64_t(sideH));
      if (i == 6) lineTwips(sideW, 0);
    }
    const double c = i % 2 == 0 ? 0.207 : 0.1465;
    const double a = i % 2 == 0 ? 0.1465 : 0.207;
    const int* s = kEllipseSigns[i];
    curveTwips(trunc32(double(w) * s[0] * c), trunc32(double(h) * s[1] * c), trunc32(double(w) * s[2] * a),
               trunc32(double(h) * s[3] * a));
  }
}

void TFlashEdges::MakeEllipse(int32_t w, int32_t h) {
  const int32_t tw = w * Factor(), th = h * Factor();
  // The pen is the top-left corner of the box, and the outline starts at the middle of its right
  // side.
  moveTwips(CurrentX + tw, CurrentY + th / 2);
  ellipseCorners(tw, th, false, 0, 0);
}

void TFlashEdges::MakeRoundRect(int32_t w, int32_t h, int32_t rx, int32_t ry) {
  const int32_t f = Factor();
  const int32_t tw = w * f, th = h * f;
  // Radii larger than half the sides would make the sides run backwards.
  const int32_t trx = std::clamp(std::abs(rx) * f, 0, std::abs(tw) / 2);
  const int32_t try_ = std::clamp(std::abs(ry) * f, 0, std::abs(th) / 2);
  // The pen is the top-left corner, and the outline starts on the right side one radius below the
  // top. At factor 1, w = 100 and rx = 80 clamp the radius to 50, leaving horizontal sides of
  // length 0.
  moveTwips(CurrentX + tw, CurrentY + try_);
  ellipseCorners(2 * trx, 2 * try_, true, tw - 2 * trx, th - 2 * try_);
}

TFlashEdges::ArcStep TFlashEdges::arcSteps(int32_t cx, int32_t cy, int32_t rx, int32_t ry, double startAngle,
                                           double endAngle, bool clockwise) {
  // Non-finite angles give a zero sweep at angle 0. An end before the start wraps by 360 degrees,
  // and a sweep is capped at one full turn.
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) startAngle = endAngle = 0;
  if (endAngle < startAngle) endAngle += 360;
  const double sweep = std::min(endAngle - startAngle, 360.0);
  // Pieces of at most 45 degrees; the tolerance keeps a sweep that is a multiple of 45 up to
  // floating-point error from gaining a piece.
  const int n = std::max(1, static_cast<int>(std::ceil(sweep / 45 - 1e-9)));
  const double s = sweep / n;
  const double d = clockwise ? 1 : -1;
  ArcStep step;
  for (int k = 0; k <= n; ++k) {
    const double t = radians(d * (startAngle + k * s));
    step.points.push_back({cx + trunc32(rx * std::cos(t)), cy + trunc32(ry * std::sin(t))});
    if (k == 0) continue;
    const double tc = radians(d * (startAngle + k * s) - d * s / 2);
    // Controls lie on the middle angle at radius / cos(s / 2), where a circle's tangents at both
    // piece ends meet: about 1.082 times the radius for s = 45.
    const double half = std::cos(radians(s / 2));
    step.controls.push_back({cx + trunc32(std::cos(tc) * rx / half), cy + trunc32(std::sin(tc) * ry / half)});
  }
  return step;
}

void TFlashEdges::MakePie(int32_t rx, int32_t ry, double startAngle, double endAngle, bool clockwise) {
  // The pen is the centre: a line out to the arc start, the arc, then a line back to the centre.
  const int32_t cx = CurrentX, cy = CurrentY;
  const ArcStep step = arcSteps(cx, cy, rx * Factor(), ry * Factor(), startAngle, endAngle, clockwise);
  lineTwips(int64_t(step.points[0].X) - CurrentX, int64_t(step.points[0].Y) - CurrentY);
  for (size_t k = 1; k < step.points.size(); ++k) {
    const TPoint c = step.controls[k - 1], p = step.points[k];
    curveTwips(int64_t(c.X) - CurrentX, int64_t(c.Y) - CurrentY, int64_t(p.X) - c.X, int64_t(p.Y) - c.Y);
  }
  lineTwips(int64_t(cx) - CurrentX, int64_t(cy) - CurrentY);
}

void TFlashEdges::MakeCirclePie(int32_t r, double startAngle, double endAngle) {
  MakePie(r, r, startAngle, endAngle, true);
}

void TFlashEdges::MakeArc(int32_t x, int32_t y, int32_t rx, int32_t ry, double startAngle, double endAngle,
                          bool close, bool clockwise) {
  const int f = Factor();
  const ArcStep step = arcSteps(x * f, y * f, rx * f, ry * f, startAngle, endAngle, clockwise);
  // Starts a new outline at the first arc point; close joins the end back to it with a chord.
  moveTwips(step.points[0].X, step.points[0].Y);
  for (size_t k = 1; k < step.points.size(); ++k) {
    const TPoint c = step.controls[k - 1], p = step.points[k];
    curveTwips(int64_t(c.X) - CurrentX, int64_t(c.Y) - CurrentY, int64_t(p.X) - c.X, int64_t(p.Y) - c.Y);
  }
  if (close) lineTwips(int64_t(step.points[0].X) - CurrentX, int64_t(step.points[0].Y) - CurrentY);
}

// Mirrors every move and delta about the axes through the origin, with the pen and outline start,
// so drawing continues consistently after the flip.
void TFlashEdges::Flip(bool horizontal, bool vertical) {
  const int sx = horizontal ? -1 : 1, sy = vertical ? -1 : 1;
  for (auto& record : *records_) {
    std::visit(Overloaded{[&](TSWFStraightEdgeRecord& e) {
                            e.DeltaX *= sx;
                            e.DeltaY *= sy;
                          },
                          [&](TSWFCurvedEdgeRecord& e) {
                            e.ControlDeltaX *= sx;
                            e.AnchorDeltaX *= sx;
                            e.ControlDeltaY *= sy;
                            e.AnchorDeltaY *= sy;
                          },
                          [&](TSWFStyleChangeRecord& r) {
                            r.MoveX *= sx;
                            r.MoveY *= sy;
                          },
                          [](TSWFEndShapeRecord&) {}},
               record);
  }
  CurrentX *= sx;
  StartX *= sx;
  CurrentY *= sy;
  StartY *= sy;
}

// Copies records and positions only; this builder keeps its own list and unit factor.
void TFlashEdges::CopyFrom(const TFlashEdges& other) {
  if (&other == this) return;
  *records_ = *other.records_;
  CurrentX = other.CurrentX;
  CurrentY = other.CurrentY;
  StartX = other.StartX;
  StartY = other.StartY;
}

// Walks the records with a 64-bit pen from (0, 0), taking in move targets, edge ends and curve
// control points, so the bounds can be wider than a curve. An edge before any move also takes in
// the origin. An empty list gives zeros, and values are clamped to 32 bits as min x, max x, min y,
// max y.
TSWFRect TFlashEdges::GetBounds() const {
  int64_t x = 0, y = 0;
  bool any = false;
  int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
  const auto include = [&](int64_t px, int64_t py) {
    if (!any) {
      minX = maxX = px;
      minY = maxY = py;
      any = true;
    }
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  };
  for (const auto& record : *records_) {
    std::visit(Overloaded{[&](const TSWFStyleChangeRecord& r) {
                            if (!r.StateMoveTo) return;
                            x = r.MoveX;
                            y = r.MoveY;
                            include(x, y);
                          },
                          [&](const TSWFStraightEdgeRecord& e) {
                            if (!any) include(x, y);
                            x += e.DeltaX;
                            y += e.DeltaY;
                            include(x, y);
                          },
                          [&](const TSWFCurvedEdgeRecord& e) {
                            if (!any) include(x, y);
                            include(x + e.ControlDeltaX, y + e.ControlDeltaY);
                            x += int64_t(e.ControlDeltaX) + e.AnchorDeltaX;
                            y += int64_t(e.ControlDeltaY) + e.AnchorDeltaY;
                            include(x, y);
                          },
                          [](const TSWFEndShapeRecord&) {}},
               record);
  }
  const auto clamp32 = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  return TSWFRect{clamp32(minX), clamp32(maxX), clamp32(minY), clamp32(maxY)};
}

} // namespace movelle::swf

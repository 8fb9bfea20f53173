/*
 * Adds arrow heads at the open ends of a stroked path and shortens the line under them.
 * WithArrowHeads turns arcs into curves and splits the elements into figures at each move. It then
 * finds the start of the first figure and the end of the last, with the unit direction pointing
 * out of the line. For each end, addHead builds the head with its tip at the origin along +x, maps
 * it onto that end, and returns a cut distance that cutBack applies to the line's elements. The
 * path is then rebuilt from the edited elements.
 */
#include "pptfile/line_arrows.h"

#include "pptfile/geometry_outline.h"
#include "pptfile/line_format.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace movelle::pptfile {

namespace {

using Kind = swf::PathElement::Kind;

// Equal to 0.7 mm, about 1.98 points. A 0.75-point line therefore sizes its heads from 1.98, not
// 0.75.
constexpr double kThinnestBase = 70 * 72.0 / 2540; // 0.7 mm in points
// The stealth head's notch lies this share of its length behind the tip.
constexpr double kStealthNotch = 0.55;

// Size 0 gives 2, size 2 gives 5, and any other value (1 included) gives 3. For example, a medium
// head on a 0.75-point line is 1.98 × 3 ≈ 5.95 points wide and long.
double factorOf(uint32_t size) { return size == 0 ? 2.0 : size == 2 ? 5.0 : 3.0; }

swf::PointD plus(swf::PointD a, swf::PointD b) { return {a.x + b.x, a.y + b.y}; }
swf::PointD minus(swf::PointD a, swf::PointD b) { return {a.x - b.x, a.y - b.y}; }
swf::PointD times(swf::PointD a, double k) { return {a.x * k, a.y * k}; }
double lengthOf(swf::PointD a) { return std::hypot(a.x, a.y); }

// A line end: its point and the unit direction pointing out of the line.
struct LineEnd {
  swf::PointD Tip;
  swf::PointD Out;
};

// The first of the candidates that differs from `point`.
std::optional<swf::PointD> firstDistinct(const std::vector<swf::PointD>& candidates, swf::PointD point) {
  // Points within 1e-9 of the tip count as the tip, so a zero-length segment or a control point
  // lying on the tip is skipped.
  for (swf::PointD p : candidates)
    if (lengthOf(minus(p, point)) > 1e-9) return p;
  return std::nullopt;
}

// A cubic's end point is its third point; for a move or a line it is the only point.
swf::PointD endPointOf(const swf::PathElement& e) { return e.kind == Kind::CubicTo ? e.points[2] : e.points[0]; }

// Elements [first, last) of one figure: a move and the segments after it.
struct Figure {
  size_t First = 0, Last = 0;
};

std::vector<Figure> figuresOf(const std::vector<swf::PathElement>& elements) {
  std::vector<Figure> figures;
  for (size_t i = 0; i < elements.size(); ++i) {
    // Elements before the first move still form a figure of their own.
    if (elements[i].kind == Kind::MoveTo || figures.empty()) figures.push_back({i, i});
    figures.back().Last = i + 1;
  }
  return figures;
}

bool isOpen(const std::vector<swf::PathElement>& elements, const Figure& f) {
  // A lone move has no length, and any Close makes the figure closed, so neither gets a head.
  if (f.Last - f.First < 2) return false;
  for (size_t i = f.First; i < f.Last; ++i)
    if (elements[i].kind == Kind::Close) return false;
  return true;
}

std::optional<LineEnd> startOf(const std::vector<swf::PathElement>& elements, const Figure& f) {
  const swf::PointD tip = endPointOf(elements[f.First]);
  std::vector<swf::PointD> ahead;
  for (size_t i = f.First + 1; i < f.Last; ++i) {
    const swf::PathElement& e = elements[i];
    // For a cubic, the first control point gives the direction the line leaves the tip. When that
    // point coincides with the tip, the next point in order is tried.
    if (e.kind == Kind::CubicTo) ahead.insert(ahead.end(), {e.points[0], e.points[1], e.points[2]});
    else ahead.push_back(e.points[0]);
  }
  const auto next = firstDistinct(ahead, tip);
  if (!next) return std::nullopt;
  // firstDistinct guarantees a length above 1e-9, so this division cannot be by zero.
  const swf::PointD out = minus(tip, *next);
  return LineEnd{tip, times(out, 1 / lengthOf(out))};
}

std::optional<LineEnd> endOf(const std::vector<swf::PathElement>& elements, const Figure& f) {
  const swf::PointD tip = endPointOf(elements[f.Last - 1]);
  std::vector<swf::PointD> behind;
  // Walks backwards with the unsigned countdown idiom. Points are collected nearest the tip first:
  // the last cubic's second and then first control point, then the previous element's end point,
  // and so on.
  for (size_t i = f.Last; i-- > f.First;) {
    const swf::PathElement& e = elements[i];
    if (i != f.Last - 1) behind.push_back(endPointOf(e));
    if (e.kind == Kind::CubicTo) behind.insert(behind.end(), {e.points[1], e.points[0]});
  }
  const auto previous = firstDistinct(behind, tip);
  if (!previous) return std::nullopt;
  const swf::PointD out = minus(tip, *previous);
  return LineEnd{tip, times(out, 1 / lengthOf(out))};
}

// Moves the figure's first or last point (and the control point next to it) back along the line
// by `distance`, never past the other end of that segment.
void cutBack(std::vector<swf::PathElement>& elements, const Figure& f, bool atStart, const LineEnd& end, double distance) {
  if (distance <= 0) return;
  const size_t index = atStart ? f.First : f.Last - 1;
  const size_t neighbour = atStart ? f.First + 1 : f.Last - 2;
  // The cut is capped at 90% of the adjacent segment's length. For example, a cut of 3 on a
  // segment 2 long becomes 1.8, so the end never crosses the segment's other point.
  distance = std::min(distance, 0.9 * lengthOf(minus(end.Tip, endPointOf(elements[neighbour]))));
  const swf::PointD shift = times(end.Out, -distance);
  swf::PathElement& e = elements[index];
  // A cubic's second control point moves with its end, which keeps the curve's direction at the
  // tip.
  if (e.kind == Kind::CubicTo) {
    e.points[1] = plus(e.points[1], shift);
    e.points[2] = plus(e.points[2], shift);
  } else {
    e.points[0] = plus(e.points[0], shift);
  }
  // At the start, the moved point is the figure's move. A following cubic's first control point
  // moves with it for the same reason.
  if (atStart && elements[neighbour].kind == Kind::CubicTo)
    elements[neighbour].points[0] = plus(elements[neighbour].points[0], shift);
}

// Adds the head at one end; returns how far the line is cut back under it. The head is drawn
// with its tip at the origin pointing along +x, then turned and moved onto the line's end.
double addHead(TArrowedPath& out, const LineEnd& end, const TArrowHead& head, double lineWidth) {
  const double base = std::max(lineWidth, kThinnestBase);
  const double width = base * factorOf(head.Width), length = base * factorOf(head.Length);
  // This matrix maps +x onto Out and the origin onto Tip, so each shape below is drawn pointing
  // along +x.
  const swf::Matrix2D onTheEnd{end.Out.x, end.Out.y, -end.Out.y, end.Out.x, end.Tip.x, end.Tip.y};
  swf::DrawPath shape;
  double cut = 0;
  switch (head.Style) {
  case 0: return 0;
  case 1:
    shape.addPolygon({{0, 0}, {-length, width / 2}, {-length, -width / 2}});
    // Cutting half the head's length hides the line's flat end inside the triangle. For example, a
    // length of 5.95 gives a cut of about 2.98.
    cut = length / 2;
    break;
  case 2:
    shape.addPolygon({{0, 0}, {-length, width / 2}, {-kStealthNotch * length, 0}, {-length, -width / 2}});
    // The line stops at the notch, which lies inside the head's outline.
    cut = kStealthNotch * length;
    break;
  // The diamond and the oval are centred on the tip and leave the line uncut.
  case 3: shape.addPolygon({{length / 2, 0}, {0, width / 2}, {-length / 2, 0}, {0, -width / 2}}); break;
  case 4: shape.addEllipse({-length / 2, -width / 2, length / 2, width / 2}); break;
  // Style 5 and any higher style give an open head stroked with the line's pen. The line is cut by
  // half its width so that its flat end stays behind the tip.
  default: {
    swf::DrawPath open;
    open.moveTo({-length, width / 2});
    open.lineTo({0, 0});
    open.lineTo({-length, -width / 2});
    out.StrokedHeads.append(open.transformed(onTheEnd));
    return lineWidth / 2;
  }
  }
  out.FilledHeads.append(shape.transformed(onTheEnd));
  return cut;
}

} // namespace

TArrowHead StartArrowHead(const TLineFormat& line) {
  return {line.StartArrow, line.StartArrowWidth, line.StartArrowLength};
}

TArrowHead EndArrowHead(const TLineFormat& line) { return {line.EndArrow, line.EndArrowWidth, line.EndArrowLength}; }

TArrowedPath WithArrowHeads(const swf::DrawPath& path, TArrowHead start, TArrowHead end, double lineWidth) {
  TArrowedPath result;
  // With no heads the path is returned as it is, arcs included.
  if (start.Style == 0 && end.Style == 0) {
    result.Line = path;
    return result;
  }
  // Transforming by a default-constructed matrix gives elements whose arcs are cubic curves, which
  // the ArcTo case below relies on.
  const swf::DrawPath curves = path.transformed({});
  std::vector<swf::PathElement> elements = curves.elements();
  const std::vector<Figure> figures = figuresOf(elements);
  // Both ends are read before either is cut back.
  std::optional<LineEnd> startEnd, endEnd;
  // For a single-figure path, both checks look at the same figure.
  if (!figures.empty() && start.Style != 0 && isOpen(elements, figures.front())) startEnd = startOf(elements, figures.front());
  if (!figures.empty() && end.Style != 0 && isOpen(elements, figures.back())) endEnd = endOf(elements, figures.back());
  if (startEnd) cutBack(elements, figures.front(), true, *startEnd, addHead(result, *startEnd, start, lineWidth));
  if (endEnd) cutBack(elements, figures.back(), false, *endEnd, addHead(result, *endEnd, end, lineWidth));
  for (const swf::PathElement& e : elements) {
    switch (e.kind) {
    case Kind::MoveTo: result.Line.moveTo(e.points[0]); break;
    case Kind::LineTo: result.Line.lineTo(e.points[0]); break;
    case Kind::CubicTo: result.Line.cubicTo(e.points[0], e.points[1], e.points[2]); break;
    case Kind::Close: result.Line.close(); break;
    case Kind::ArcTo: break; // arcs were made curves above
    }
  }
  return result;
}

std::vector<TArrowedPath> StrokesWithArrowHeads(const TShapeOutline& outline, const TLineFormat* line) {
  std::vector<const swf::DrawPath*> stroked;
  for (const TGeometrySubPath& part : outline.SubPaths)
    if (part.Stroke) stroked.push_back(&part.Path);
  std::vector<TArrowedPath> strokes;
  // Only the first stroked sub-path gets the start head and only the last gets the end head. A
  // single sub-path gets both, and the ones in between get none.
  for (size_t i = 0; i < stroked.size(); ++i) {
    if (!line) {
      // Without a line format, a sub-path has empty heads and an uncut line.
      strokes.push_back({*stroked[i], {}, {}});
      continue;
    }
    strokes.push_back(WithArrowHeads(*stroked[i], i == 0 ? StartArrowHead(*line) : TArrowHead{},
                                     i + 1 == stroked.size() ? EndArrowHead(*line) : TArrowHead{}, line->Width));
  }
  return strokes;
}

} // namespace movelle::pptfile

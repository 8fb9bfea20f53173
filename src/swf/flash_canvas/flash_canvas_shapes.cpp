/*
 * Converts device-space drawing into shape records in twips. writePathFigures splits a path into
 * figures, decides from their directions and nesting which side of each outline is filled, and
 * writes moves, lines and cubic curves into the shape's edges. The pen helpers turn a pen into a
 * device width, a dash pattern in pixels and a line style. Every coordinate goes through the same
 * clamping to stay within a fixed twips range.
 */
#include "swf/flash_canvas/flash_canvas_shapes.h"

#include <algorithm>
#include <cmath>

namespace movelle::swf {
namespace {

// Far beyond any stage; keeps damaged coordinates from overflowing edge arithmetic.
constexpr double kMaxTwips = 1 << 26;
// Each quadratic piece of a cubic curve spans at most this many twips of control polygon.
constexpr double kTwipsPerCurvePiece = 600;
// Upper bound on the quadratic pieces of one cubic, however long its control polygon.
constexpr int kMaxCurvePieces = 16;

TPoint twipsOf(PointD p) { return {deviceToTwips(p.x), deviceToTwips(p.y)}; }

// One figure of a path: its elements and its outline flattened for inside tests.
struct Figure {
  std::vector<PathElement> elements;
  std::vector<PointD> polygon;
};

// Each MoveTo starts a new figure, and so does the first element when the path does not begin with
// a move. A Close with nothing before it is dropped. The polygon takes each move and line end
// point and all three cubic points, so control points shape the outline used for inside tests.
// Figures with fewer than two polygon points are removed.
std::vector<Figure> splitFigures(const DrawPath& path) {
  std::vector<Figure> figures;
  for (const PathElement& e : path.elements()) {
    if (e.kind == PathElement::Kind::MoveTo || figures.empty()) figures.emplace_back();
    Figure& f = figures.back();
    if (e.kind == PathElement::Kind::Close && f.elements.empty()) continue;
    f.elements.push_back(e);
    if (e.kind == PathElement::Kind::MoveTo || e.kind == PathElement::Kind::LineTo) f.polygon.push_back(e.points[0]);
    if (e.kind == PathElement::Kind::CubicTo) f.polygon.insert(f.polygon.end(), {e.points[0], e.points[1], e.points[2]});
  }
  std::erase_if(figures, [](const Figure& f) { return f.polygon.size() < 2; });
  return figures;
}

// Twice the signed area; positive for figures that run clockwise on the screen (y down).
double signedArea(const std::vector<PointD>& polygon) {
  // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, which is twice
  // its area, and it runs clockwise on a y-down screen.
  double sum = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const PointD a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

bool contains(const std::vector<PointD>& polygon, PointD p) {
  // Counts crossings of a ray running to the right of `p`. Horizontal edges fail the y test, so
  // the division never sees a zero height.
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const PointD a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// A point just inside the figure near its first vertex, to tell how deeply it is nested.
PointD probePoint(const std::vector<PointD>& polygon) {
  double x = 0, y = 0;
  for (const PointD& p : polygon) x += p.x, y += p.y;
  const PointD centre{x / double(polygon.size()), y / double(polygon.size())};
  const PointD first = polygon.front();
  // Moves 0.1% of the way from the first vertex toward the vertex average: first (0,0) and average
  // (100,50) give (0.1, 0.05).
  return {first.x + (centre.x - first.x) * 1e-3, first.y + (centre.y - first.y) * 1e-3};
}

int curvePieces(TPoint a, TPoint b, TPoint c, TPoint d) {
  const auto len = [](TPoint p, TPoint q) { return std::hypot(double(q.X) - p.X, double(q.Y) - p.Y); };
  const double length = len(a, b) + len(b, c) + len(c, d);
  // A control polygon 1500 twips long gives ceil(2.5) = 3 pieces. Zero length still gives one
  // piece.
  return std::clamp(int(std::ceil(length / kTwipsPerCurvePiece)), 1, kMaxCurvePieces);
}

} // namespace

// 12.34 device pixels become 246.8 twips, rounded to 247. NaN and infinities become 0.
int32_t deviceToTwips(double devicePixels) {
  const double twips = devicePixels * 20;
  if (!std::isfinite(twips)) return 0;
  return static_cast<int32_t>(std::lround(std::clamp(twips, -kMaxTwips, kMaxTwips)));
}

TSWFMatrix swfMatrixOf(const Matrix2D& m) {
  TSWFMatrix out;
  // Scale and skew are set only when they differ from the identity.
  if (m.m11 != 1 || m.m22 != 1) out.SetScale(float(m.m11), float(m.m22));
  if (m.m12 != 0 || m.m21 != 0) out.SetSkew(float(m.m21), float(m.m12));
  const auto clampTwips = [](double v) {
    return std::isfinite(v) ? int32_t(std::lround(std::clamp(v, -kMaxTwips, kMaxTwips))) : 0;
  };
  // The translation is already in twips, so it is only clamped and rounded, not multiplied by 20.
  out.SetTranslate(clampTwips(m.dx), clampTwips(m.dy));
  return out;
}

void writePathFigures(TFlashShape& shape, const DrawPath& devicePath, uint16_t fillIndex, uint16_t lineIndex,
                      FillRule rule) {
  TFlashEdges& edges = shape.Edges();
  const std::vector<Figure> figures = splitFigures(devicePath);
  std::vector<int> directions; // +1 clockwise on the screen, -1 counter-clockwise
  // A figure with zero area counts as clockwise.
  for (const Figure& f : figures) directions.push_back(signedArea(f.polygon) >= 0 ? 1 : -1);
  const auto filled = [rule](int winding) { return rule == FillRule::EvenOdd ? winding % 2 != 0 : winding != 0; };
  for (size_t i = 0; i < figures.size(); ++i) {
    const Figure& figure = figures[i];
    const TPoint start = twipsOf(figure.polygon.front());
    edges.MoveTo(start.X, start.Y);
    // Depends on MoveTo having appended a style change record; std::get throws if the last record
    // is of another kind.
    auto& style = std::get<TSWFStyleChangeRecord>(edges.Records().back());
    style.SetLineStyle(lineIndex);
    uint16_t left = 0, right = 0;
    if (fillIndex != 0) {
      // Winding just outside the figure from the figures around it (even-odd counts them).
      int around = 0;
      const PointD probe = probePoint(figure.polygon);
      for (size_t j = 0; j < figures.size(); ++j)
        if (j != i && contains(figures[j].polygon, probe)) around += rule == FillRule::EvenOdd ? 1 : directions[j];
      const int inside = around + (rule == FillRule::EvenOdd ? 1 : directions[i]);
      // The inside lies on the right of a clockwise figure.
      const bool insideFilled = filled(inside), outsideFilled = filled(around);
      // For a counter-clockwise figure the inside is on the left, so the two sides swap; in the
      // example above the inner figure gets its fill only on the right.
      right = (directions[i] > 0 ? insideFilled : outsideFilled) ? fillIndex : 0;
      left = (directions[i] > 0 ? outsideFilled : insideFilled) ? fillIndex : 0;
    }
    style.SetFillStyle0(left);
    style.SetFillStyle1(right);
    for (const PathElement& e : figure.elements) {
      switch (e.kind) {
      // The figure's start was already moved to, so its own MoveTo adds nothing.
      case PathElement::Kind::MoveTo: break;
      case PathElement::Kind::LineTo: {
        const TPoint p = twipsOf(e.points[0]);
        edges.LineTo(p.X, p.Y);
        break;
      }
      case PathElement::Kind::CubicTo: {
        const TPoint c1 = twipsOf(e.points[0]), c2 = twipsOf(e.points[1]), end = twipsOf(e.points[2]);
        // The current pen position is the start point of the cubic, used to measure its control
        // polygon.
        edges.CubicTo(c1, c2, end, curvePieces({edges.CurrentX, edges.CurrentY}, c1, c2, end));
        break;
      }
      case PathElement::Kind::Close: edges.LineTo(start.X, start.Y); break;
      case PathElement::Kind::ArcTo: break; // device paths hold curves only
      }
    }
    // A filled figure always ends back at its start, whether or not the path closed it.
    if (fillIndex != 0) edges.LineTo(start.X, start.Y);
  }
  // Bounds are computed once, after every figure has been written.
  shape.CalcBounds();
}

double devicePenWidth(const Pen& pen, const Matrix2D& userToDevice) {
  // A non-cosmetic pen scales by the square root of the transform's area factor: scalings of 2 and
  // 8 give det 16 and factor 4, so a 1.5-unit pen draws 6 pixels wide.
  const double scale = pen.cosmetic ? 1.0 : std::sqrt(std::fabs(userToDevice.determinant()));
  const double width = pen.width * scale;
  return std::isfinite(width) ? std::clamp(width, 1.0, 3000.0) : 1.0;
}

std::vector<uint8_t> penDashPixels(const Pen& pen, double widthPixels) {
  // Pixel patterns for thin pens, multiples of the width for wide ones (as GDI draws them).
  const bool thin = widthPixels <= 1.5;
  std::vector<double> pattern;
  switch (pen.dash) {
  case DashStyle::Solid: break;
  case DashStyle::Dash: pattern = thin ? std::vector<double>{18, 6} : std::vector<double>{3, 1}; break;
  case DashStyle::Dot: pattern = thin ? std::vector<double>{3, 3} : std::vector<double>{1, 1}; break;
  case DashStyle::DashDot: pattern = thin ? std::vector<double>{9, 6, 3, 6} : std::vector<double>{3, 1, 1, 1}; break;
  case DashStyle::DashDotDot:
    pattern = thin ? std::vector<double>{9, 3, 3, 3, 3, 3} : std::vector<double>{3, 1, 1, 1, 1, 1};
    break;
  case DashStyle::Custom: pattern = pen.dashPattern; break;
  }
  // A custom pattern with an odd number of lengths gives no dashes, and the line is drawn solid.
  if (pattern.size() % 2 != 0) return {};
  // A wide Dash pen 4 pixels across turns {3, 1} into {12, 4}. Custom lengths are always multiples
  // of the width, even for thin pens.
  const double unit = thin && pen.dash != DashStyle::Custom ? 1.0 : widthPixels;
  std::vector<uint8_t> out;
  for (double length : pattern) {
    const double pixels = std::isfinite(length) ? length * unit : 1;
    // Each length is kept within 1 to 255 pixels; a non-finite length becomes a single pixel.
    out.push_back(uint8_t(std::clamp(std::lround(pixels), 1l, 255l)));
  }
  return out;
}

uint16_t applyPen(TFlashShape& shape, const Pen& pen, double widthPixels, Rgba colour) {
  shape.SetLineStyle(deviceToTwips(widthPixels), colour);
  // The index is read right after SetLineStyle, before any dash entries are written through
  // Dash().
  const uint16_t index = shape.LineStyleIndex;
  const std::vector<uint8_t> dashes = penDashPixels(pen, widthPixels);
  if (!dashes.empty()) {
    shape.Dash().SetCount(int(dashes.size()));
    for (size_t i = 0; i < dashes.size(); ++i) shape.Dash().SetItem(int(i), dashes[i]);
  }
  return index;
}

} // namespace movelle::swf

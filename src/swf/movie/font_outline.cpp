#include "swf/movie/font_outline.h"

#include <cmath>

namespace movelle::swf {

namespace {
// Halving a cubic this often leaves pieces far below any tolerance; the cap only bounds the work.
constexpr int kMaxCubicSplits = 10;
} // namespace

OutlinePoint OutlineBuilder::round(Point p) {
  return {static_cast<std::int32_t>(std::lrint(p.x)), static_cast<std::int32_t>(std::lrint(p.y))};
}

void OutlineBuilder::moveTo(double x, double y) { startContour(map(x, y)); }

void OutlineBuilder::startContour(Point at) {
  closeContour();
  current_ = at;
  outline_.contours.push_back({round(at), {}});
  open_ = true;
}

void OutlineBuilder::lineTo(double x, double y) { addLine(map(x, y)); }

void OutlineBuilder::quadTo(double cx, double cy, double x, double y) { addQuad(map(cx, cy), map(x, y)); }

void OutlineBuilder::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  addCubic(current_, map(c1x, c1y), map(c2x, c2y), map(x, y), 0);
}

void OutlineBuilder::addLine(Point to) {
  if (!open_) startContour(current_);
  auto& contour = outline_.contours.back();
  const OutlinePoint from = contour.segments.empty() ? contour.start : contour.segments.back().to;
  const OutlinePoint end = round(to);
  if (end != from) contour.segments.push_back({false, {}, end});
  current_ = to;
}

void OutlineBuilder::addQuad(Point control, Point to) {
  if (!open_) startContour(current_);
  auto& contour = outline_.contours.back();
  const OutlinePoint from = contour.segments.empty() ? contour.start : contour.segments.back().to;
  const OutlinePoint c = round(control), end = round(to);
  if (c == from || c == end) {
    if (end != from) contour.segments.push_back({false, {}, end}); // degenerate: a line
  } else {
    contour.segments.push_back({true, c, end});
  }
  current_ = to;
}

// One quadratic with control (3(P1 + P2) - (P0 + P3)) / 4 stays within sqrt(3)/36 · |P3 - 3P2 +
// 3P1 - P0| of the cubic; when that is too far the cubic is halved (de Casteljau) and each half
// approximated the same way.
void OutlineBuilder::addCubic(Point p0, Point p1, Point p2, Point p3, int depth) {
  const double dx = p3.x - 3 * p2.x + 3 * p1.x - p0.x;
  const double dy = p3.y - 3 * p2.y + 3 * p1.y - p0.y;
  const double error = std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
  if (error <= tolerance_ || depth >= kMaxCubicSplits) {
    addQuad({(3 * (p1.x + p2.x) - p0.x - p3.x) / 4, (3 * (p1.y + p2.y) - p0.y - p3.y) / 4}, p3);
    return;
  }
  auto mid = [](Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  const Point p01 = mid(p0, p1), p12 = mid(p1, p2), p23 = mid(p2, p3);
  const Point p012 = mid(p01, p12), p123 = mid(p12, p23);
  const Point middle = mid(p012, p123);
  addCubic(p0, p01, p012, middle, depth + 1);
  addCubic(middle, p123, p23, p3, depth + 1);
}

void OutlineBuilder::closeContour() {
  if (!open_) return;
  auto& contour = outline_.contours.back();
  if (!contour.segments.empty() && contour.segments.back().to != contour.start)
    contour.segments.push_back({false, {}, contour.start});
  if (contour.segments.empty()) outline_.contours.pop_back();
  open_ = false;
}

GlyphOutline OutlineBuilder::finish(std::int32_t advance) {
  closeContour();
  GlyphOutline result = std::move(outline_);
  result.advance = advance;
  outline_ = {};
  return result;
}

} // namespace movelle::swf

#include "swf/movie/font_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace movelle::swf {
namespace {

struct P {
  double x, y;
};

P cubicAt(const P (&c)[4], double t) {
  const double u = 1 - t;
  return {u * u * u * c[0].x + 3 * u * u * t * c[1].x + 3 * u * t * t * c[2].x + t * t * t * c[3].x,
          u * u * u * c[0].y + 3 * u * u * t * c[1].y + 3 * u * t * t * c[2].y + t * t * t * c[3].y};
}

// Points along a contour of lines and quadratic curves, close enough that the polyline through
// them stays within a small fraction of a unit of the curves.
std::vector<P> samples(const OutlineContour& contour) {
  std::vector<P> out{{double(contour.start.x), double(contour.start.y)}};
  OutlinePoint from = contour.start;
  for (const OutlineSegment& s : contour.segments) {
    const OutlinePoint c = s.curved ? s.control : from;
    for (int i = 1; i <= 64; ++i) {
      const double t = i / 64.0, u = 1 - t;
      out.push_back({u * u * from.x + 2 * u * t * c.x + t * t * s.to.x, u * u * from.y + 2 * u * t * c.y + t * t * s.to.y});
    }
    from = s.to;
  }
  return out;
}

// Distance from a point to the polyline through `points`.
double distanceTo(const std::vector<P>& points, P p) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const P a = points[i], b = points[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
  }
  return best;
}

TEST(OutlineBuilder, CubicCurvesBecomeQuadraticCurvesThatFollowThem) {
  struct Case {
    const char* name;
    P cubic[4];
    std::size_t minPieces, maxPieces;
  };
  const double k = 0.5522847498 * 1000; // quarter circle of radius 1000
  const Case cases[] = {
      {"a straight cubic needs one piece", {{0, 0}, {100, 0}, {200, 0}, {300, 0}}, 1, 1},
      {"a quadratic in cubic form needs one piece", {{0, 0}, {200, 400}, {400, 400}, {600, 0}}, 1, 1},
      {"quarter circle", {{1000, 0}, {1000, k}, {k, 1000}, {0, 1000}}, 2, 8},
      {"S curve", {{0, 0}, {900, 0}, {-300, 1000}, {600, 1000}}, 2, 32},
      {"loop", {{0, 0}, {1500, 1000}, {-500, 1000}, {1000, 0}}, 2, 64},
      {"cusp", {{0, 0}, {1000, 1000}, {0, 1000}, {1000, 0}}, 2, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutlineBuilder builder(1.0, 0.5);
    builder.moveTo(c.cubic[0].x, c.cubic[0].y);
    builder.cubicTo(c.cubic[1].x, c.cubic[1].y, c.cubic[2].x, c.cubic[2].y, c.cubic[3].x, c.cubic[3].y);
    const GlyphOutline outline = builder.finish(0);
    ASSERT_EQ(outline.contours.size(), 1u);
    const OutlineContour& contour = outline.contours[0];
    // The pieces, then the closing line back to the start.
    const bool closedByLine = c.cubic[3].x != c.cubic[0].x || c.cubic[3].y != c.cubic[0].y;
    const std::size_t pieceCount = contour.segments.size() - (closedByLine ? 1 : 0);
    EXPECT_GE(pieceCount, c.minPieces);
    EXPECT_LE(pieceCount, c.maxPieces);
    EXPECT_EQ(contour.segments.back().to, contour.start);
    const std::vector<P> approximation = samples(contour);
    std::vector<P> original;
    for (int i = 0; i <= 1000; ++i) {
      const P p = cubicAt(c.cubic, i / 1000.0);
      original.push_back({p.x, -p.y}); // y points down in outlines
    }
    // Half a unit of approximation plus rounding of the points to whole units, both ways round.
    for (std::size_t i = 0; i < original.size(); i += 5)
      ASSERT_LE(distanceTo(approximation, original[i]), 1.5) << "at " << original[i].x << "," << original[i].y;
    // The other way round, leaving out the closing line.
    OutlineContour open = contour;
    if (closedByLine) open.segments.pop_back();
    const std::vector<P> pieces = samples(open);
    for (std::size_t i = 0; i < pieces.size(); i += 5)
      ASSERT_LE(distanceTo(original, pieces[i]), 1.5) << "at " << pieces[i].x << "," << pieces[i].y;
  }
}

TEST(OutlineBuilder, ScalesFlipsRoundsAndClosesContours) {
  OutlineBuilder builder(0.5);
  builder.moveTo(0, 0);
  builder.lineTo(5, 0);      // 2.5 rounds to 2 (ties to even)
  builder.lineTo(5, 0);      // no length: dropped
  builder.quadTo(7, 4, 7, 7); // control 3.5,-2 rounds to 4,-2
  builder.quadTo(7, 7, 0, 7); // control on an end point: a line
  builder.moveTo(100, 100);   // a contour without segments vanishes
  builder.moveTo(10, 10);
  builder.lineTo(20, 10);
  builder.lineTo(10, 10);     // already closed: no extra segment
  const GlyphOutline outline = builder.finish(512);
  EXPECT_EQ(outline.advance, 512);
  ASSERT_EQ(outline.contours.size(), 2u);
  const OutlineContour& first = outline.contours[0];
  EXPECT_EQ(first.start, (OutlinePoint{0, 0}));
  const std::vector<OutlineSegment> expected{
      {false, {}, {2, 0}}, {true, {4, -2}, {4, -4}}, {false, {}, {0, -4}}, {false, {}, {0, 0}}};
  EXPECT_EQ(first.segments, expected);
  const OutlineContour& second = outline.contours[1];
  EXPECT_EQ(second.start, (OutlinePoint{5, -5}));
  EXPECT_EQ(second.segments, (std::vector<OutlineSegment>{{false, {}, {10, -5}}, {false, {}, {5, -5}}}));
}

} // namespace
} // namespace movelle::swf

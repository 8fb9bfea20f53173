// Custom geometry drawn as an outline: sub-paths with their fill and stroke rules, arcs,
// quadrants, formula-driven vertices, the coordinate space mapping, limo stretching and the
// text rectangle.
#include "pptfile/geometry_custom_path.h"
#include "geometry_test_support.h"

#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using test::closes;
using test::hasPoint;
using Kind = TNodeKind;

// Every expected point below is in this box. With the 100-unit space of square100, an x unit maps
// to one point and a y unit to two, so vertex (50,100) lands at (60,220).
const swf::RectD kBox{10, 20, 110, 220}; // 100 x 200 points

TCustomGeometry square100(std::vector<TVertex> vertices) {
  TCustomGeometry g;
  g.GeoRight = 100;
  g.GeoBottom = 100;
  g.Vertices = std::move(vertices);
  return g;
}

// With no segment words the outline falls back to the default nodes for three vertices (move,
// two-point line, close), so its one sub-path closes and is both filled and stroked.
TEST(CustomPath, ThreeVerticesWithoutSegmentsMakeAClosedFilledTriangle) {
  const TCustomGeometry g = square100({{0, 0}, {100, 0}, {50, 100}});
  const TShapeOutline outline = GeometryOutline(0, false, g, kBox);
  ASSERT_EQ(outline.SubPaths.size(), 1u);
  EXPECT_TRUE(closes(outline.SubPaths[0].Path));
  EXPECT_TRUE(outline.SubPaths[0].Fill);
  EXPECT_TRUE(outline.SubPaths[0].Stroke);
  EXPECT_TRUE(hasPoint(outline.SubPaths[0].Path, {60, 220}));
}

struct SubPathCase {
  const char* name;
  std::vector<uint16_t> segments;
  size_t subPaths;
  bool fill, stroke; // of the last sub-path
};

// Words read as in GeometryNodes.SegmentWords. With the vertices of FillAndStrokeRules, 0x0002
// stops at (100,100), away from the start, while 0x0003 reaches the fourth vertex (0,0), back at
// the start, and that alone fills. 0x0FFF asks for 4095 lines where three vertices remain. The
// second 0x4000 of the fresh-flags case drops the first sub-path's 0xAA00.
const SubPathCase kSubPathCases[] = {
    {"openAwayFromStartIsNotFilled", {0x4000, 0x0002, 0x8000}, 1, false, true},
    {"closeNodeFills", {0x4000, 0x0002, 0x6001, 0x8000}, 1, true, true},
    {"openEndingAtStartIsFilled", {0x4000, 0x0003, 0x8000}, 1, true, true},
    {"noFill", {0x4000, 0xAA00, 0x0002, 0x6001, 0x8000}, 1, false, true},
    {"noStroke", {0x4000, 0xAB00, 0x0002, 0x6001, 0x8000}, 1, true, false},
    {"moveStartsANewSubPathWithFreshFlags", {0x4000, 0xAA00, 0x0001, 0x4000, 0x0001, 0x6001}, 2, true, true},
    {"missingMoveToStartsAtTheFirstPoint", {0x0003, 0x6001, 0x8000}, 1, true, true},
    {"nodesBeyondTheVerticesStop", {0x4000, 0x0FFF, 0x6001}, 1, true, true},
    {"emptyAndUnknownWordsAreSkipped", {0x4000, 0xC000, 0x0002, 0xF123, 0x6001, 0x8000}, 1, true, true},
};

class CustomSubPaths : public ::testing::TestWithParam<SubPathCase> {};

TEST_P(CustomSubPaths, FillAndStrokeRules) {
  const SubPathCase& c = GetParam();
  // The fourth vertex repeats the first, so a sub-path that uses all four ends where it began.
  TCustomGeometry g = square100({{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  g.Segments = c.segments;
  const TShapeOutline outline = GeometryOutline(0, false, g, kBox);
  ASSERT_EQ(outline.SubPaths.size(), c.subPaths);
  EXPECT_EQ(outline.SubPaths.back().Fill, c.fill);
  EXPECT_EQ(outline.SubPaths.back().Stroke, c.stroke);
  EXPECT_FALSE(outline.SubPaths.back().Path.empty());
}

INSTANTIATE_TEST_SUITE_P(Nodes, CustomSubPaths, ::testing::ValuesIn(kSubPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomPath, CurvesArcsAndQuadrants) {
  TCustomGeometry g = square100({
      {0, 50}, {0, 0}, {100, 0}, {100, 50},            // move, curve
      {0, 0}, {100, 100}, {100, 50}, {50, 0},          // counter-clockwise arc to
      {0, 0}, {100, 100}, {100, 50}, {50, 0},          // clockwise arc
      {0, 100},                                        // quadrant, x first
  });
  // Vertices are consumed in order: one for the move, three for the curve, and four for each arc
  // (two corners of the ellipse's rectangle, then start and end point). The last vertex is for the
  // quadrant.
  g.Segments = {0x4000, 0x2001, 0xA304, 0xA604, 0xA701, 0x8000};
  const TShapeOutline outline = GeometryOutline(0, false, g, kBox);
  ASSERT_EQ(outline.SubPaths.size(), 1u);
  std::vector<swf::PathElement> arcs, cubics;
  for (const auto& e : outline.SubPaths[0].Path.elements()) {
    if (e.kind == swf::PathElement::Kind::ArcTo) arcs.push_back(e);
    if (e.kind == swf::PathElement::Kind::CubicTo) cubics.push_back(e);
  }
  // The ellipse is the square (0,0)-(100,100) mapped onto kBox. (100,50) is its rightmost point,
  // hence start angle 0, and reaching the top point (50,0) sweeps +90 one way or -270 the other.
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_NEAR(arcs[0].startAngle, 0, 1e-9);
  EXPECT_NEAR(arcs[0].sweepAngle, 90, 1e-9) << "from the right to the top, counter-clockwise";
  EXPECT_NEAR(arcs[1].sweepAngle, -270, 1e-9) << "the same points clockwise";
  EXPECT_EQ(arcs[0].ellipse, (swf::RectD{10, 20, 110, 220}));
  // The first cubic is the curve word, the second the quadrant. The quadrant starts from the
  // clockwise arc's end (50,0), at y 20, and ends at vertex (0,100), mapped to (10,220).
  ASSERT_EQ(cubics.size(), 2u);
  // The quadrant leaves its start along x: the first control point keeps the start's y.
  EXPECT_NEAR(cubics[1].points[0].y, 20, 1e-9);
  EXPECT_EQ(cubics[1].points[2], (swf::PointD{10, 220}));
}

TEST(CustomPath, AngleEllipseDrawsAWholeEllipse) {
  // The vertices are the centre (50,50), the radii (50,50) and the start and sweep angles. The
  // bounds then span the whole square and so all of kBox.
  TCustomGeometry g = square100({{50, 50}, {50, 50}, {0, 360 << 16}});
  g.Segments = {0xA203, 0x8000};
  const TShapeOutline outline = GeometryOutline(0, false, g, kBox);
  ASSERT_EQ(outline.SubPaths.size(), 1u);
  const swf::RectD bounds = test::outlineBounds(outline);
  EXPECT_NEAR(bounds.left, 10, 1e-6);
  EXPECT_NEAR(bounds.right, 110, 1e-6);
  EXPECT_NEAR(bounds.top, 20, 1e-6);
  EXPECT_NEAR(bounds.bottom, 220, 1e-6);
}

// The space 100..300 by 100..500 maps onto the 100 x 200 box at half scale: x' = 10 + (x - 100) /
// 2, y' = 20 + (y - 100) / 2. Adjust value 250 at y 300 gives (85,120). GeoBottom 500 gives y 220,
// and the text rectangle becomes (60,120)-(110,220).
TEST(CustomPath, VerticesThroughFormulasAndTheCoordinateSpace) {
  TCustomGeometry g;
  g.GeoLeft = 100;
  g.GeoTop = 100;
  g.GeoRight = 300;
  g.GeoBottom = 500;
  g.Adjusts[0] = 250;
  // Formula 0: the adjust value; formula 1: GeoBottom.
  g.Formulas = {{0x2000, 327, 0, 0}, {0x2000, 323, 0, 0}};
  // A coordinate with the top bit set names a formula by its low bits instead of holding a
  // literal.
  const int32_t formula0 = static_cast<int32_t>(0x80000000u), formula1 = static_cast<int32_t>(0x80000001u);
  g.Vertices = {{100, 100}, {formula0, 300}, {300, formula1}};
  g.TextRects = {{{200, 300, 300, 500}}};
  const TShapeOutline outline = GeometryOutline(0, false, g, kBox);
  ASSERT_EQ(outline.SubPaths.size(), 1u);
  EXPECT_TRUE(hasPoint(outline.SubPaths[0].Path, {10, 20}));
  EXPECT_TRUE(hasPoint(outline.SubPaths[0].Path, {85, 120}));
  EXPECT_TRUE(hasPoint(outline.SubPaths[0].Path, {110, 220}));
  EXPECT_EQ(outline.TextRect, (swf::RectD{60, 120, 110, 220}));
}

TEST(CustomPath, LimoStretchingOfFormulaValues) {
  // A box twice as wide as high: x values from formulas are stretched about the limo point.
  const swf::RectD wide{0, 0, 200, 100};
  TCustomGeometry g;
  g.LimoX = 10800;
  g.Formulas = {
      {0, 10800, 0, 0},      // the limo value: kept at the centre
      {0x2000, 322, 0, 0},   // GeoRight: kept at the right edge
      {0, 5400, 0, 0},       // left of the limo point: scaled towards the left edge
      {0, 16200, 0, 0},      // right of it: scaled towards the right edge
  };
  TShapeFormulas formulas(g);
  TCoordinateMapper mapper(g, formulas, wide);
  // The box is twice as wide as high, so r = 2. A value left of LimoX is divided by r (5400 gives
  // 2700). One right of it keeps its distance to 21600 divided by r (16200 gives 18900). GeoRight,
  // left at its default, reads 21600 and stays there.
  const double r = 2;
  EXPECT_DOUBLE_EQ(mapper.CoordValue(static_cast<int32_t>(0x80000000u), true), 10800);
  EXPECT_DOUBLE_EQ(mapper.CoordValue(static_cast<int32_t>(0x80000001u), true), 21600);
  EXPECT_DOUBLE_EQ(mapper.CoordValue(static_cast<int32_t>(0x80000002u), true), 5400 / r);
  EXPECT_DOUBLE_EQ(mapper.CoordValue(static_cast<int32_t>(0x80000003u), true), 21600 - (21600 - 16200) / r);
  EXPECT_DOUBLE_EQ(mapper.CoordValue(static_cast<int32_t>(0x80000002u), false), 5400) << "y is not stretched";
  EXPECT_DOUBLE_EQ(mapper.CoordValue(5400, true), 5400) << "literals are not stretched";
}

TEST(CustomPath, ALineJoinsTheCornersOfItsCoordinateSpace) {
  TCustomGeometry g;
  // A default geometry with the line flag set gives an unfilled path between the space's opposite
  // corners, mapped to kBox's corners.
  const TShapeOutline outline = GeometryOutline(0, true, g, kBox);
  ASSERT_EQ(outline.SubPaths.size(), 1u);
  EXPECT_FALSE(outline.SubPaths[0].Fill);
  EXPECT_TRUE(hasPoint(outline.SubPaths[0].Path, {10, 20}));
  EXPECT_TRUE(hasPoint(outline.SubPaths[0].Path, {110, 220}));
}

TEST(CustomPath, NoGeometryAndNoPresetGiveTheBox) {
  for (uint16_t type : {0, 14, 300}) {
    const TShapeOutline outline = GeometryOutline(type, false, TCustomGeometry{}, kBox);
    ASSERT_EQ(outline.SubPaths.size(), 1u);
    EXPECT_EQ(outline.SubPaths[0].Path.controlBounds(), kBox);
    EXPECT_EQ(outline.TextRect, kBox);
  }
}

TEST(CustomPath, EmptyCoordinateSpaceMapsToTheCorner) {
  // With GeoRight and GeoBottom at 0 the space has no extent. Every vertex lands on the box's
  // top-left corner, giving zero-size bounds rather than non-finite ones.
  TCustomGeometry g = square100({{0, 0}, {100, 0}, {50, 100}});
  g.GeoRight = 0;
  g.GeoBottom = 0;
  const TShapeOutline outline = GeometryOutline(0, false, g, kBox);
  ASSERT_FALSE(outline.SubPaths.empty());
  EXPECT_EQ(outline.SubPaths[0].Path.controlBounds(), (swf::RectD{10, 20, 10, 20}));
}

} // namespace
} // namespace movelle::pptfile

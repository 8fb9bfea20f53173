// The shape builder: figures, splitting of long edges, degenerate curves, styles, bounds and
// dashed outlines, checked against the exact records and tags they must produce.
#include "swf/movie/flash_image.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"
#include "swf/format/tag_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>

namespace movelle::swf {
namespace {

using Records = std::vector<TSWFShapeRecord>;

// Wraps a pair of deltas as a straight edge record, so each expected list reads as a short
// sequence that is compared record by record with what the builder wrote.
TSWFShapeRecord line(int32_t dx, int32_t dy) { return TSWFStraightEdgeRecord{dx, dy}; }
TSWFShapeRecord curve(int32_t cx, int32_t cy, int32_t ax, int32_t ay) { return TSWFCurvedEdgeRecord{cx, cy, ax, ay}; }
// Builds a style change record that only moves the pen. Its coordinates are absolute, as the
// dashed-outline test shows when it places dashes with move(300, 0), move(600, 0) and so on.
TSWFShapeRecord move(int32_t x, int32_t y) {
  TSWFStyleChangeRecord r;
  r.SetMoveTo(x, y);
  return r;
}

// The records after the leading style change record the builder always starts with.
Records edgesOf(const TFlashShape& shape) {
  // Skips the first record; this needs at least one record, which the leading style change record
  // provides.
  const auto& all = shape.ShapeTag.Shape.Records;
  return Records(all.begin() + 1, all.end());
}

// Where the pen ends after the records, starting at (0, 0).
std::pair<int64_t, int64_t> penAfter(const Records& records) {
  // Moves set the pen absolutely, while edges add relative deltas. A curve adds both its control
  // and anchor deltas, so curve(100, 0, 0, 100) leaves the pen at (100, 100).
  int64_t x = 0, y = 0;
  for (const auto& r : records) {
    if (auto* s = std::get_if<TSWFStyleChangeRecord>(&r); s && s->StateMoveTo) x = s->MoveX, y = s->MoveY;
    if (auto* e = std::get_if<TSWFStraightEdgeRecord>(&r)) x += e->DeltaX, y += e->DeltaY;
    if (auto* c = std::get_if<TSWFCurvedEdgeRecord>(&r))
      x += c->ControlDeltaX + c->AnchorDeltaX, y += c->ControlDeltaY + c->AnchorDeltaY;
  }
  return {x, y};
}

struct PathCase {
  const char* name;
  std::function<void(TFlashEdges&)> draw; // in a pixel movie (20 twips per unit)
  Records expected;
};

class FlashShapePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(FlashShapePaths, GiveExactlyTheseRecords) {
  // The shape lives in a movie here, so drawing numbers are pixels: MakeRectangle(100, 50) comes
  // out as 2000 by 1000 twips.
  TFlashMovie movie(0, 0, 550, 400, 12, true);
  auto& shape = movie.AddIdentified(std::make_unique<TFlashShape>());
  GetParam().draw(shape.Edges());
  // Only the records after the leading style change are compared, so every expected list holds
  // edges alone.
  EXPECT_EQ(edgesOf(shape), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlashShapePaths,
    ::testing::Values(
        PathCase{"RectangleInPixels", [](TFlashEdges& e) { e.MakeRectangle(100, 50); },
                 {line(2000, 0), line(0, 1000), line(-2000, 0), line(0, -1000)}},
        PathCase{"LongLineSplitsEvenly",
                 [](TFlashEdges& e) {
                   // With Raw set, the numbers are written as twips without the factor of 20, so
                   // 100000 becomes 50000 + 50000 and not 2000000.
                   e.Raw = true;
                   e.LineTo(100000, 0);
                 },
                 {line(50000, 0), line(50000, 0)}},
        PathCase{"DiagonalLongLineSplitsOnBothAxes",
                 [](TFlashEdges& e) {
                   e.Raw = true;
                   // Both axes are cut into the same number of equal pieces, here four, so each
                   // piece keeps the line's direction: 70000 / 4 = 17500 and -200000 / 4 = -50000.
                   e.LineDelta(70000, -200000);
                 },
                 {line(17500, -50000), line(17500, -50000), line(17500, -50000), line(17500, -50000)}},
        PathCase{"ZeroLineWritesNothing", [](TFlashEdges& e) { e.LineDelta(0, 0); }, {}},
        PathCase{"CurveWithControlOnPenIsALine", [](TFlashEdges& e) { e.CurveTo(0, 0, 10, 5); }, {line(200, 100)}},
        PathCase{"CurveWithControlOnAnchorIsALine", [](TFlashEdges& e) { e.CurveTo(10, 5, 10, 5); }, {line(200, 100)}},
        PathCase{"FlatCurveIsOneHorizontalLine", [](TFlashEdges& e) { e.CurveTo(5, 0, 10, 0); }, {line(200, 0)}},
        PathCase{"CurveBackToPenWritesNothing", [](TFlashEdges& e) { e.CurveTo(5, 5, 0, 0); }, {}},
        PathCase{"RealCurve", [](TFlashEdges& e) { e.CurveTo(5, 0, 5, 5); }, {curve(100, 0, 0, 100)}},
        PathCase{"MoveToThePenOfAnEmptyPathWritesNothing", [](TFlashEdges& e) { e.MoveTo(0, 0); }, {}},
        PathCase{"MoveJoinsTheLeadingStyleRecord",
                 [](TFlashEdges& e) {
                   // The first move goes into the leading style record, so the edges start
                   // directly with the line, and the 2-pixel step from x 1 to 3 is 40 twips.
                   e.MoveTo(1, 2);
                   e.LineTo(3, 2);
                 },
                 {line(40, 0)}},
        PathCase{"QuarterPieIsTwoCurvesBetweenRadii",
                 [](TFlashEdges& e) {
                   e.Raw = true;
                   // The arc is split into two 45-degree curves. For radius 1000, each control
                   // point stands 1000·tan 22.5° ≈ 414 off the start, and each anchor step is
                   // 1000·(1 − cos 45°) ≈ 293 on one axis. Tracing the records from (1000, 0)
                   // gives (707, 707), then (0, 1000), then a line back to the centre.
                   e.MakeCirclePie(1000, 0, 90);
                 },
                 {line(1000, 0), curve(0, 414, -293, 293), curve(-293, 293, -414, 0), line(0, -1000)}},
        PathCase{"PieAcrossZeroSweepsTwentyDegreesInOneStep",
                 [](TFlashEdges& e) {
                   e.Raw = true;
                   // Going from 350 to 10 through zero sweeps 20 degrees and not 340, so the pie
                   // has one curve between its two radii.
                   e.MakePie(1000, 1000, 350, 10, true);
                 },
                 {line(984, -173), curve(31, 173, -31, 173), line(-984, -173)}},
        PathCase{"DiamondHalvesTowardZero",
                 [](TFlashEdges& e) {
                   e.Raw = true;
                   // Halving 101 and 51 gives 50 and 25, so the diamond's points lie half the size
                   // away from each other on both axes.
                   e.MakeDiamond(101, 51);
                 },
                 {line(50, 25), line(-50, 25), line(-50, -25), line(50, -25)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks both the builder's pen and a replay of the written records, so rounded curve pieces
// cannot leave a gap between a figure's end and its start.
TEST(FlashShape, ClosedFiguresEndWhereTheyStart) {
  struct Figure {
    const char* name;
    std::function<void(TFlashEdges&)> draw;
  };
  const Figure figures[] = {
      {"ellipse", [](TFlashEdges& e) { e.MakeEllipse(137, 71); }},
      {"round rectangle", [](TFlashEdges& e) { e.MakeRoundRect(200, 100, 17, 13); }},
      {"round rectangle with radii past the sides", [](TFlashEdges& e) { e.MakeRoundRect(40, 30, 50, 50); }},
      {"closed arc", [](TFlashEdges& e) { e.MakeArc(50, 50, 40, 30, 30, 300, true, false); }},
      {"full pie", [](TFlashEdges& e) { e.MakePie(40, 30, 0, 360, true); }},
  };
  for (const auto& figure : figures) {
    // Each figure gets a fresh movie and shape, so StartX/StartY refer only to that figure.
    TFlashMovie movie(0, 0, 550, 400, 12, true);
    auto& shape = movie.AddIdentified(std::make_unique<TFlashShape>());
    auto& edges = shape.Edges();
    figure.draw(edges);
    EXPECT_EQ(edges.CurrentX, edges.StartX) << figure.name;
    EXPECT_EQ(edges.CurrentY, edges.StartY) << figure.name;
    // The replay starts at (0, 0) and includes the leading style record, whose move, when present,
    // is absolute.
    EXPECT_EQ(penAfter(shape.ShapeTag.Shape.Records), (std::pair<int64_t, int64_t>(edges.CurrentX, edges.CurrentY)))
        << figure.name;
  }
}

// Without a movie, the shape's numbers are twips.
TEST(FlashShape, EllipseStaysInItsBoxAndTouchesAllFourSides) {
  TFlashShape shape;
  shape.Edges().MakeEllipse(2000, 1000);
  shape.CalcBounds();
  // Control points stand slightly outside the curve; the curve itself touches the box.
  EXPECT_LE(shape.Bounds.XMin, 0);
  EXPECT_GE(shape.Bounds.XMin, -100);
  EXPECT_GE(shape.Bounds.XMax, 2000);
  EXPECT_LE(shape.Bounds.XMax, 2100);
  // Replaying the records ends at (2000, 500), the middle of the box's right side, where the
  // ellipse starts and ends.
  EXPECT_EQ(penAfter(shape.ShapeTag.Shape.Records), (std::pair<int64_t, int64_t>(2000, 500)));
}

TEST(FlashShape, CubicCurveEndsOnItsEndPointWithQuadraticPieces) {
  TFlashShape shape;
  auto& edges = shape.Edges();
  // The curve must come out as quadratic curve records only, at least two of them, and still land
  // exactly on (1000, 0).
  edges.CubicTo({0, 1000}, {1000, 1000}, {1000, 0}, 0);
  const auto records = edgesOf(shape);
  EXPECT_EQ(penAfter(records), (std::pair<int64_t, int64_t>(1000, 0)));
  EXPECT_GE(records.size(), 2u);
  for (const auto& r : records) EXPECT_TRUE(std::holds_alternative<TSWFCurvedEdgeRecord>(r));
  // The curve's top lies at 750 twips (the cubic's midpoint).
  shape.CalcBounds();
  // For y, the cubic at t = 0.5 is (0 + 3·1000 + 3·1000 + 0) / 8 = 750. The tolerance allows for
  // quadratic control points standing above the curve.
  EXPECT_NEAR(shape.Bounds.YMax, 750, 40);
}

TEST(FlashShape, TagKindFollowsAlphaAndBoundsGrowByHalfTheLine) {
  // The expected tag code is 22 (DefineShape2) for opaque styles and 32 (DefineShape3) once any
  // colour has alpha. grow is half the line width, rounded down, so both 40 and 41 twips give 20.
  struct Case {
    const char* name;
    std::function<void(TFlashShape&)> style;
    uint16_t tagCode;
    int32_t grow;
  };
  const Case cases[] = {
      {"opaque fill", [](TFlashShape& s) { s.SetSolidColor(SWFRGBA(10, 20, 30)); }, 22, 0},
      {"fill with alpha 128", [](TFlashShape& s) { s.SetSolidColor(SWFRGBA(10, 20, 30, 128)); }, 32, 0},
      {"40-twip line", [](TFlashShape& s) { s.SetLineStyle(40, SWFRGBA(0, 0, 0)); }, 22, 20},
      {"line with alpha", [](TFlashShape& s) { s.SetLineStyle(41, SWFRGBA(0, 0, 0, 1)); }, 32, 20},
      {"gradient with alpha", [](TFlashShape& s) { s.SetLinearGradient(SWFRGBA(1, 2, 3), SWFRGBA(4, 5, 6, 0), 0); }, 32, 0},
  };
  for (const auto& c : cases) {
    TFlashShape shape; // no movie: twips
    // The given bounds are taken as they are; only half the line width is added on each side.
    shape.SetBounds(100, 200, 1100, 700);
    shape.Edges().MakeRectangle(1000, 500);
    c.style(shape);
    const TSWFDefineShape tag = shape.BuildTag();
    EXPECT_EQ(tag.TagCode, c.tagCode) << c.name;
    EXPECT_EQ(tag.ShapeBounds, (TSWFRect{100 - c.grow, 1100 + c.grow, 200 - c.grow, 700 + c.grow})) << c.name;
    // A shape built with DefineShape3 needs player version 3, one built with DefineShape2 needs
    // version 2.
    EXPECT_EQ(shape.MinVersion(), c.tagCode == 32 ? 3 : 2) << c.name;
    // What is built encodes and decodes to the same tag.
    const TSWFTag written(tag);
    const TagContext context;
    // The body is encoded, decoded and compared with the tag as built.
    EXPECT_EQ(DecodeTag(tag.TagCode, EncodeTagBody(written, context), true, context).AsVariant(), written.AsVariant())
        << c.name;
  }
}

TEST(FlashShape, StylesAreAddedOnceAndSelectedInTheFirstRecord) {
  TFlashShape shape;
  shape.Edges().MakeRectangle(10, 10);
  // Style indices start at 1; adding a style equal to an existing one returns that index and does
  // not grow the list.
  EXPECT_EQ(shape.AddFillStyle(TSWFFillStyle::Solid({1, 2, 3})), 1);
  EXPECT_EQ(shape.AddFillStyle(TSWFFillStyle::Solid({4, 5, 6})), 2);
  EXPECT_EQ(shape.AddFillStyle(TSWFFillStyle::Solid({1, 2, 3})), 1);
  EXPECT_EQ(shape.ShapeTag.Shape.FillStyles.size(), 2u);
  // Selecting fill 1 is written into the leading record, so the style applies from the first edge.
  const auto& first = std::get<TSWFStyleChangeRecord>(shape.ShapeTag.Shape.Records.front());
  EXPECT_TRUE(first.StateFillStyle1);
  EXPECT_EQ(first.FillStyle1, 1u);
  EXPECT_EQ(shape.FillStyleRight, 1);
}

TEST(FlashShape, ImageFillStretchedToTheShape) {
  TFlashMovie movie(0, 0, 550, 400, 12, true);
  auto& image = movie.AddIdentified(std::make_unique<TFlashImage>());
  // The image is given only a 50 by 50 size and no data; that is enough to work out the fill's
  // matrix.
  image.LoadData({}, false, 50, 50);
  auto& shape = movie.AddIdentified(std::make_unique<TFlashShape>());
  shape.SetBounds(0, 0, 100, 100);
  // The 100-pixel bounds are 2000 twips over a 50-pixel image, which gives a scale of about 40 on
  // each axis.
  const TSWFFillStyle& fill = shape.SetImageFill(image, 1);
  EXPECT_EQ(fill.FillType, 0x41);
  EXPECT_EQ(fill.BitmapID, image.CharacterID());
  EXPECT_EQ(fill.Matrix.ScaleX, 2621680); // 40.003662109375 in 16.16
  EXPECT_EQ(fill.Matrix.ScaleY, 2621680);
  EXPECT_EQ(fill.Matrix.TranslateX, -5);
  // Other arguments pick fill type 0x40, not the 0x41 written for the first fill.
  EXPECT_EQ(shape.SetImageFill(image, 2, 2, 3).FillType, 0x40);
}

TEST(FlashShape, GradientSquareIsMappedOntoTheBounds) {
  TFlashShape shape;
  // SWF maps gradients from a 32768-unit square, so these bounds give scale 1.0 (65536) across,
  // 0.5 (32768) down, and a shift to the centre at (16384, 8192).
  shape.SetBounds(0, 0, 32768, 16384);
  const TSWFFillStyle fill = shape.SetLinearGradient({SWFRGBA(255, 0, 0), SWFRGBA(0, 255, 0), SWFRGBA(0, 0, 255)}, 0);
  ASSERT_EQ(fill.Gradient.size(), 3u);
  EXPECT_EQ(fill.Gradient[0].Ratio, 0);
  // Ratios are spread evenly over 0 to 255; the middle stop at 127.5 is written as 128.
  EXPECT_EQ(fill.Gradient[1].Ratio, 128);
  EXPECT_EQ(fill.Gradient[2].Ratio, 255);
  EXPECT_EQ(fill.Matrix.ScaleX, 65536);
  EXPECT_EQ(fill.Matrix.ScaleY, 32768);
  EXPECT_EQ(fill.Matrix.TranslateX, 16384);
  EXPECT_EQ(fill.Matrix.TranslateY, 8192);
}

TEST(FlashShape, DashedOutlineAlternatesDrawnPiecesAndMoves) {
  TFlashShape shape;
  shape.SetLineStyle(20, SWFRGBA(0, 0, 0));
  // An L-shaped path 1500 twips long; dashes run on around the corner.
  shape.Edges().LineDelta(1000, 0);
  shape.Edges().LineDelta(0, 500);
  shape.Dash().SetCount(2);
  shape.Dash().SetItem(0, 10); // 200 twips drawn
  shape.Dash().SetItem(1, 5);  // 100 twips skipped
  const Records records = shape.BuildTag().Shape.Records;
  TSWFStyleChangeRecord start; // no fill states: the shape has no fills
  start.SetLineStyle(1);
  start.SetMoveTo(0, 0);
  // 1500 twips along the path: drawn 0-200, 300-500, 600-800, 900-1000 | turn | 1000-1100, ...
  const Records expected = {start,      line(200, 0), move(300, 0),  line(200, 0), move(600, 0), line(200, 0),
                            move(900, 0), line(100, 0), line(0, 100), move(1000, 200), line(0, 200),
                            move(1000, 500), TSWFEndShapeRecord{}};
  EXPECT_EQ(records, expected);
}

TEST(FlashShape, DashedClosedFilledPathKeepsItsFillWithoutOutline) {
  TFlashShape shape;
  shape.SetSolidColor(SWFRGBA(200, 0, 0));
  shape.SetLineStyle(20, SWFRGBA(0, 0, 0));
  // The closed, filled path is written twice: once for the fill and once for the dashed outline.
  shape.Edges().MakeRectangle(1000, 1000);
  shape.Dash().SetCount(1);
  shape.Dash().SetItem(0, 10);
  const Records records = shape.BuildTag().Shape.Records;
  // The fill pass: the original style record without line style, then the four sides.
  const auto& fill = std::get<TSWFStyleChangeRecord>(records.at(0));
  EXPECT_EQ(fill.FillStyle1, 1u);
  // The line style state is set with index 0, so the fill pass draws no outline.
  EXPECT_TRUE(fill.StateLineStyle);
  EXPECT_EQ(fill.LineStyle, 0u);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(std::holds_alternative<TSWFStraightEdgeRecord>(records.at(i)));
  // The outline pass draws 4000 twips in 200-twip dashes: 10 drawn pieces.
  const auto drawn = std::count_if(records.begin() + 5, records.end(),
                                   [](const auto& r) { return std::holds_alternative<TSWFStraightEdgeRecord>(r); });
  EXPECT_EQ(drawn, 10);
  const auto& outline = std::get<TSWFStyleChangeRecord>(records.at(5));
  EXPECT_EQ(outline.FillStyle1, 0u);
  EXPECT_EQ(outline.LineStyle, 1u);
}

TEST(FlashShape, DashPatternOfZerosLeavesTheOutlineWhole) {
  TFlashShape shape;
  shape.SetLineStyle(20, SWFRGBA(0, 0, 0));
  shape.Edges().LineDelta(1000, 0);
  // Three entries that are never set make a pattern of zeros, so no dashing is done.
  shape.Dash().SetCount(3);
  Records expected = shape.ShapeTag.Shape.Records;
  // The only changes BuildTag makes are clearing the unused fill state and adding the end record.
  std::get<TSWFStyleChangeRecord>(expected.front()).StateFillStyle1 = false;
  expected.push_back(TSWFEndShapeRecord{});
  EXPECT_EQ(shape.BuildTag().Shape.Records, expected);
}

} // namespace
} // namespace movelle::swf

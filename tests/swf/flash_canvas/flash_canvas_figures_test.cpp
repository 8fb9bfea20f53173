// The Flash canvas turning drawing into shapes: pens (dash patterns, widths), brushes (solid,
// hatch tiles, gradients), fill rules, pictures as bitmap fills and raster operations, each
// checked in the movie read back from its bytes.
#include "flash_canvas_test_support.h"
#include "../metafile/metafile_test_builders.h"

#include "swf/flash_canvas/flash_canvas_shapes.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace movelle::swf {
namespace {

using test::ReadMovie;
using test::rectangle;

// Draws with `draw`, places the result at depth 1 and returns the shapes of the movie.
struct Drawn {
  TFlashMovie movie{0, 0, 400, 300, 12, true};
  test::BoxGlyphs glyphs;
  // Members are built in declaration order, so movie and glyphs exist before the canvas is
  // constructed from them; moving canvas above them would hand it unbuilt objects.
  TFlashCanvas canvas{movie, &glyphs};
  // Empty until draw reads the finished movie back.
  std::optional<ReadMovie> read;

  // The order matters: draw the figures, finish the canvas and place it at depth 1, show the
  // frame, and only then parse the movie's bytes. shapes holds every DefineShape of that read.
  template <class F> Drawn& draw(F&& f) {
    f(canvas);
    canvas.FinishAndPlace(1, true);
    movie.ShowFrame();
    read.emplace(movie);
    // Every character must be defined before the tag that uses it.
    EXPECT_TRUE(read->usedBeforeDefined().empty()) << "a character is used before its definition";
    shapes = read->all<TSWFDefineShape>();
    return *this;
  }
  std::vector<TSWFDefineShape> shapes;
};

// The length in twips of each straight edge, taken as |dx| + |dy|. Curved edges are skipped. A
// dashed outline shows its pattern in these lengths.
std::vector<int32_t> straightLengths(const TSWFDefineShape& shape) {
  std::vector<int32_t> out;
  for (const auto& r : shape.Shape.Records)
    if (const auto* e = std::get_if<TSWFStraightEdgeRecord>(&r)) out.push_back(std::abs(e->DeltaX) + std::abs(e->DeltaY));
  return out;
}

// width is the pen width in pixels. custom is a dash pattern in pen widths. pixels is the expected
// drawn/skipped pattern in pixels, and empty means solid.
struct DashCase {
  const char* name;
  DashStyle dash;
  double width;
  std::vector<double> custom;
  std::vector<uint8_t> pixels;
};

class FlashCanvasDashes : public ::testing::TestWithParam<DashCase> {};

// The table gives the conversion. Dash at width 1 is 18 and 6 pixels, while at width 4 it is 12
// and 4 (three widths and one). Custom {2, 1} at width 3 becomes 6 and 3. A custom pattern with an
// odd count draws solid.
TEST_P(FlashCanvasDashes, PenStylesGiveTheirPatternsInPixels) {
  const DashCase& c = GetParam();
  Pen pen;
  pen.dash = c.dash;
  pen.dashPattern = c.custom;
  EXPECT_EQ(penDashPixels(pen, c.width), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlashCanvasDashes,
    ::testing::Values(DashCase{"solid", DashStyle::Solid, 1, {}, {}},
                      DashCase{"dash", DashStyle::Dash, 1, {}, {18, 6}},
                      DashCase{"dot", DashStyle::Dot, 1, {}, {3, 3}},
                      DashCase{"dashdot", DashStyle::DashDot, 1, {}, {9, 6, 3, 6}},
                      DashCase{"dashdotdot", DashStyle::DashDotDot, 1, {}, {9, 3, 3, 3, 3, 3}},
                      DashCase{"wide_dash_scales_with_width", DashStyle::Dash, 4, {}, {12, 4}},
                      DashCase{"custom_in_widths", DashStyle::Custom, 3, {2, 1}, {6, 3}},
                      DashCase{"custom_odd_count_is_solid", DashStyle::Custom, 1, {2}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The top edge runs 100 pixels from x = 10 to 110, at 20 twips per pixel.
TEST(FlashCanvasFigures, DashDotRectangleOutlineIsCutIntoItsPattern) {
  Drawn d;
  d.draw([](TFlashCanvas& c) {
    Pen pen;
    pen.dash = DashStyle::DashDot;
    c.strokePath(rectangle(10, 10, 110, 60), pen);
  });
  ASSERT_EQ(d.shapes.size(), 1u);
  const auto lengths = straightLengths(d.shapes[0]);
  ASSERT_GE(lengths.size(), 4u);
  // 9 pixels drawn, 6 skipped, 3 drawn, 6 skipped: 180 then 60 twips.
  EXPECT_EQ(lengths[0], 180);
  // 3 pixels × 20 = 60 twips, the dot between two dashes.
  EXPECT_EQ(lengths[1], 60);
  EXPECT_EQ(lengths[2], 180);
}

TEST(FlashCanvasFigures, NullPenRectangleWithBlackBrushIsFilledWithoutLine) {
  // EMR_SELECTOBJECT of the stock null pen and black brush, then EMR_RECTANGLE.
  const auto picture = movelle::test::EmfBuilder()
                           .add(37, {0x80000008u})
                           .add(37, {0x80000004u})
                           .add(43, {10, 10, 50, 40})
                           .bytes();
  Drawn d;
  // The picture is stretched into a 100 × 100 box.
  d.draw([&](TFlashCanvas& c) { c.StretchDraw({0, 0, 100, 100}, picture); });
  ASSERT_EQ(d.shapes.size(), 1u);
  const auto& shape = d.shapes[0].Shape;
  // The null pen leaves no line style. The black brush gives one solid fill (type 0x00) of opaque
  // black.
  EXPECT_TRUE(shape.LineStyles.empty());
  ASSERT_EQ(shape.FillStyles.size(), 1u);
  EXPECT_EQ(shape.FillStyles[0].FillType, 0x00);
  EXPECT_EQ(shape.FillStyles[0].Color, (TSWFRGBA{0, 0, 0, 255}));
}

// The pixels (RGBA, premultiplied as stored) of a 32-bit lossless bitmap.
std::vector<std::array<uint8_t, 4>> bitmapPixels(const TSWFDefineBitsLossless& bits) {
  std::vector<uint8_t> raw(size_t(bits.Width) * bits.Height * 4);
  uLongf size = uLongf(raw.size());
  EXPECT_EQ(uncompress(raw.data(), &size, bits.ZlibData.data(), uLong(bits.ZlibData.size())), Z_OK);
  std::vector<std::array<uint8_t, 4>> out;
  // Each stored pixel begins with its alpha byte; it moves to the end so the result reads R, G, B,
  // A.
  for (size_t i = 0; i + 3 < raw.size(); i += 4) out.push_back({raw[i + 1], raw[i + 2], raw[i + 3], raw[i]});
  return out;
}

struct HatchCase {
  const char* name;
  HatchStyle style;
  // Tells which pixels of the 8 × 8 tile carry the hatch line.
  std::function<bool(int x, int y)> line;
};

class FlashCanvasHatches : public ::testing::TestWithParam<HatchCase> {};

TEST_P(FlashCanvasHatches, HatchFillsRepeatAnEightPixelTileInTheBrushColour) {
  const HatchCase& c = GetParam();
  Drawn d;
  d.draw([&](TFlashCanvas& canvas) {
    Brush brush;
    brush.style = Brush::Style::Hatched;
    brush.hatch = c.style;
    brush.colour = makeRgba(255, 0, 0);
    // With a transparent background, the tile pixels off the line must come back fully clear (all
    // four bytes 0), not in a background colour.
    brush.background = 0; // transparent background mode
    canvas.fillPath(rectangle(0, 0, 50, 50), brush, FillRule::EvenOdd);
  });
  ASSERT_EQ(d.shapes.size(), 1u);
  const auto& fill = d.shapes[0].Shape.FillStyles.at(0);
  EXPECT_EQ(fill.FillType, 0x40); // repeating bitmap
  // 20 << 16 is 20 in 16.16 fixed point: one tile pixel spans one device pixel of 20 twips.
  EXPECT_EQ(fill.Matrix.ScaleX, 20 << 16);
  const auto& bits = d.read->as<TSWFDefineBitsLossless>(fill.BitmapID);
  ASSERT_EQ(bits.Width, 8);
  ASSERT_EQ(bits.Height, 8);
  const auto pixels = bitmapPixels(bits);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // Pixels are stored row by row, so (x, y) is entry y × 8 + x.
      const auto p = pixels[size_t(y * 8 + x)];
      const std::array<uint8_t, 4> red{255, 0, 0, 255}, clear{0, 0, 0, 0};
      EXPECT_EQ(p, c.line(x, y) ? red : clear) << "pixel " << x << "," << y;
    }
}

// The expected lines are taken as the canvas draws them. The cross uses row 7 and column 1, not
// the column 0 of the vertical hatch.
INSTANTIATE_TEST_SUITE_P(
    Table, FlashCanvasHatches,
    ::testing::Values(HatchCase{"horizontal", HatchStyle::Horizontal, [](int, int y) { return y == 7; }},
                      HatchCase{"vertical", HatchStyle::Vertical, [](int x, int) { return x == 0; }},
                      HatchCase{"forward", HatchStyle::ForwardDiagonal, [](int x, int y) { return x == y; }},
                      HatchCase{"backward", HatchStyle::BackwardDiagonal, [](int x, int y) { return x == 7 - y; }},
                      HatchCase{"cross", HatchStyle::Cross, [](int x, int y) { return y == 7 || x == 1; }},
                      HatchCase{"diagonal_cross", HatchStyle::DiagonalCross,
                                [](int x, int y) { return x == y || x == 7 - y; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Fill styles (FillStyle0, FillStyle1) chosen for each figure of a path.
std::vector<std::pair<uint32_t, uint32_t>> figureFills(const TSWFDefineShape& shape) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (const auto& r : shape.Shape.Records)
    if (const auto* s = std::get_if<TSWFStyleChangeRecord>(&r); s && (s->StateMoveTo || out.empty()))
      out.push_back({s->FillStyle0, s->FillStyle1});
  return out;
}

// In each pair, 0 is no fill and 1 is the first fill style. Which side each one fills depends on
// the direction the figure runs.
struct RuleCase {
  const char* name;
  FillRule rule;
  bool innerClockwise;
  std::vector<std::pair<uint32_t, uint32_t>> fills; // outer, inner
};

class FlashCanvasFillRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FlashCanvasFillRules, NestedFiguresFillTheSidesTheRulePutsInside) {
  const RuleCase& c = GetParam();
  Drawn d;
  d.draw([&](TFlashCanvas& canvas) {
    // The outer square always runs clockwise; the inner one runs clockwise or against it, as the
    // case says.
    DrawPath path = rectangle(10, 10, 90, 90); // clockwise on the screen
    if (c.innerClockwise) path.addPolygon({{30, 30}, {70, 30}, {70, 70}, {30, 70}});
    else path.addPolygon({{30, 30}, {30, 70}, {70, 70}, {70, 30}});
    canvas.fillPath(path, Brush::solid(makeRgba(0, 0, 255)), c.rule);
  });
  ASSERT_EQ(d.shapes.size(), 1u);
  // Even-odd leaves a hole either way round: a clockwise inner figure gets (1, 0), the sides
  // swapped. Non-zero fills both sides, (1, 1), when the inner figure runs the same way, and
  // leaves a hole, (0, 1), when it runs the other way.
  EXPECT_EQ(figureFills(d.shapes[0]), c.fills);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlashCanvasFillRules,
    ::testing::Values(RuleCase{"evenodd_makes_a_hole", FillRule::EvenOdd, true, {{0, 1}, {1, 0}}},
                      RuleCase{"evenodd_hole_either_way_round", FillRule::EvenOdd, false, {{0, 1}, {0, 1}}},
                      RuleCase{"winding_same_direction_is_filled", FillRule::NonZero, true, {{0, 1}, {1, 1}}},
                      RuleCase{"winding_opposite_direction_is_a_hole", FillRule::NonZero, false, {{0, 1}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashCanvasFigures, PictureBecomesAClippedBitmapFillOfItsDestination) {
  Drawn d;
  d.draw([](TFlashCanvas& c) {
    Image image{2, 2, {makeRgba(255, 0, 0), makeRgba(0, 255, 0), makeRgba(0, 0, 255), makeRgba(255, 255, 255)}};
    // The 2 × 2 picture fills the rectangle from (10, 10) to (30, 30): 20 device pixels for 2
    // picture pixels.
    c.drawImage(image, {0, 0, 2, 2}, {10, 10, 30, 30});
  });
  ASSERT_EQ(d.shapes.size(), 1u);
  const auto& shape = d.shapes[0];
  const auto& fill = shape.Shape.FillStyles.at(0);
  EXPECT_EQ(fill.FillType, 0x41);
  EXPECT_EQ(fill.Matrix.ScaleX, 200 << 16); // one picture pixel is 10 device pixels
  EXPECT_EQ(fill.Matrix.ScaleY, 200 << 16);
  // The fill starts at the destination's corner: 10 pixels × 20 = 200 twips.
  EXPECT_EQ(fill.Matrix.TranslateX, 200);
  EXPECT_EQ(fill.Matrix.TranslateY, 200);
  // 10 to 30 pixels on each axis is 200 to 600 twips.
  EXPECT_EQ(shape.ShapeBounds, (TSWFRect{200, 600, 200, 600}));
  const auto& bits = d.read->as<TSWFDefineBitsLossless>(fill.BitmapID);
  // Format 5 is the 32-bit bitmap that bitmapPixels decodes.
  EXPECT_EQ(bits.BitmapFormat, 5);
  EXPECT_EQ(bits.Width, 2);
}

TEST(FlashCanvasFigures, EqualPicturesShareOneBitmap) {
  Drawn d;
  d.draw([](TFlashCanvas& c) {
    // A new Image each time round, so sharing rests on equal pixels, not on the same object.
    for (int i = 0; i < 3; ++i) {
      Image image{2, 1, {makeRgba(9, 9, 9), makeRgba(200, 0, 0)}};
      c.drawImage(image, {0, 0, 2, 1}, {10.0 * i, 0, 10.0 * i + 8, 4});
    }
    Image other{2, 1, {makeRgba(9, 9, 9), makeRgba(0, 200, 0)}};
    c.drawImage(other, {0, 0, 2, 1}, {50, 0, 58, 4});
  });
  // The three equal pictures share one bitmap, and the fourth, with another second pixel, gets its
  // own.
  EXPECT_EQ(d.read->all<TSWFDefineBitsLossless>().size(), 2u);
}

TEST(FlashCanvasFigures, LinearGradientRunsFromItsStartToItsEndPoint) {
  Drawn d;
  d.draw([](TFlashCanvas& c) {
    Brush brush;
    brush.style = Brush::Style::LinearGradient;
    brush.stops = {{0, makeRgba(255, 0, 0)}, {1, makeRgba(0, 0, 255)}};
    brush.gradientStart = {0, 0};
    brush.gradientEnd = {100, 0};
    c.fillPath(rectangle(0, 0, 100, 50), brush, FillRule::EvenOdd);
  });
  const auto& fill = d.shapes.at(0).Shape.FillStyles.at(0);
  EXPECT_EQ(fill.FillType, 0x10);
  ASSERT_EQ(fill.Gradient.size(), 2u);
  // Stop positions 0 and 1 become ratios 0 and 255.
  EXPECT_EQ(fill.Gradient[1].Ratio, 255);
  // The gradient square (32768 twips) spread over 2000 twips, centred at x = 1000.
  EXPECT_EQ(fill.Matrix.ScaleX, 2000 * 65536 / 32768);
  // The x range 0 to 100 pixels is 0 to 2000 twips, so the gradient is centred at 1000 and scaled
  // by 2000 × 65536 / 32768 = 4000.
  EXPECT_EQ(fill.Matrix.TranslateX, 1000);
  EXPECT_EQ(fill.Matrix.TranslateY, 0);
}

struct RopCase {
  const char* name;
  RasterOp op;
  std::optional<TSWFRGBA> colour; // nothing: no shape
};

class FlashCanvasRasterOps : public ::testing::TestWithParam<RopCase> {};

TEST_P(FlashCanvasRasterOps, OperationsThatIgnoreTheBrushPaintTheirOwnColour) {
  const RopCase& c = GetParam();
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  TFlashCanvas canvas(movie);
  canvas.setRasterOp(c.op);
  canvas.fillPath(rectangle(0, 0, 10, 10), Brush::solid(makeRgba(255, 0, 0)), FillRule::EvenOdd);
  TFlashSprite* sprite = canvas.Finish();
  // Finish gives a sprite exactly when something was painted; Nop paints nothing and returns null.
  ASSERT_EQ(sprite != nullptr, c.colour.has_value());
  if (!sprite) return;
  movie.PlaceObject(sprite, 1);
  ReadMovie read(movie);
  // Black and White ignore the red brush and paint their own colour; Copy keeps the brush's
  // colour.
  EXPECT_EQ(read.all<TSWFDefineShape>().at(0).Shape.FillStyles.at(0).Color, *c.colour);
}

INSTANTIATE_TEST_SUITE_P(Table, FlashCanvasRasterOps,
                         ::testing::Values(RopCase{"copy", RasterOp::Copy, TSWFRGBA{255, 0, 0, 255}},
                                           RopCase{"nop_draws_nothing", RasterOp::Nop, std::nullopt},
                                           RopCase{"black", RasterOp::Black, TSWFRGBA{0, 0, 0, 255}},
                                           RopCase{"white", RasterOp::White, TSWFRGBA{255, 255, 255, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlashCanvasFigures, ZeroSizeAndInvisibleFiguresAreDropped) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  TFlashCanvas canvas(movie);
  // Three figures that all paint nothing: an empty path, a rectangle filled with the null brush,
  // and a rectangle outlined with a pen of colour 0.
  canvas.fillPath(DrawPath{}, Brush::solid(makeRgba(1, 2, 3)), FillRule::EvenOdd);
  canvas.fillPath(rectangle(5, 5, 50, 50), Brush::null(), FillRule::EvenOdd);
  Pen clear;
  clear.colour = 0;
  canvas.strokePath(rectangle(5, 5, 50, 50), clear);
  // With every figure dropped, Finish returns null.
  EXPECT_EQ(canvas.Finish(), nullptr);
}

} // namespace
} // namespace movelle::swf

// The raster backend of the drawing canvas, checked by pixel probes: fills and fill rules,
// transforms, clips and saved states, hatches, images, strokes, raster operations, gradients and
// text; and metafiles played through it.
#include "platform/raster_canvas.h"
#include "swf/metafile/metafile_player.h"

#include "../swf/metafile/metafile_test_builders.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include "gui_application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

using namespace movelle::swf;
using movelle::platform::RasterCanvas;

constexpr Rgba kWhite = makeRgba(255, 255, 255), kRed = makeRgba(255, 0, 0), kBlue = makeRgba(0, 0, 255);

using movelle::platform::test::ensureGuiApplication;

// The target image is premultiplied ARGB filled with white. White is the expected colour wherever
// a case draws nothing.
QImage whiteImage(int width = 100, int height = 100) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// Builds a rectangle path from left, top, right and bottom, as the probes in the cases below show.
DrawPath rect(double l, double t, double r, double b) {
  DrawPath p;
  p.addRectangle({l, t, r, b});
  return p;
}

struct Probe {
  int x, y;
  Rgba colour;
};

// `name` becomes the suffix of the generated test name, so it must be a valid identifier. `draw`
// runs once on a fresh white canvas, and every probe is then checked.
struct RasterCase {
  const char* name;
  std::function<void(DrawCanvas&)> draw;
  std::vector<Probe> probes;
};

::testing::AssertionResult pixelIs(const QImage& image, const Probe& p) {
  // Each of red, green and blue must lie within 8 of the expected value; alpha is ignored. On
  // failure, the actual colour is shown as Qt's colour name and the expected colour as hex RGB.
  const QColor c = image.pixelColor(p.x, p.y);
  const int dr = std::abs(c.red() - redOf(p.colour)), dg = std::abs(c.green() - greenOf(p.colour)),
            db = std::abs(c.blue() - blueOf(p.colour));
  if (dr <= 8 && dg <= 8 && db <= 8) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << p.x << ", " << p.y << ") is " << c.name().toStdString()
                                       << ", expected #" << std::hex << (p.colour & 0xFFFFFF);
}

std::vector<RasterCase> rasterCases() {
  return {
      {"SolidFill", [](DrawCanvas& c) { c.fillPath(rect(10, 10, 50, 40), Brush::solid(kRed), FillRule::EvenOdd); },
       {{30, 25, kRed}, {60, 25, kWhite}, {30, 45, kWhite}}},
      {"EvenOddLeavesTheInnerSquareOpen",
       [](DrawCanvas& c) {
         // A 10..90 square and a 30..70 square share one path. Under even-odd, points inside the
         // inner square are enclosed twice and stay white.
         DrawPath p = rect(10, 10, 90, 90);
         p.append(rect(30, 30, 70, 70));
         c.fillPath(p, Brush::solid(kRed), FillRule::EvenOdd);
       },
       {{20, 20, kRed}, {50, 50, kWhite}}},
      {"NonZeroFillsTheInnerSquare",
       [](DrawCanvas& c) {
         // Both squares come from addRectangle and are wound the same way, so the winding count
         // inside the inner square is 2 and non-zero fills it.
         DrawPath p = rect(10, 10, 90, 90);
         p.append(rect(30, 30, 70, 70));
         c.fillPath(p, Brush::solid(kRed), FillRule::NonZero);
       },
       {{20, 20, kRed}, {50, 50, kRed}}},
      {"TransformScalesAndMoves",
       [](DrawCanvas& c) {
         // The matrix maps x to 2x + 10 and y to 2y + 10. The 0..10 square therefore covers
         // 10..30: (25, 25) is red, while (35, 35) and (5, 5) stay white.
         c.setTransform({2, 0, 0, 2, 10, 10});
         c.fillPath(rect(0, 0, 10, 10), Brush::solid(kRed), FillRule::EvenOdd);
       },
       {{25, 25, kRed}, {35, 35, kWhite}, {5, 5, kWhite}}},
      {"ClipIntersect",
       [](DrawCanvas& c) {
         c.clip(rect(0, 0, 50, 100), FillRule::NonZero, ClipOp::Intersect);
         c.fillPath(rect(0, 0, 100, 100), Brush::solid(kRed), FillRule::NonZero);
       },
       {{25, 50, kRed}, {75, 50, kWhite}}},
      {"ClipExclude",
       [](DrawCanvas& c) {
         // Excluding the 40..60 square leaves a white hole in an otherwise full red fill.
         c.clip(rect(40, 40, 60, 60), FillRule::NonZero, ClipOp::Exclude);
         c.fillPath(rect(0, 0, 100, 100), Brush::solid(kRed), FillRule::NonZero);
       },
       {{20, 20, kRed}, {50, 50, kWhite}}},
      {"RestoreEndsTheClip",
       [](DrawCanvas& c) {
         // The state is saved before the clip. After restore, the blue fill reaches x = 75, which
         // proves the clip ended with the saved state.
         c.save();
         c.clip(rect(0, 0, 50, 100), FillRule::NonZero, ClipOp::Intersect);
         c.fillPath(rect(0, 0, 100, 100), Brush::solid(kRed), FillRule::NonZero);
         c.restore();
         c.fillPath(rect(0, 60, 100, 100), Brush::solid(kBlue), FillRule::NonZero);
       },
       {{25, 30, kRed}, {75, 30, kWhite}, {75, 80, kBlue}}},
      {"CrossHatchTile",
       [](DrawCanvas& c) {
         Brush b;
         b.style = Brush::Style::Hatched;
         b.hatch = HatchStyle::Cross;
         b.colour = kBlue;
         b.background = 0; // transparent background mode
         // The probes expect hatch lines on columns 1 and 9 and on row 7, eight pixels apart.
         // Pixels between the lines stay white because the background is transparent.
         c.fillPath(rect(0, 0, 16, 16), b, FillRule::NonZero);
       },
       {{1, 0, kBlue}, {0, 0, kWhite}, {3, 7, kBlue}, {3, 3, kWhite}, {9, 2, kBlue}}},
      {"ImageStretched",
       [](DrawCanvas& c) {
         Image image{2, 1, {kRed, kBlue}};
         // A 2×1 red-and-blue image is stretched to 40×20. The left half is red, the right half
         // blue, and nothing is drawn past x = 40.
         c.drawImage(image, {0, 0, 2, 1}, {0, 0, 40, 20});
       },
       {{5, 10, kRed}, {35, 10, kBlue}, {60, 10, kWhite}}},
      {"ImageMirroredByAReversedDestination",
       [](DrawCanvas& c) {
         Image image{2, 1, {kRed, kBlue}};
         // A destination whose left edge (40) lies right of its right edge (0) mirrors the image,
         // so blue lands on the left.
         c.drawImage(image, {0, 0, 2, 1}, {40, 0, 0, 20});
       },
       {{5, 10, kBlue}, {35, 10, kRed}}},
      {"WidePenStroke",
       [](DrawCanvas& c) {
         DrawPath p;
         p.moveTo({0, 50});
         p.lineTo({100, 50});
         Pen pen;
         pen.width = 10;
         pen.colour = kRed;
         // A 10-pixel pen on the line y = 50 covers about 45 to 55: y = 53 is red and y = 40 is
         // white.
         c.strokePath(p, pen);
       },
       {{50, 50, kRed}, {50, 53, kRed}, {50, 40, kWhite}}},
      // A miter longer than the limit is bevelled, as GDI does, instead of being cut off at the
      // limit: a hairpin turn at (80, 50) with a 4 pixel pen and limit 10 shows no spike.
      {"MiterPastItsLimitIsBevelled",
       [](DrawCanvas& c) {
         // The turn at (80, 50) is only about 8 degrees wide. A full miter's tip would lie about
         // 28 pixels past the corner (half the pen width divided by sin 4°). The white probes at x
         // = 88 and 95 rule that spike out.
         DrawPath p;
         p.moveTo({10, 45});
         p.lineTo({80, 50});
         p.lineTo({10, 55});
         Pen pen;
         pen.width = 4;
         pen.colour = kRed;
         pen.join = LineJoin::Miter;
         pen.miterLimit = 10;
         c.strokePath(p, pen);
       },
       {{60, 49, kRed}, {79, 50, kRed}, {88, 50, kWhite}, {95, 50, kWhite}}},
      {"XorRasterOp",
       [](DrawCanvas& c) {
         // XOR of red (FF, 00, 00) onto white (FF, FF, FF) gives (00, FF, FF), which is cyan.
         c.setRasterOp(RasterOp::Xor);
         c.fillPath(rect(0, 0, 50, 50), Brush::solid(kRed), FillRule::NonZero);
       },
       {{25, 25, makeRgba(0, 255, 255)}, {75, 75, kWhite}}},
      {"NopRasterOpDrawsNothing",
       [](DrawCanvas& c) {
         // Nop leaves every destination pixel as it was, so the area stays white.
         c.setRasterOp(RasterOp::Nop);
         c.fillPath(rect(0, 0, 50, 50), Brush::solid(kRed), FillRule::NonZero);
       },
       {{25, 25, kWhite}}},
      {"LinearGradient",
       [](DrawCanvas& c) {
         Brush b;
         b.style = Brush::Style::LinearGradient;
         b.stops = {{0, kRed}, {1, kBlue}};
         b.gradientStart = {0, 0};
         b.gradientEnd = {100, 0};
         // The gradient runs from red at x = 0 to blue at x = 100. Halfway, at x = 50, the colour
         // is about (128, 0, 128).
         c.fillPath(rect(0, 0, 100, 100), b, FillRule::NonZero);
       },
       {{1, 50, kRed}, {98, 50, kBlue}, {50, 50, makeRgba(128, 0, 128)}}},
  };
}

class RasterCanvasTest : public testing::TestWithParam<RasterCase> {};

TEST_P(RasterCanvasTest, PixelsMatchTheProbes) {
  QImage image = whiteImage();
  {
    RasterCanvas canvas(image);
    // The canvas is destroyed at the end of this block, so drawing is over before the probes read
    // the image.
    GetParam().draw(canvas);
  }
  for (const auto& probe : GetParam().probes) EXPECT_TRUE(pixelIs(image, probe));
}

// The last argument names each instance after its case, for example
// Calls/RasterCanvasTest.PixelsMatchTheProbes/SolidFill.
INSTANTIATE_TEST_SUITE_P(Calls, RasterCanvasTest, testing::ValuesIn(rasterCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Dark pixels inside a rectangle of the image.
int darkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  // QRect's bottom() and right() are inclusive (top + height − 1), hence <= in both loops.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++count;
  return count;
}

TEST(RasterCanvasText, AlignmentPlacesTheTextAroundItsOrigin) {
  ensureGuiApplication();
  Font font;
  font.faceName = "Liberation Sans";
  font.height = -20;
  struct Case {
    HorizontalAlign align;
    QRect inked, blank;
  };
  // Origin (100, 50), baseline alignment: the text lies right of, around, or left of x = 100.
  const Case cases[] = {{HorizontalAlign::Left, {100, 30, 60, 20}, {20, 30, 75, 20}},
                        {HorizontalAlign::Center, {80, 30, 40, 20}, {0, 30, 50, 20}},
                        {HorizontalAlign::Right, {40, 30, 60, 20}, {105, 30, 90, 20}}};
  for (const auto& c : cases) {
    QImage image = whiteImage(200, 100);
    {
      RasterCanvas canvas(image);
      TextStyle style;
      style.horizontal = c.align;
      style.vertical = VerticalAlign::Baseline;
      canvas.drawText({100, 50}, u"WWWW", font, style);
    }
    SCOPED_TRACE(int(c.align));
    EXPECT_GT(darkPixels(image, c.inked), 50);
    EXPECT_EQ(darkPixels(image, c.blank), 0);
    EXPECT_EQ(darkPixels(image, {0, 55, 200, 45}), 0); // nothing below the baseline
  }
}

TEST(RasterCanvasText, EscapementTurnsTheBaselineCounterClockwise) {
  ensureGuiApplication();
  Font font;
  font.faceName = "Liberation Sans";
  font.height = -20;
  // Escapement 90 turns the baseline to point upward. The text rises above (100, 150), with its
  // glyphs on the side of x < 100, and nothing appears below y = 155 or right of x = 105.
  font.escapement = 90;
  QImage image = whiteImage(200, 200);
  {
    RasterCanvas canvas(image);
    TextStyle style;
    style.vertical = VerticalAlign::Baseline;
    canvas.drawText({100, 150}, u"WWWW", font, style);
  }
  // The text rises from the origin, its glyphs left of the baseline.
  EXPECT_GT(darkPixels(image, {80, 80, 20, 70}), 50);
  EXPECT_EQ(darkPixels(image, {0, 155, 200, 45}), 0);
  EXPECT_EQ(darkPixels(image, {105, 0, 95, 200}), 0);
}

TEST(RasterCanvasText, GivenAdvancesKeepSurrogatePairsWhole) {
  ensureGuiApplication();
  Font font;
  font.faceName = "Noto Sans CJK JP";
  font.height = -20;
  // In UTF-16 this character takes two code units, a surrogate pair. The advances {10, 10}
  // therefore give one value per unit.
  const std::u16string text = u"\U00020B9F"; // a character beyond the basic plane
  const auto draw = [&](std::vector<double> advances) {
    QImage image = whiteImage(200, 100);
    RasterCanvas canvas(image);
    TextStyle style;
    style.vertical = VerticalAlign::Baseline;
    style.advances = std::move(advances);
    canvas.drawText({20, 50}, text, font, style);
    return image;
  };
  const QImage whole = draw({});
  // Drawn with no advances, the character must put ink in the 25×25 box to the right of and above
  // the origin.
  EXPECT_GT(darkPixels(whole, {20, 30, 25, 25}), 20);
  // The pair's advance split over its two units: drawn whole, the same picture.
  EXPECT_EQ(draw({10, 10}), whole);
}

TEST(RasterCanvasText, MeasureGrowsWithTheFontAndTheText) {
  ensureGuiApplication();
  QImage image = whiteImage();
  RasterCanvas canvas(image);
  Font font;
  font.faceName = "Liberation Sans";
  font.height = -10;
  const double small = canvas.measureText(u"Hello", font);
  font.height = -20;
  // Doubling the height from 10 to 20 pixels must double the width of "Hello" within half a pixel.
  // A longer string must measure wider.
  EXPECT_NEAR(canvas.measureText(u"Hello", font), 2 * small, 0.5);
  EXPECT_GT(canvas.measureText(u"Hello, world", font), canvas.measureText(u"Hello", font));
  EXPECT_GT(small, 10);
  // A logical character width twice the natural one doubles the advance.
  font.height = -10;
  QFont reference(QStringLiteral("Liberation Sans"));
  reference.setPixelSize(256);
  // Qt's average character width is taken at 256 px and scaled to 10 px, then doubled. If that
  // average were 128 at 256 px, for example, the width would be 128 × 10 / 256 × 2 = 10.
  font.width = QFontMetricsF(reference).averageCharWidth() * 10 / 256 * 2;
  EXPECT_NEAR(canvas.measureText(u"Hello", font), 2 * small, 0.5);
}

// A missing family with a stand-in of our own is drawn in that stand-in, as it was measured.
TEST(RasterCanvasText, TahomaIsDrawnInItsStandInWhenMissing) {
  ensureGuiApplication();
  // The test is skipped when Tahoma is installed, since only a missing Tahoma is drawn in another
  // family.
  if (QFontInfo(QFont(QStringLiteral("Tahoma"))).family() == QStringLiteral("Tahoma")) GTEST_SKIP() << "Tahoma is installed";
  QImage image = whiteImage();
  RasterCanvas canvas(image);
  Font font;
  font.height = -20;
  font.faceName = "Tahoma";
  const double tahoma = canvas.measureText(u"Why libraries need usage statistics", font);
  font.faceName = "Liberation Sans";
  // A missing Tahoma must measure like Liberation Sans within 0.5, and more than 20 units narrower
  // than DejaVu Sans.
  EXPECT_NEAR(tahoma, canvas.measureText(u"Why libraries need usage statistics", font), 0.5);
  font.faceName = "DejaVu Sans";
  EXPECT_LT(tahoma, canvas.measureText(u"Why libraries need usage statistics", font) - 20);
}

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
  // Reads a whole file as bytes. A missing file gives an empty vector, which the caller rejects
  // with ASSERT_FALSE.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RasterCanvasMetafile, HandBuiltPictureIsDrawnWhereItsRecordsSay) {
  using movelle::test::colorRef;
  // Red rectangle 10..50, then an empty opaque text record painting 60..90 blue.
  std::vector<std::uint8_t> text;
  for (std::uint32_t v : {0u, 0u, 0u, 0u, 1u, movelle::test::floatBits(1), movelle::test::floatBits(1), 0u, 0u, 0u,
                          0u, 2u, 60u, 60u, 90u, 90u, 0u})
    movelle::test::putU32(text, v);
  const auto picture = movelle::test::EmfBuilder()
                           .add(39, {1, 0, colorRef(255, 0, 0), 0})
                           .add(37, {1})
                           .add(37, {0x80000008})
                           .add(43, {10, 10, 50, 50})
                           .add(25, {colorRef(0, 0, 255)})
                           .addRaw(84, text)
                           .bytes();
  QImage image = whiteImage(200, 200);
  {
    RasterCanvas canvas(image);
    // Played at twice its frame, the 10..50 rectangle covers 20..100 and the 60..90 text record
    // covers 120..180. (60, 60) is red, (150, 150) is blue, and (110, 60), which lies between
    // them, is white.
    playMetafile(picture.data(), picture.size(), canvas, {0, 0, 200, 200}); // twice the frame
  }
  EXPECT_TRUE(pixelIs(image, {60, 60, kRed}));
  EXPECT_TRUE(pixelIs(image, {150, 150, kBlue}));
  EXPECT_TRUE(pixelIs(image, {110, 60, kWhite}));
}

TEST(RasterCanvasMetafile, RealPicturesLeaveInk) {
  ensureGuiApplication();
  for (const char* name : {"chart_text_clip.emf", "chart_dib_pattern.wmf", "logo_stretchdib.wmf",
                           "equation_symbol_font.wmf"}) {
    SCOPED_TRACE(name);
    const auto bytes = readFile(std::filesystem::path("tests/data/metafile") / name);
    ASSERT_FALSE(bytes.empty());
    QImage image = whiteImage(300, 200);
    {
      RasterCanvas canvas(image);
      playMetafile(bytes.data(), bytes.size(), canvas, {0, 0, 300, 200});
    }
    // A coarse check: each real picture must leave more than 100 dark pixels somewhere in the
    // 300×200 image.
    EXPECT_GT(darkPixels(image, image.rect()), 100);
  }
}

} // namespace

#include "platform/system_font_reader.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>

namespace movelle::platform {
namespace {

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

struct Bounds {
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  void add(double x, double y) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
};

// The extent of the drawn outline (curves sampled, so control points do not count).
Bounds outlineBounds(const swf::GlyphOutline& outline) {
  Bounds b;
  for (const auto& contour : outline.contours) {
    swf::OutlinePoint from = contour.start;
    b.add(from.x, from.y);
    for (const auto& s : contour.segments) {
      const swf::OutlinePoint c = s.curved ? s.control : from;
      for (int i = 1; i <= 32; ++i) {
        const double t = i / 32.0, u = 1 - t;
        b.add(u * u * from.x + 2 * u * t * c.x + t * t * s.to.x, u * u * from.y + 2 * u * t * c.y + t * t * s.to.y);
      }
      from = s.to;
    }
  }
  return b;
}

void expectClosedContours(const swf::GlyphOutline& outline) {
  for (const auto& contour : outline.contours) {
    ASSERT_FALSE(contour.segments.empty());
    EXPECT_EQ(contour.segments.back().to, contour.start);
  }
}

TEST(SystemFontChoice, ReportsTheFileAndAnySubstitution) {
  struct Case {
    const char* name;
    FontRequest request;
    const char* fileEnd; // "" when any file will do
    bool substituted, syntheticBold, syntheticItalic;
  };
  const Case cases[] = {
      {"installed family", {"Liberation Sans", false, false}, "LiberationSans-Regular.ttf", false, false, false},
      {"names match in any case", {"liberation sans", true, false}, "LiberationSans-Bold.ttf", false, false, false},
      {"italic face", {"Liberation Serif", false, true}, "LiberationSerif-Italic.ttf", false, false, false},
      {"bold italic face", {"Liberation Sans", true, true}, "LiberationSans-BoldItalic.ttf", false, false, false},
      {"metric-compatible stand-in", {"Arial", false, false}, "LiberationSans-Regular.ttf", true, false, false},
      // Tahoma has no alias in the system's configuration: our stand-in, not the general fallback.
      {"stand-in of our own", {"Tahoma", false, false}, "LiberationSans-Regular.ttf", true, false, false},
      {"stand-in of our own, bold", {"TAHOMA", true, false}, "LiberationSans-Bold.ttf", true, false, false},
      {"unknown family", {"No Such Family 4711", false, false}, "", true, false, false},
      {"family without italics is slanted", {"Noto Sans CJK SC", false, true}, ".ttc", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FontChoice choice = chooseSystemFont(c.request);
    EXPECT_EQ(choice.requestedFamily, c.request.family);
    EXPECT_TRUE(endsWith(choice.file, c.fileEnd)) << choice.file;
    EXPECT_FALSE(choice.file.empty());
    EXPECT_EQ(choice.substituted, c.substituted) << choice.family;
    EXPECT_EQ(choice.syntheticBold, c.syntheticBold);
    EXPECT_EQ(choice.syntheticItalic, c.syntheticItalic);
  }
}

TEST(SystemFontReader, LiberationSansMetricsAndGlyphs) {
  SystemFontReader font(FontRequest{"Liberation Sans"});
  EXPECT_FALSE(font.hasCubicOutlines());
  // usWinAscent 1854 and usWinDescent 434 of a 2048-unit em, in a 1024-unit em.
  const swf::FontMetrics metrics = font.metrics();
  EXPECT_EQ(metrics.emSize, 1024);
  EXPECT_EQ(metrics.ascent, 927);
  EXPECT_EQ(metrics.descent, 217);
  EXPECT_EQ(metrics.leading, 927 + 217 - 1024);

  const auto a = font.glyph(U'A');
  ASSERT_TRUE(a);
  EXPECT_EQ(a->contours.size(), 2u); // the outside and the counter
  EXPECT_EQ(a->advance, 683);        // 1366 of 2048
  expectClosedContours(*a);
  // y points down: the apex lies at the cap height (1409 of 2048) above the baseline at 0.
  const Bounds bounds = outlineBounds(*a);
  EXPECT_NEAR(bounds.minY, -704, 1);
  EXPECT_NEAR(bounds.maxY, 0, 1);
  EXPECT_GE(bounds.minX, 0);
  EXPECT_LE(bounds.maxX, a->advance);

  const auto space = font.glyph(U' ');
  ASSERT_TRUE(space);
  EXPECT_TRUE(space->contours.empty());
  EXPECT_EQ(space->advance, 284); // 569 of 2048 is 284.5, rounded to even

  EXPECT_EQ(font.advance(U'A'), 683);
  EXPECT_EQ(font.advance(U' '), 284);
  EXPECT_FALSE(font.glyph(0xE000)); // no glyph: the character stays without shape
  EXPECT_FALSE(font.advance(0xE000));
  EXPECT_LT(font.kerning(U'A', U'V'), 0);
  EXPECT_EQ(font.kerning(U'A', U'A'), 0);
}

// A CFF font stores cubic curves; they come out as quadratic curves that draw the same shape.
TEST(SystemFontReader, CubicOutlinesAreConvertedNotSkipped) {
  SystemFontReader font(FontRequest{"Noto Sans CJK SC"});
  ASSERT_TRUE(font.hasCubicOutlines()) << font.choice().file;
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(library, font.choice().file.c_str(), font.choice().faceIndex, &face), 0);
  const double scale = 1024.0 / face->units_per_EM;
  for (char32_t code : {U'O', U'S', U'g', U'@', U'\u6C38'}) {
    SCOPED_TRACE(static_cast<unsigned>(code));
    const auto glyph = font.glyph(code);
    ASSERT_TRUE(glyph);
    ASSERT_FALSE(glyph->contours.empty());
    expectClosedContours(*glyph);
    int curved = 0;
    for (const auto& contour : glyph->contours)
      for (const auto& s : contour.segments) curved += s.curved;
    if (code != U'\u6C38') {
      EXPECT_GT(curved, 0);
    }
    // The drawn extent equals the font's own exact bounding box of the cubic outline.
    ASSERT_EQ(FT_Load_Char(face, code, FT_LOAD_NO_SCALE), 0);
    FT_BBox box;
    ASSERT_EQ(FT_Outline_Get_BBox(&face->glyph->outline, &box), 0);
    const Bounds bounds = outlineBounds(*glyph);
    EXPECT_NEAR(bounds.minX, box.xMin * scale, 1.5);
    EXPECT_NEAR(bounds.maxX, box.xMax * scale, 1.5);
    EXPECT_NEAR(bounds.minY, -box.yMax * scale, 1.5);
    EXPECT_NEAR(bounds.maxY, -box.yMin * scale, 1.5);
    EXPECT_EQ(glyph->advance, static_cast<int>(std::lrint(face->glyph->metrics.horiAdvance * scale)));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST(SystemFontReader, SyntheticItalicSlantsTheOutline) {
  SystemFontReader upright(FontRequest{"Noto Sans CJK SC", false, false});
  SystemFontReader slanted(FontRequest{"Noto Sans CJK SC", false, true});
  ASSERT_TRUE(slanted.choice().syntheticItalic);
  const Bounds a = outlineBounds(*upright.glyph(U'I'));
  const Bounds b = outlineBounds(*slanted.glyph(U'I'));
  // The top of a capital I moves right by about a fifth of its height.
  const double height = a.maxY - a.minY;
  EXPECT_NEAR((b.maxX - b.minX) - (a.maxX - a.minX), 0.2126 * height, 3);
  EXPECT_EQ(upright.glyph(U'I')->advance, slanted.glyph(U'I')->advance);
}

TEST(SystemFontReader, SyntheticBoldWidensOutlineAndAdvance) {
  FontChoice regular = chooseSystemFont({"Liberation Sans", false, false});
  FontChoice emboldened = regular;
  emboldened.syntheticBold = true;
  SystemFontReader plain(regular), bold(emboldened);
  const Bounds a = outlineBounds(*plain.glyph(U'l'));
  const Bounds b = outlineBounds(*bold.glyph(U'l'));
  // A 24th of the 2048-unit em (85 units) is added to the stroke and the advance: 42.5 → 42 here.
  EXPECT_NEAR((b.maxX - b.minX) - (a.maxX - a.minX), 42.5, 1);
  EXPECT_EQ(bold.advance(U'A'), 726); // (1366 + 85) / 2 = 725.5, rounded to even
  EXPECT_EQ(bold.glyph(U'A')->advance, 726);
}

TEST(SystemFontReader, UnreadableFontFileIsNamedInTheError) {
  FontChoice notAFont;
  notAFont.file = "tests/data/media/baseline.jpg";
  try {
    SystemFontReader font(notAFont);
    FAIL() << "no error";
  } catch (const FontError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("tests/data/media/baseline.jpg: cannot read the font", 0), 0u) << error.what();
  }
}

} // namespace
} // namespace movelle::platform

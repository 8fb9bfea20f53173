// Font movies for Ruffle: the device fonts a presentation's movies name are collected, each face
// becomes a movie whose font reads back with its style flags and the installed stand-in's
// advances, and Ruffle draws device-font text with them at the width the text was laid out for.
#include "package/device_font_use.h"
#include "package/font_movies.h"

#include "../player/ruffle_harness.h"
#include "platform/system_font_reader.h"
#include "swf/movie/flash_font.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_text.h"
#include "swf/format/swf_reader.h"
#include "test_files.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace movelle::package {
namespace {

namespace fs = std::filesystem;

swf::TSWFDefineFont2 onlyFontTag(const std::vector<uint8_t>& movie) {
  swf::TSWFStreamReader reader;
  reader.LoadFromBytes(movie);
  reader.ReadBody();
  std::vector<swf::TSWFDefineFont2> fonts;
  for (const auto& info : reader.Tags())
    if (info.TagObject)
      if (const auto* font = std::get_if<swf::TSWFDefineFont2>(&info.TagObject->AsVariant())) fonts.push_back(*font);
  EXPECT_EQ(fonts.size(), 1u);
  return fonts.empty() ? swf::TSWFDefineFont2{} : fonts.front();
}

std::vector<uint8_t> readBytes(const fs::path& file) {
  const std::string text = test::readFile(file);
  return {text.begin(), text.end()};
}

// The installed stand-in for a face, or nothing when it is not the expected one (the test then
// has nothing to compare with).
std::unique_ptr<platform::SystemFontReader> standIn(const DeviceFontFace& face, const std::string& expectedFamily) {
  try {
    auto reader = std::make_unique<platform::SystemFontReader>(platform::FontRequest{face.family, face.bold, face.italic});
    if (reader->choice().family == expectedFamily && !reader->choice().syntheticBold &&
        !reader->choice().syntheticItalic)
      return reader;
  } catch (const platform::FontError&) {
  }
  return nullptr;
}

TEST(FontMovie, EachStyleReadsBackWithItsFlagsGlyphsAndTheStandInsAdvances) {
  const std::set<char32_t> characters = westernCharacters();
  for (bool bold : {false, true}) {
    for (bool italic : {false, true}) {
      const DeviceFontFace face{"Arial", bold, italic};
      auto source = standIn(face, "Liberation Sans");
      if (!source) GTEST_SKIP() << "Liberation Sans is not installed (fonts-liberation2)";
      const swf::TSWFDefineFont2 font = onlyFontTag(fontMovieBytes(face, characters, *source));
      SCOPED_TRACE(fontMovieFileName(face));
      EXPECT_EQ(font.FontName, "Arial");
      EXPECT_EQ(font.Bold, bold);
      EXPECT_EQ(font.Italic, italic);
      EXPECT_TRUE(font.WideCodes);
      ASSERT_TRUE(font.Layout.has_value());
      size_t expectedGlyphs = 0;
      for (char32_t c : characters) expectedGlyphs += source->advance(c).has_value();
      ASSERT_EQ(font.Glyphs.size(), expectedGlyphs);
      ASSERT_EQ(font.CodeTable.size(), expectedGlyphs);
      ASSERT_EQ(font.Layout->Advances.size(), expectedGlyphs);
      for (size_t i = 0; i < font.CodeTable.size(); ++i)
        EXPECT_EQ(font.Layout->Advances[i], source->advance(font.CodeTable[i]).value()) << "code " << font.CodeTable[i];
      const auto letterH = std::find(font.CodeTable.begin(), font.CodeTable.end(), u'H');
      ASSERT_NE(letterH, font.CodeTable.end());
      EXPECT_GT(font.Glyphs[static_cast<size_t>(letterH - font.CodeTable.begin())].size(), 4u) << "H has no outline";
    }
  }
}

TEST(FontMovie, FileNamesKeepOnlyPlainCharacters) {
  const struct {
    DeviceFontFace face;
    const char* name;
  } cases[] = {
      {{"Arial", false, false}, "Arial.swf"},
      {{"Times New Roman", true, false}, "Times_New_Roman-Bold.swf"},
      {{"Courier New", false, true}, "Courier_New-Italic.swf"},
      {{"Calibri", true, true}, "Calibri-BoldItalic.swf"},
      {{"../x/y", false, false}, "___x_y.swf"},
      {{"MS \xEF\xBC\xB0", false, false}, "MS_efbcb0.swf"}, // a full-width letter
  };
  for (const auto& c : cases) EXPECT_EQ(fontMovieFileName(c.face), c.name) << c.face.family;
}

// A folder laid out like a converted presentation: a player naming "_sans" bold, a slide whose
// texts name device fonts the way the slide builder writes them (read-only edit texts), a font
// with outlines of its own, and a damaged movie.
class PresentationFolder : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    folder = fs::path(temp.path().toStdString());
    fs::create_directories(folder / "data");
    writeDeviceTextMovie(folder / "player.swf", {{"_sans", true, false}}, u"Slides");
    writeDeviceTextMovie(folder / "data" / "Slide1.swf", {{"Calibri", true, false}, {"Arial", false, false}},
                         u"Gr\u00FC\u00DFe \u8A9E");
    swf::TFlashMovie embedded(0, 0, 100, 100, 12, true);
    auto& font = embedded.AddIdentified(std::make_unique<swf::TFlashFont>(&outlines(), false, "Embedded", false, false, 20));
    auto& text = embedded.AddIdentified(std::make_unique<swf::TFlashText>(font, u"x", 0, 0, swf::SWFRGBA(0, 0, 0)));
    embedded.PlaceObject(&text, 1);
    embedded.SaveToFile(folder / "data" / "Slide2.swf");
    test::writeFile(folder / "data" / "Slide3.swf", "CWS\x07garbage");
  }

  swf::GlyphSource& outlines() {
    if (!source_) source_ = std::make_unique<platform::SystemFontReader>(platform::FontRequest{"Arial", false, false});
    return *source_;
  }

  // One edit text per face, stacked 60 pixels apart, 40 pixels high.
  void writeDeviceTextMovie(const fs::path& file, const std::vector<DeviceFontFace>& faces, const std::u16string& text) {
    swf::TFlashMovie movie(0, 0, 480, 60 * static_cast<int32_t>(faces.size()), 12, true);
    movie.SetVersion(7);
    movie.SetBackgroundColor(swf::TSWFRGB{255, 255, 255});
    uint16_t depth = 1;
    for (const DeviceFontFace& face : faces) {
      auto& font = movie.AddIdentified(std::make_unique<swf::TFlashFont>(&outlines(), true, face.family, face.bold,
                                                                        face.italic, 40));
      font.SetCharset(1);
      const int32_t top = 60 * (depth - 1);
      auto& edit = movie.AddIdentified(std::make_unique<swf::TFlashText>(
          font, text, swf::TSWFRect::FromBounds(0, top, 480, top + 56), swf::SWFRGBA(0, 0, 0)));
      edit.SetDynamic(true);
      font.UsedBy = swf::TFlashFont::kUsedByEditText;
      edit.ReadOnly = true;
      edit.NoSelect = true;
      movie.PlaceObject(&edit, depth++);
    }
    movie.SaveToFile(file);
  }

  QTemporaryDir temp;
  fs::path folder;
  std::unique_ptr<swf::GlyphSource> source_;
};

TEST_F(PresentationFolder, DeviceFontsAndTheirCharactersAreCollectedFromEveryMovie) {
  const auto movies = presentationMovies(folder);
  const std::vector<fs::path> expected{folder / "data" / "Slide1.swf", folder / "data" / "Slide2.swf",
                                       folder / "data" / "Slide3.swf", folder / "player.swf"};
  EXPECT_EQ(movies, expected);
  DeviceFontUse use;
  for (const auto& movie : movies) collectDeviceFonts(movie, use);
  const std::set<DeviceFontFace> faces{{"Arial", false, false}, {"Calibri", true, false}, {"_sans", true, false}};
  EXPECT_EQ(use.faces, faces) << "the font with outlines of its own is not the player's to supply";
  for (char32_t c : std::u32string(U"Slides Gr\u00FC\u00DFe \u8A9E")) EXPECT_TRUE(use.characters.count(c)) << uint32_t(c);
  ASSERT_EQ(use.problems.size(), 1u);
  EXPECT_NE(use.problems[0].find("Slide3.swf"), std::string::npos) << use.problems[0];
}

TEST_F(PresentationFolder, FontMoviesForEveryFaceWithEastAsianGlyphsOnlyWhenUsed) {
  DeviceFontUse use;
  for (const auto& movie : presentationMovies(folder)) collectDeviceFonts(movie, use);
  const FontMoviesResult result = writeFontMovies(use, folder / "fonts", "fonts/");
  EXPECT_TRUE(result.problems.empty());
  const std::vector<std::string> files{"Arial.swf", "Arial-Bold.swf", "Calibri-Bold.swf", "Courier_New.swf",
                                       "Times_New_Roman.swf"};
  std::vector<std::string> sources;
  for (const auto& file : files) sources.push_back("fonts/" + file);
  EXPECT_EQ(result.fonts.sources, sources);
  EXPECT_EQ(result.fonts.sans, std::vector<std::string>{"Arial"});
  EXPECT_EQ(result.fonts.serif, std::vector<std::string>{"Times New Roman"});
  EXPECT_EQ(result.fonts.typewriter, std::vector<std::string>{"Courier New"});
  for (const auto& file : files) {
    const auto bytes = readBytes(folder / "fonts" / file);
    EXPECT_LT(bytes.size(), 200000u) << file;
    const auto font = onlyFontTag(bytes);
    EXPECT_EQ(font.Bold, file.find("Bold") != std::string::npos) << file;
  }
  const auto hasEastAsian = [](const swf::TSWFDefineFont2& font) {
    return std::count(font.CodeTable.begin(), font.CodeTable.end(), 0x8A9E) == 1;
  };
  try {
    platform::SystemFontReader eastAsian(platform::FontRequest{"Noto Sans CJK JP", false, false});
    if (eastAsian.choice().substituted) throw platform::FontError("substituted");
    EXPECT_TRUE(hasEastAsian(onlyFontTag(readBytes(folder / "fonts" / "Calibri-Bold.swf"))));
  } catch (const platform::FontError&) {
    // Without an East Asian font the character has no glyph to write.
  }
  // Without East Asian text the movies hold the Western characters only.
  DeviceFontUse westernOnly;
  westernOnly.faces.insert({"Calibri", true, false});
  writeFontMovies(westernOnly, folder / "western", "western/");
  const auto western = onlyFontTag(readBytes(folder / "western" / "Calibri-Bold.swf"));
  EXPECT_FALSE(hasEastAsian(western));
  EXPECT_LE(western.Glyphs.size(), westernCharacters().size());
}

// The width of the ink in a band of rows: from the first to the last column holding a pixel
// clearly darker than the white stage.
std::optional<int> inkWidth(const QImage& image, int top, int bottom) {
  int first = image.width(), last = -1;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) first = std::min(first, x), last = std::max(last, x);
  if (last < 0) return std::nullopt;
  return last - first + 1;
}

// The ink width of a text in the stand-in font at `size` pixels: the advances, less the first
// glyph's left bearing and the last glyph's right bearing.
double expectedInkWidth(swf::GlyphSource& source, const std::u16string& text, double size) {
  const double scale = size / source.metrics().emSize;
  double pen = 0;
  int32_t first = 0, lastRight = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto glyph = source.glyph(text[i]).value();
    int32_t minX = INT32_MAX, maxX = INT32_MIN;
    for (const auto& contour : glyph.contours) {
      minX = std::min(minX, contour.start.x), maxX = std::max(maxX, contour.start.x);
      for (const auto& segment : contour.segments)
        minX = std::min(minX, segment.to.x), maxX = std::max(maxX, segment.to.x);
    }
    if (i == 0) first = minX;
    if (i + 1 == text.size()) lastRight = maxX;
    else pen += glyph.advance;
  }
  return (pen + lastRight - first) * scale;
}

TEST_F(PresentationFolder, RuffleDrawsDeviceFontTextInTheStandInAtItsWidthAndStyle) {
  if (auto reason = test::RuffleUnavailableReason()) GTEST_SKIP() << *reason;
  const std::vector<DeviceFontFace> faces{
      {"Arial", false, false}, {"Arial", true, false}, {"Times New Roman", false, true}, {"Calibri", true, false}};
  std::vector<std::unique_ptr<platform::SystemFontReader>> sources;
  for (const auto& face : {faces[0], faces[1]}) {
    sources.push_back(standIn(face, "Liberation Sans"));
    if (!sources.back()) GTEST_SKIP() << "Liberation Sans is not installed (fonts-liberation2)";
  }
  const std::u16string text = u"Hamburgefonstiv";
  // The movie's folder holds fonts/, which the browser check hands to Ruffle. It stays in the
  // build folder to be looked at (and played without the fonts to compare).
  const fs::path check = fs::path(MOVELLE_BINARY_DIR) / "font_movies_check";
  fs::remove_all(check);
  fs::create_directories(check);
  const fs::path movie = check / "device_text.swf";
  writeDeviceTextMovie(movie, faces, text);
  DeviceFontUse use;
  collectDeviceFonts(movie, use);
  writeFontMovies(use, check / "fonts", "fonts/");
  test::RuffleRequest request;
  request.swf = movie.string();
  request.screenshot = (check / "device_text.png").string();
  request.frames = 2;
  const auto run = test::PlayInRuffle(request);
  ASSERT_TRUE(run.loaded) << run.json;
  const QImage screenshot(QString::fromStdString(request.screenshot));
  ASSERT_FALSE(screenshot.isNull()) << run.json;
  std::vector<int> widths;
  for (size_t i = 0; i < faces.size(); ++i) {
    const int top = 60 * static_cast<int>(i);
    if (i >= sources.size()) { // the other faces: drawn at all
      EXPECT_TRUE(inkWidth(screenshot, top, top + 56).has_value()) << fontMovieFileName(faces[i]);
      continue;
    }
    const auto width = inkWidth(screenshot, top, top + 56);
    ASSERT_TRUE(width.has_value()) << "no text drawn in row " << i << "\n" << run.json;
    // The anti-aliased edge columns fall under the ink threshold: up to a few pixels less.
    EXPECT_NEAR(*width, expectedInkWidth(*sources[i], text, 40), 5.0) << fontMovieFileName(faces[i]);
    widths.push_back(*width);
  }
  // Liberation Sans Bold is wider: bold text drawn regular would fail here too.
  EXPECT_GT(widths[1], widths[0] + 8);
}

} // namespace
} // namespace movelle::package

// A font of 2,000 CJK glyphs from the system's Noto Sans CJK: its glyph table passes 64 KiB, so
// the offsets must be written wide. The movie reads back with our reader and plays without
// warnings.
#include "../player/ruffle_harness.h"

#include "platform/system_font_reader.h"
#include "swf/movie/flash_font.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_text.h"
#include "swf/format/swf_reader.h"

#include <gtest/gtest.h>

#include <fstream>

namespace movelle::swf {
namespace {

// 2000 glyphs at 50 per line make 40 lines, each 10 pixels high with one pixel between lines.
constexpr int kGlyphs = 2000, kPerLine = 50, kPixels = 10;

TEST(FlashCjkText, TwoThousandGlyphFontReadsBackAndPlays) {
  // Held in an optional so that a failed construction can be caught and turned into a skip.
  std::optional<platform::SystemFontReader> glyphs;
  try {
    glyphs.emplace(platform::FontRequest{"Noto Sans CJK JP"});
  } catch (const platform::FontError& error) {
    GTEST_SKIP() << "no CJK font: " << error.what();
  }
  // The request can be met with a different family, so the test skips unless the chosen family is
  // really a CJK one.
  if (glyphs->choice().family.find("CJK") == std::string::npos)
    GTEST_SKIP() << "Noto Sans CJK is not installed (fonts-noto-cjk); got " << glyphs->choice().family;

  std::u16string all;
  // Walks code points upward from U+4E00, keeping those the font gives an advance for, until 2000
  // are found. Every value is below U+9FFF, so it fits in one char16_t.
  for (char32_t c = 0x4E00; all.size() < kGlyphs && c < 0x9FFF; ++c)
    if (glyphs->advance(c)) all.push_back(static_cast<char16_t>(c));
  ASSERT_EQ(all.size(), size_t(kGlyphs));

  // The stage is 50*10+20 = 520 wide and 40*11+20 = 460 high.
  TFlashMovie movie(0, 0, kPerLine * kPixels + 20, (kGlyphs / kPerLine) * (kPixels + 1) + 20, 12, true);
  movie.SetBackgroundColor({255, 255, 255});
  movie.SetVersion(8);
  auto& font = movie.AddIdentified(std::make_unique<TFlashFont>(&*glyphs, false, "Noto Sans CJK JP", false, false, kPixels));
  font.SetCharset(1);
  uint16_t depth = 1;
  // Line n holds characters 50n to 50n+49 at y = 10 + 11n, each line at its own depth.
  for (size_t line = 0; line * kPerLine < all.size(); ++line) {
    auto& text = movie.AddIdentified(std::make_unique<TFlashText>(
        font, all.substr(line * kPerLine, kPerLine), 10, 10 + int32_t(line) * (kPixels + 1), SWFRGBA(0, 0, 0)));
    movie.PlaceObject(&text, depth++);
  }
  movie.ShowFrame();
  const auto bytes = movie.SaveToBytes();

  TSWFStreamReader reader;
  reader.LoadFromBytes(bytes);
  reader.ReadBody();
  const TSWFDefineFont2* read = nullptr;
  // Every tag must read without a TSWFErrorTag. If several DefineFont2 tags are read, the last one
  // is kept.
  for (const auto& info : reader.Tags()) {
    ASSERT_TRUE(info.TagObject.has_value());
    ASSERT_FALSE(std::holds_alternative<TSWFErrorTag>(*info.TagObject))
        << std::get<TSWFErrorTag>(*info.TagObject).Message;
    if (auto* f = std::get_if<TSWFDefineFont2>(&*info.TagObject)) read = f;
  }
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->WideOffsets);
  // The code points are all above 255, so the codes must be 16 bits. The code table must come out
  // sorted, just as the characters were added in ascending order.
  EXPECT_TRUE(read->WideCodes);
  EXPECT_EQ(read->Glyphs.size(), size_t(kGlyphs));
  EXPECT_TRUE(std::is_sorted(read->CodeTable.begin(), read->CodeTable.end()));

  // Without the player, only the read-back checks above count.
  if (auto reason = test::RuffleUnavailableReason()) GTEST_SKIP() << reason.value();
  const auto folder = std::filesystem::path(MOVELLE_BINARY_DIR) / "flash-cjk-text";
  std::filesystem::create_directories(folder);
  const auto swfPath = folder / "cjk.swf";
  std::ofstream(swfPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  const test::RuffleRun run = test::PlayInRuffle(
      {.swf = swfPath.string(), .screenshot = (folder / "cjk.png").string(), .frames = 1, .clicks = {}, .probes = {}});
  ASSERT_EQ(run.exitCode, 0) << run.json;
  EXPECT_TRUE(run.loaded) << run.json;
  EXPECT_TRUE(run.warnings.empty()) << run.json;
  EXPECT_TRUE(run.errors.empty()) << run.json;
}

} // namespace
} // namespace movelle::swf

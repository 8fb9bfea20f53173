// Fonts and texts: characters kept once in one order that glyph shapes, advances, the code
// table and text indices all follow (also for code-page characters 0x80-0x9F and wide
// characters), charsets, long runs split into records, big glyph tables, and edit text strings.
#include "swf/movie/flash_font.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_text.h"
#include "swf/format/tag_codec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace movelle::swf {
namespace {

// Glyphs told apart by their advance (100 + code % 997); `curves` quadratic bumps make them as
// large as wanted.
class FakeGlyphs : public GlyphSource {
public:
  explicit FakeGlyphs(int curves = 1) : curves_(curves) {}
  FontMetrics metrics() const override { return {1024, 900, 200, 76}; }
  std::optional<GlyphOutline> glyph(char32_t code) override {
    GlyphOutline outline;
    OutlineContour contour;
    contour.start = {0, -700};
    for (int i = 0; i < curves_; ++i)
      contour.segments.push_back({true, {50 + i * 10, -760}, {60 + i * 10, -700}});
    contour.segments.push_back({false, {}, {500, -700}});
    contour.segments.push_back({false, {}, {500, 0}});
    contour.segments.push_back({false, {}, {0, 0}});
    outline.contours.push_back(contour);
    outline.advance = advanceOf(code);
    return outline;
  }
  std::int32_t kerning(char32_t, char32_t) override { return 0; }
  static int32_t advanceOf(char32_t code) { return 100 + static_cast<int32_t>(code % 997); }

private:
  int curves_;
};

TSWFDefineFont2 roundTrip(const TSWFDefineFont2& font) {
  const TagContext context;
  const TSWFTag decoded = DecodeTag(font.TagCode, EncodeTagBody(TSWFTag(font), context), true, context);
  return std::get<TSWFDefineFont2>(decoded);
}

TEST(FlashFont, DuplicateCharactersAreKeptOnceInOrder) {
  FakeGlyphs glyphs;
  TFlashFont font(&glyphs, false, "Arial", false, false, 12);
  font.AddChars("bab");
  ASSERT_EQ(font.Chars().size(), 2u);
  EXPECT_EQ(font.GlyphIndex(U'a'), 0u);
  EXPECT_EQ(font.GlyphIndex(U'b'), 1u);
}

struct OrderCase {
  const char* name;
  uint8_t charset;
  std::u16string text;
  bool wideCodes;
  std::vector<uint16_t> codeTable;   // as written
  std::vector<char32_t> glyphOrder;  // the Unicode character of each written glyph
};

class FlashFontOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FlashFontOrder, ShapesAdvancesCodesAndTextIndicesAgree) {
  const OrderCase& c = GetParam();
  FakeGlyphs glyphs;
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& font = movie.AddIdentified(std::make_unique<TFlashFont>(&glyphs, false, "Arial", false, false, 12));
  font.SetCharset(c.charset);
  font.SetLayout(true);
  auto& text = movie.AddIdentified(std::make_unique<TFlashText>(font, c.text, 0, 0, SWFRGBA(0, 0, 0)));
  const TSWFDefineFont2 tag = roundTrip(font.BuildTag());
  EXPECT_EQ(tag.WideCodes, c.wideCodes);
  EXPECT_EQ(tag.CodeTable, c.codeTable);
  ASSERT_TRUE(tag.Layout.has_value());
  ASSERT_EQ(tag.Layout->Advances.size(), c.glyphOrder.size());
  for (size_t i = 0; i < c.glyphOrder.size(); ++i)
    EXPECT_EQ(tag.Layout->Advances[i], FakeGlyphs::advanceOf(c.glyphOrder[i])) << "glyph " << i;
  // Each character of the text points at the glyph written for it.
  std::vector<TSWFTag> tags;
  text.Emit(tags, 8);
  const auto& defineText = std::get<TSWFDefineText>(tags.at(0));
  ASSERT_EQ(defineText.Records.size(), 1u);
  ASSERT_EQ(defineText.Records[0].Glyphs.size(), c.text.size());
  for (size_t i = 0; i < c.text.size(); ++i)
    EXPECT_EQ(c.glyphOrder.at(defineText.Records[0].Glyphs[i].GlyphIndex), char32_t(c.text[i])) << "character " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlashFontOrder,
    ::testing::Values(
        // The euro sign is 0x80 in the code page but U+20AC: it sorts by the code written.
        OrderCase{"AnsiCodePageOrder", 0, u"\u00FF\u20ACab\u2122", false, {0x61, 0x62, 0x80, 0x99, 0xFF},
                  {U'a', U'b', U'\u20AC', U'\u2122', U'\u00FF'}},
        // A character outside the code page makes the whole font wide: Unicode order.
        OrderCase{"WideCharacterMakesUnicodeOrder", 0, u"\u20AC\u4E00a\u00FF", true, {0x61, 0xFF, 0x20AC, 0x4E00},
                  {U'a', U'\u00FF', U'\u20AC', U'\u4E00'}},
        // Shift-JIS codes (16-bit, so written as wide codes): hiragana A is 0x82A0, the
        // half-width katakana A 0xB1.
        OrderCase{"ShiftJisCodes", 128, u"\u3042\uFF71z", true, {0x7A, 0xB1, 0x82A0}, {U'z', U'\uFF71', U'\u3042'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashFont, CharsetsGiveLanguageAndFlags) {
  const struct {
    uint8_t charset;
    uint8_t language;
    bool shiftJis, ansi, wide;
  } cases[] = {{128, 2, true, false, false}, {0, 0, false, true, false}, {1, 0, false, false, true},
               {129, 3, false, true, false}, {204, 64, false, false, true}};
  for (const auto& c : cases) {
    TFlashFont font(nullptr, true, "X", false, false, 12);
    font.SetCharset(c.charset);
    font.AddChar(U'a');
    const auto tag = font.BuildTag();
    EXPECT_EQ(tag.LanguageCode, c.language) << int(c.charset);
    EXPECT_EQ(tag.ShiftJIS, c.shiftJis) << int(c.charset);
    EXPECT_EQ(tag.ANSI, c.ansi) << int(c.charset);
    EXPECT_EQ(tag.WideCodes, c.wide) << int(c.charset);
  }
}

TEST(FlashText, LongRunsAreSplitIntoRecordsOf255Glyphs) {
  FakeGlyphs glyphs;
  TFlashMovie movie(0, 0, 800, 600, 12, true);
  auto& font = movie.AddIdentified(std::make_unique<TFlashFont>(&glyphs, false, "Arial", false, false, 20));
  std::u16string text;
  for (int i = 0; i < 600; ++i) text.push_back(char16_t(u'a' + i % 26));
  auto& line = movie.AddIdentified(std::make_unique<TFlashText>(font, text, 10, 20, SWFRGBA(0, 0, 255, 128)));
  std::vector<TSWFTag> tags;
  line.Emit(tags, 8);
  const auto& tag = std::get<TSWFDefineText>(tags.at(0));
  EXPECT_EQ(tag.TagCode, 33); // colour with alpha
  ASSERT_EQ(tag.Records.size(), 3u);
  EXPECT_EQ(tag.Records[0].Glyphs.size(), 255u);
  EXPECT_EQ(tag.Records[1].Glyphs.size(), 255u);
  EXPECT_EQ(tag.Records[2].Glyphs.size(), 90u);
  EXPECT_EQ(tag.Records[0].FontID, font.CharacterID());
  EXPECT_EQ(tag.Records[0].XOffset, 200);
  EXPECT_EQ(tag.Records[0].YOffset, 752); // 400 + 900 × 400 / 1024 rounded
  EXPECT_FALSE(tag.Records[1].FontID.has_value());
  EXPECT_FALSE(tag.Records[1].XOffset.has_value());
  EXPECT_EQ(tag.Records[2].Glyphs.back().GlyphIndex, uint32_t((599 % 26)));
  // Advances at a 400-twip height; the bounds hold them all.
  int64_t width = 0;
  for (const auto& r : tag.Records)
    for (const auto& g : r.Glyphs) width += g.GlyphAdvance;
  EXPECT_EQ(tag.Records[0].Glyphs[0].GlyphAdvance, std::lround(FakeGlyphs::advanceOf(U'a') * 400 / 1024.0));
  EXPECT_EQ(tag.TextBounds.Width(), width);
  const TagContext context;
  EXPECT_EQ(DecodeTag(33, EncodeTagBody(tags[0], context), true, context).AsVariant(), tags[0].AsVariant());
}

TEST(FlashFont, GlyphTablePast64KiBUsesWideOffsets) {
  FakeGlyphs glyphs(12);
  TFlashFont font(&glyphs, false, "Big", false, false, 12);
  font.SetCharset(1);
  for (char32_t c = 0x4E00; c < 0x4E00 + 2000; ++c) font.AddChar(c);
  const auto written = font.BuildTag();
  const TagContext context;
  const auto body = EncodeTagBody(TSWFTag(written), context);
  ASSERT_GT(body.size(), 65536u);
  const auto read = std::get<TSWFDefineFont2>(DecodeTag(48, body, true, context));
  EXPECT_TRUE(read.WideOffsets);
  EXPECT_EQ(read.Glyphs, written.Glyphs);
  EXPECT_EQ(read.CodeTable, written.CodeTable);
}

TEST(FlashText, EditTextStringIsUtf8FromVersion6AndCodePageBefore) {
  TFlashMovie movie(0, 0, 800, 600, 12, true);
  auto& font = movie.AddIdentified(std::make_unique<TFlashFont>(nullptr, true, "Arial", false, false, 12));
  auto& text = movie.AddIdentified(std::make_unique<TFlashText>(font, u"caf\u00E9 \u20AC", 0, 0, SWFRGBA(0, 0, 0)));
  text.SetDynamic(true);
  EXPECT_EQ(text.MinVersion(), 4);
  const struct {
    int version;
    std::string expected;
  } cases[] = {{6, "caf\xC3\xA9 \xE2\x82\xAC"}, {5, "caf\xE9 \x80"}};
  for (const auto& c : cases) {
    std::vector<TSWFTag> tags;
    text.Emit(tags, c.version);
    const auto& tag = std::get<TSWFDefineEditText>(tags.at(0));
    EXPECT_EQ(tag.InitialText, c.expected) << c.version;
    EXPECT_EQ(tag.FontID, font.CharacterID());
    EXPECT_EQ(tag.FontHeight, 240);
  }
  // A device font used by an edit text carries layout but no glyph shapes.
  const auto fontTag = font.BuildTag();
  EXPECT_TRUE(fontTag.Layout.has_value());
  for (const auto& glyph : fontTag.Glyphs) EXPECT_TRUE(glyph.empty());
}

} // namespace
} // namespace movelle::swf

// 8-bit text of metafiles drawn in the character set of its font: double-byte sets by byte
// pairs with their per-byte advances joined, other sets by their code page.
#include "swf/metafile/metafile_player.h"
#include "swf/metafile/metafile_recording_canvas.h"
#include "metafile_test_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace movelle::swf;
using movelle::test::EmfBuilder;
using movelle::test::putU16;
using movelle::test::putU32;
using movelle::test::WmfBuilder;

// Keeps the text and advances of every text call.
class TextCapture : public RecordingCanvas {
public:
  void drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) override {
    texts.push_back(text);
    advances.push_back(style.advances);
    RecordingCanvas::drawText(origin, text, font, style);
  }
  std::vector<std::u16string> texts;
  std::vector<std::vector<double>> advances;
};

// WMF CreateFontIndirect (height -12) in a character set, then SelectObject.
WmfBuilder& selectWmfFont(WmfBuilder& b, std::uint8_t charset, const std::string& face) {
  std::vector<std::uint8_t> body;
  for (std::uint16_t word : {0xFFF4, 0, 0, 0, 400, 0}) putU16(body, word);
  putU16(body, std::uint16_t(charset << 8));
  putU16(body, 0);
  putU16(body, 0);
  body.insert(body.end(), face.begin(), face.end());
  body.push_back(0);
  return b.addRaw(0x02FB, body).add(0x012D, {0});
}

// WMF ExtTextOut at 20,30 without a box, with one advance per byte when `dx` is given.
std::vector<std::uint8_t> wmfExtTextOut(const std::string& bytes, const std::vector<std::int16_t>& dx) {
  std::vector<std::uint8_t> body;
  for (std::uint16_t word : {30, 20, int(bytes.size()), 0}) putU16(body, word);
  body.insert(body.end(), bytes.begin(), bytes.end());
  if (bytes.size() % 2) body.push_back(0);
  for (std::int16_t d : dx) putU16(body, std::uint16_t(d));
  return body;
}

struct CharsetCase {
  const char* name;
  std::uint8_t charset;
  std::string face;
  std::string bytes;
  std::vector<std::int16_t> dx;
  std::u16string text;
  std::vector<double> advances;
};

TEST(MetafileCharset, WmfTextIsDecodedByItsFontsCharacterSet) {
  const CharsetCase cases[] = {
      {"Shift-JIS pairs join their advances", 128, "MS Gothic", "\x93\xFA\x96\x7B" "A", {6, 6, 7, 7, 5},
       u"\u65E5\u672C" "A", {12, 14, 5}},
      {"Shift-JIS without advances", 128, "MS Gothic", "\x83\x4A\xB1", {}, u"\u30AB\uFF71", {}},
      {"GB 2312", 134, "SimSun", "\xD6\xD0", {9, 9}, u"\u4E2D", {18}},
      {"Hangeul", 129, "Gulim", "\xC7\xD1", {8, 8}, u"\uD55C", {16}},
      {"Big5", 136, "MingLiU", "\xA4\xA4", {8, 8}, u"\u4E2D", {16}},
      {"Greek", 161, "Arial", "\xC1\xE1", {5, 6}, u"\u0391\u03B1", {5, 6}},
      {"Russian", 204, "Arial", "\xCF\xF0", {}, u"\u041F\u0440", {}},
      {"Central European", 238, "Arial", "\x8A", {}, u"\u0160", {}},
      {"Western", 0, "Arial", "\x80\xE9", {}, u"\u20AC\u00E9", {}},
      {"cut double-byte character", 128, "MS Gothic", "A\x93", {4, 4}, u"A\uFFFD", {4, 4}},
      {"symbol", 2, "Symbol", "\xB7" "a", {}, u"\u2022\u03B1", {}},
  };
  for (const CharsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    WmfBuilder b;
    selectWmfFont(b, c.charset, c.face).addRaw(0x0A32, wmfExtTextOut(c.bytes, c.dx));
    const auto picture = b.bytes();
    TextCapture canvas;
    playMetafile(picture.data(), picture.size(), canvas, {0, 0, 100, 100});
    ASSERT_EQ(canvas.texts.size(), 1u) << canvas.joined();
    EXPECT_EQ(canvas.texts[0], c.text) << canvas.joined();
    EXPECT_EQ(canvas.advances[0], c.advances);
  }
}

TEST(MetafileCharset, WmfTextOutAndFaceNamesUseTheCharacterSetToo) {
  WmfBuilder b;
  // The face name "ＭＳ ゴシック" as Shift-JIS bytes; TextOut of 日本.
  selectWmfFont(b, 128, "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E")
      .add(0x0521, {4, 0xFA93, 0x7B96, 30, 20}); // count, bytes, y, x
  const auto picture = b.bytes();
  TextCapture canvas;
  playMetafile(picture.data(), picture.size(), canvas, {0, 0, 100, 100});
  ASSERT_EQ(canvas.texts.size(), 1u) << canvas.joined();
  EXPECT_EQ(canvas.texts[0], u"\u65E5\u672C");
  EXPECT_NE(canvas.joined().find("face=\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"),
            std::string::npos)
      << canvas.joined();
}

TEST(MetafileCharset, EmfAnsiTextFollowsTheFontToo) {
  constexpr std::uint32_t kCreateFont = 82, kSelectObject = 37, kExtTextOutA = 83;
  // LOGFONTW: height -20, Shift-JIS character set, face "MS Mincho".
  std::vector<std::uint8_t> font;
  for (std::uint32_t v : {3u, std::uint32_t(-20), 0u, 0u, 0u, 400u, 128u << 24, 0u}) putU32(font, v);
  for (char16_t c : std::u16string(u"MS Mincho")) putU16(font, c);
  font.resize(4 + 92, 0);
  // EMRTEXT at 20,30 without a box (ETO_NO_RECT): 4 bytes of text at offset 60, their advances
  // after them.
  std::vector<std::uint8_t> text;
  for (std::uint32_t v : {0u, 0u, 0u, 0u, 1u, 0u, 0u, 20u, 30u, 4u, 60u, 0x100u, 64u}) putU32(text, v);
  for (std::uint8_t byte : {0x93, 0xFA, 0x96, 0x7B}) text.push_back(byte);
  for (std::uint32_t dx : {10u, 10u, 11u, 11u}) putU32(text, dx);
  EmfBuilder b;
  b.addRaw(kCreateFont, font).add(kSelectObject, {3}).addRaw(kExtTextOutA, text);
  const auto picture = b.bytes();
  TextCapture canvas;
  playMetafile(picture.data(), picture.size(), canvas, {0, 0, 100, 100});
  ASSERT_EQ(canvas.texts.size(), 1u) << canvas.joined();
  EXPECT_EQ(canvas.texts[0], u"\u65E5\u672C");
  EXPECT_EQ(canvas.advances[0], (std::vector<double>{20, 22}));
}

} // namespace

// The text formatting exceptions against their exact stored bytes: each case is read from its
// bytes and written back to them, so reader and writer agree with the published layout (fields
// in order, skipped fields still taking their sizes, signed values, variable tab stops).
#include "pptfile/read_error.h"
#include "pptfile/text_format_codec.h"
#include "record_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace movelle::pptfile {
namespace {

using test::Bytes;
using test::appendU16;
using test::appendU32;

// Checks the text formatting exception codecs against exact byte layouts. Each CodecCase pairs a
// value with its stored bytes. checkBothWays reads the bytes through a TTextByteReader, requires
// the result to equal the value with no byte left over, then writes the value and requires the
// identical bytes back. A field read or written out of order, or at the wrong width, therefore
// fails in both directions. Bytes are spelled with le as little-endian 16-bit words, so a 32-bit
// mask or value appears as its low word followed by its high word. The last test feeds counts and
// masks that the bytes cannot satisfy and expects ReadError.
Bytes le(std::initializer_list<uint32_t> words16) {
  Bytes out;
  for (uint32_t w : words16) appendU16(out, static_cast<uint16_t>(w));
  return out;
}

// Value needs operator== so that the read result can be compared with the expected value.
template <typename Value> struct CodecCase {
  std::string name;
  Value value;
  Bytes bytes;
};

// read and write are plain function pointers, so Value must match them exactly. Where the cases
// are a braced list, Value cannot be deduced from it and is given explicitly.
template <typename Value>
void checkBothWays(const std::vector<CodecCase<Value>>& cases, Value (*read)(TTextByteReader&),
                   void (*write)(const Value&, std::vector<uint8_t>&)) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTextByteReader in(c.bytes, c.name);
    EXPECT_EQ(read(in), c.value);
    EXPECT_EQ(in.Remaining(), 0u) << "every byte is consumed";
    Bytes written;
    write(c.value, written);
    EXPECT_EQ(written, c.bytes);
  }
}

// Sets the mask and lets set fill only the fields that mask covers. Every other field keeps its
// default, so the read check also requires the reader to leave unmasked fields untouched.
TParagraphException paragraph(uint32_t masks, const std::function<void(TParagraphException&)>& set) {
  TParagraphException v;
  v.Masks = masks;
  set(v);
  return v;
}

TEST(TextFormatCodec, ParagraphExceptionsInPublishedOrder) {
  using namespace pf_mask;
  // Empty masks produce just the two zero mask words and no fields.
  const std::vector<CodecCase<TParagraphException>> cases = {
      {"nothing", paragraph(0, [](auto&) {}), le({0, 0})},
      {"bullet flags, char, font, size, colour",
       paragraph(kHasBullet | kBulletHasFont | kBulletChar | kBulletFont | kBulletSize | kBulletColor,
                 [](auto& v) {
                   // BulletFlags, BulletChar, BulletFontRef and BulletSize take one word each, in
                   // that order, after the mask words.
                   v.BulletFlags = 3;
                   v.BulletChar = 0x2022;
                   v.BulletFontRef = 2;
                   v.BulletSize = 75;
                   // The 32-bit colour 0xFE112233 is stored as 0x2233 and then 0xFE11.
                   v.BulletColor = 0xFE112233;
                 }),
       test::concat({le({0xF3, 0}), le({3, 0x2022, 2, 75}), le({0x2233, 0xFE11})})},
      {"negative spacing and bullet size are signed",
       paragraph(kBulletSize | kLineSpacing | kSpaceBefore | kSpaceAfter,
                 [](auto& v) {
                   // Negative values are stored as two's complement words: -24 as 0xFFE8, -300 as
                   // 0xFED4 and -12 as 0xFFF4. Reading them back as unsigned would break the
                   // equality check.
                   v.BulletSize = -24;
                   v.LineSpacing = -300;
                   v.SpaceBefore = -12;
                   v.SpaceAfter = 20;
                 }),
       test::concat({le({0x7040, 0}), le({0xFFE8, 0xFED4, 0xFFF4, 20})})},
      {"alignment before spacing, margins before tab size",
       paragraph(kAlign | kLineSpacing | kLeftMargin | kIndent | kDefaultTabSize,
                 [](auto& v) {
                   // The byte order 2, 100, 288, 576, 1152 puts alignment before line spacing, and
                   // left margin and indent before the default tab size.
                   v.Alignment = 2;
                   v.LineSpacing = 100;
                   v.LeftMargin = 288;
                   v.Indent = 576;
                   v.DefaultTabSize = 1152;
                 }),
       test::concat({le({0x9D00, 0}), le({2, 100, 288, 576, 1152})})},
      {"tab stops of variable length, then font alignment, wrap flags and direction",
       paragraph(kTabStops | kFontAlign | kWordWrap | kTextDirection,
                 [](auto& v) {
                   // Tab stops are a count word (2), then a position word and a type word per
                   // stop, with -10 stored as 0xFFF6. The three one-word fields follow the stops.
                   v.TabStops = {{576, 0}, {-10, 3}};
                   v.FontAlign = 1;
                   v.WrapFlags = 2;
                   v.TextDirection = 1;
                 }),
       test::concat({le({0x0000, 0x0035}), le({2, 576, 0, 0xFFF6, 3}), le({1, 2, 1})})},
      {"any wrap bit brings the one wrap word", paragraph(kCharWrap | kOverflow, [](auto& v) { v.WrapFlags = 5; }),
       test::concat({le({0, 0x000A}), le({5})})},
  };
  checkBothWays(cases, &ReadParagraphException, &WriteParagraphException);
}

// Same helper as paragraph, for character exceptions.
TCharacterException character(uint32_t masks, const std::function<void(TCharacterException&)>& set) {
  TCharacterException v;
  v.Masks = masks;
  set(v);
  return v;
}

TEST(TextFormatCodec, CharacterExceptionsInPublishedOrder) {
  using namespace cf_mask;
  const std::vector<CodecCase<TCharacterException>> cases = {
      {"style word only", character(kBold | kItalic, [](auto& v) { v.Style = 3; }), test::concat({le({3, 0}), le({3})})},
      {"fonts in order: typeface, old East Asian, ANSI, symbol",
       character(kTypeface | kOldEATypeface | kAnsiTypeface | kSymbolTypeface,
                 [](auto& v) {
                   // The four font references take one word each, in the order the case name lists
                   // them.
                   v.FontRef = 1;
                   v.OldEAFontRef = 2;
                   v.AnsiFontRef = 3;
                   v.SymbolFontRef = 4;
                 }),
       test::concat({le({0, 0x00E1}), le({1, 2, 3, 4})})},
      {"size, colour, signed position",
       character(kSize | kColor | kPosition,
                 [](auto& v) {
                   // FontSize 28 takes one word. Color 0x00FF0000 takes two words, low first (0,
                   // 0x00FF). Position -25 takes the single word 0xFFE7.
                   v.FontSize = 28;
                   v.Color = 0x00FF0000;
                   v.Position = -25;
                 }),
       test::concat({le({0, 0x000E}), le({28, 0, 0x00FF, 0xFFE7})})},
      {"later extensions keep their sizes",
       character(kPp10Ext | kNewEATypeface | kCsTypeface | kPp11Ext,
                 [](auto& v) {
                   // The two 32-bit extensions sit on either side of the two font references, each
                   // written low word first. A reader that skipped an extension without consuming
                   // its four bytes would misread the references after it.
                   v.Pp10Ext = 0x12345678;
                   v.NewEAFontRef = 5;
                   v.CsFontRef = 6;
                   v.Pp11Ext = 0x9ABCDEF0;
                 }),
       test::concat({le({0, 0x0710}), le({0x5678, 0x1234, 5, 6, 0xDEF0, 0x9ABC})})},
  };
  checkBothWays(cases, &ReadCharacterException, &WriteCharacterException);
}

TEST(TextFormatCodec, SpecialInfoRulerAndNumberingExceptions) {
  // Pp10Ext is a 32-bit value written as 7, 0. Smart tags are a 32-bit count (2) followed by a
  // 32-bit word per tag, here 9 and 10.
  TSpecialInfoException info;
  info.Masks = si_mask::kSpell | si_mask::kLanguage | si_mask::kAltLanguage | si_mask::kBidi | si_mask::kPp10Ext |
               si_mask::kSmartTag;
  info.SpellInfo = 1;
  info.Language = 0x409;
  info.AltLanguage = 0x411;
  info.Bidi = 0;
  info.Pp10Ext = 7;
  info.SmartTags = {9, 10};
  checkBothWays<TSpecialInfoException>(
      {{"every field", info, test::concat({le({0x267, 0}), le({1, 0x409, 0x411, 0}), le({7, 0}), le({2, 0, 9, 0, 10, 0})})}},
      &ReadSpecialInfoException, &WriteSpecialInfoException);

  // The shifted kIndent0 selects the indent of level 1, which matches Indent[1] = 432 in the
  // bytes. The tab count 1 precedes the stop (288, 1), and LeftMargin[0] = -10 is stored as
  // 0xFFF6.
  TRulerValues ruler;
  ruler.Masks = ruler_mask::kLevelCount | ruler_mask::kDefaultTabSize | ruler_mask::kTabStops |
                ruler_mask::kLeftMargin0 | (ruler_mask::kIndent0 << 1);
  ruler.LevelCount = 5;
  ruler.DefaultTabSize = 576;
  ruler.TabStops = {{288, 1}};
  ruler.LeftMargin[0] = -10;
  ruler.Indent[1] = 432;
  checkBothWays<TRulerValues>(
      {{"level count comes before the default tab size", ruler,
        test::concat({le({0x020F, 0}), le({5, 576, 1, 288, 1, 0xFFF6, 432})})}},
      &ReadRulerValues, &WriteRulerValues);

  TParagraphException9 numbering;
  numbering.Masks = pf_mask::kBulletBlip | pf_mask::kBulletHasScheme | pf_mask::kBulletScheme;
  // -1 is written as 0xFFFF, followed by one word each for the numbering flag, the scheme and the
  // start number.
  numbering.BulletBlipRef = -1;
  numbering.HasAutoNumber = 1;
  numbering.NumberScheme = 3;
  numbering.StartNumber = 4;
  checkBothWays<TParagraphException9>(
      {{"picture, numbering flag, scheme and start", numbering, test::concat({le({0, 0x0380}), le({0xFFFF, 1, 3, 4})})}},
      &ReadParagraphException9, &WriteParagraphException9);
}

// Each input carries the index of the reader it is fed to, and every one of those readers must
// throw ReadError.
TEST(TextFormatCodec, CountsAndFieldsBeyondTheRecordAreRefused) {
  const std::vector<std::pair<std::string, std::function<void(TTextByteReader&)>>> readers = {
      {"paragraph", [](TTextByteReader& in) { ReadParagraphException(in); }},
      {"character", [](TTextByteReader& in) { ReadCharacterException(in); }},
      {"special info", [](TTextByteReader& in) { ReadSpecialInfoException(in); }},
      {"ruler", [](TTextByteReader& in) { ReadRulerValues(in); }},
  };
  const std::vector<std::pair<size_t, Bytes>> inputs = {
      {0, {}},                                                        // no masks at all
      {0, test::concat({le({0x0000, 0x0010}), le({0xFFFF})})},        // 65535 tab stops announced, none there
      {3, test::concat({le({0x0004, 0}), le({0xFFFF})})},             // a ruler with 65535 tab stops
      {2, test::concat({le({0x0200, 0}), le({0xFFFF, 0xFFFF})})},     // 4 billion smart tags
      {1, le({0x0001, 0x0002})},                                      // a style word missing
  };
  // The first element of each input picks its reader from readers by index.
  for (const auto& [reader, bytes] : inputs) {
    SCOPED_TRACE(readers[reader].first);
    TTextByteReader in(bytes, "a test record");
    EXPECT_THROW(readers[reader].second(in), ReadError);
  }
}

} // namespace
} // namespace movelle::pptfile

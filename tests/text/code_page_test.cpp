// Windows code pages through iconv: each code page's sample both ways, bytes the code page does
// not define, characters it cannot hold, and code pages iconv does not know.
#include "text/code_page.h"
#include "text/text_encoding_error.h"

#include <gtest/gtest.h>

#include <string>

namespace movelle::text {
namespace {

// Pairs a font charset number with the code-page name codePageOfCharset must return, plus bytes
// and UTF-16 text that must map onto each other in that code page.
struct CodePageSample {
  std::uint8_t charset;
  const char* codePage;
  std::string bytes;
  std::u16string text;
};

// One sample per character set a font can name, in the code page Windows uses for it.
const CodePageSample kSamples[] = {
    {0, "CP1252", "\x80\x93\xE9", u"\u20AC\u201C\u00E9"},
    {238, "CP1250", "\x8A\xB9", u"\u0160\u0105"},
    {204, "CP1251", "\xCF\xF0\xE8", u"\u041F\u0440\u0438"},
    {161, "CP1253", "\xC1\xE1", u"\u0391\u03B1"},
    {162, "CP1254", "\xD0\xFE", u"\u011E\u015F"},
    {177, "CP1255", "\xF9\xEC", u"\u05E9\u05DC"},
    {178, "CP1256", "\xC7\xE1", u"\u0627\u0644"},
    {186, "CP1257", "\xC0\xE0", u"\u0104\u0105"},
    {163, "CP1258", "\xC3\xE3", u"\u0102\u0103"},
    {222, "CP874", "\xA1\xD2", u"\u0E01\u0E32"},
    {128, "CP932", "\x93\xFA\x96\x7B\xB1", u"\u65E5\u672C\uFF71"},
    {134, "CP936", "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
    {129, "CP949", "\xC7\xD1\xB1\xDB", u"\uD55C\uAE00"},
    {136, "CP950", "\xA4\xA4\xA4\xE5", u"\u4E2D\u6587"},
};

// Each sample must agree across whole-string decode, encode and character-by-character decode.
TEST(CodePage, EachCharacterSetsCodePageRoundTripsItsSample) {
  for (const CodePageSample& c : kSamples) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(codePageOfCharset(c.charset), c.codePage);
    EXPECT_EQ(decodeCodePage(c.bytes, c.codePage), c.text);
    EXPECT_EQ(encodeCodePage(c.text, c.codePage), c.bytes);
    const CharacterDecoding byCharacter = decodeCodePageByCharacter(c.bytes, c.codePage);
    EXPECT_EQ(byCharacter.text, c.text);
  }
  // Charsets with no sample, such as 1, 2 and 255, fall back to CP1252.
  EXPECT_EQ(codePageOfCharset(1), "CP1252");   // DEFAULT_CHARSET
  EXPECT_EQ(codePageOfCharset(2), "CP1252");   // SYMBOL_CHARSET: the symbol tables give its characters
  EXPECT_EQ(codePageOfCharset(255), "CP1252"); // OEM_CHARSET
}

struct DecodeCase {
  const char* name;
  const char* codePage;
  std::string bytes;
  std::u16string text;
};

// Both decoders must give the same text, with one U+FFFD for each byte that does not form a
// character.
TEST(CodePage, BytesTheCodePageDoesNotDefineBecomeReplacements) {
  const DecodeCase cases[] = {
      {"undefined byte of 1252", "CP1252", "a\x81" "b", u"a\uFFFDb"},
      {"lead byte cut at the end", "CP932", "\x93\xFA\x93", u"\u65E5\uFFFD"},
      {"lead byte before a space", "CP932", "\x81 x", u"\uFFFD x"},
      {"byte no character starts", "CP936", "\xFF" "a", u"\uFFFDa"},
      {"invalid UTF-8", "UTF-8", "a\xC0\xAF", u"a\uFFFD\uFFFD"},
      {"empty", "CP932", "", u""},
  };
  // For example, CP932 bytes 93 FA 93 give U+65E5 and then one replacement for the cut lead byte.
  // The bytes 81 20 78 keep the space, so a lead byte does not swallow the ASCII byte after it.
  // Empty input gives empty text and no error.
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeCodePage(c.bytes, c.codePage), c.text);
    EXPECT_EQ(decodeCodePageByCharacter(c.bytes, c.codePage).text, c.text);
  }
}

// Long runs check that decoding keeps going byte by byte to the end: 100000 undefined CP1252 bytes
// give exactly 100000 replacements, and 20000 bytes of 0xFF in CP932 give 20000 replacements from
// both decoders.
TEST(CodePage, LongBrokenInputEndsWithOneReplacementPerByte) {
  const std::string undefinedIn1252(100000, '\x81');
  EXPECT_EQ(decodeCodePage(undefinedIn1252, "CP1252"), std::u16string(undefinedIn1252.size(), u'\uFFFD'));
  const std::string undefinedIn932(20000, '\xFF');
  EXPECT_EQ(decodeCodePage(undefinedIn932, "CP932"), std::u16string(undefinedIn932.size(), u'\uFFFD'));
  EXPECT_EQ(decodeCodePageByCharacter(undefinedIn932, "CP932").text, std::u16string(undefinedIn932.size(), u'\uFFFD'));
}

struct EncodeCase {
  const char* name;
  const char* codePage;
  std::u16string text;
  std::string bytes;
};

// A character the code page lacks becomes one '?'. A surrogate pair counts as one character and
// gives one '?'. A lone surrogate also becomes '?' without eating the letter next to it.
TEST(CodePage, CharactersTheCodePageCannotHoldBecomeQuestionMarks) {
  const EncodeCase cases[] = {
      {"Japanese in 1252", "CP1252", u"a\u65E5b", "a?b"},
      {"a pair is one character", "CP1252", u"\U0001F600!", "?!"},
      {"lone high surrogate keeps the next letter", "CP1252", std::u16string{char16_t(0xD83D), u'x'}, "?x"},
      {"lone low surrogate", "CP932", std::u16string{u'x', char16_t(0xDE00)}, "x?"},
      {"lone surrogate in UTF-8", "UTF-8", std::u16string{char16_t(0xDC00)}, "\xEF\xBF\xBD"},
  };
  // The UTF-8 target writes EF BF BD, the encoding of U+FFFD, instead of '?'.
  for (const EncodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encodeCodePage(c.text, c.codePage), c.bytes);
  }
}

// A double-byte code comes back as the lead byte times 256 plus the trail byte: 93 FA becomes
// 0x93FA. A single byte comes back as its value. When the code page cannot hold the character, the
// result is nullopt rather than the '?' that encodeCodePage writes.
TEST(CodePage, CodeOfOneCharacter) {
  EXPECT_EQ(codeInCodePage(U'\u65E5', "CP932"), 0x93FA);
  EXPECT_EQ(codeInCodePage(U'\u00E9', "CP1252"), 0xE9);
  EXPECT_EQ(codeInCodePage(U'?', "CP1252"), '?');
  EXPECT_EQ(codeInCodePage(U'\u65E5', "CP1252"), std::nullopt);
  EXPECT_EQ(codeInCodePage(U'\U0001F600', "CP932"), std::nullopt);
}

// The unknown name must appear in the TextEncodingError message. All three entry points throw for
// an unknown code page.
TEST(CodePage, CodePagesIconvDoesNotKnowAreNamedInTheError) {
  try {
    decodeCodePage("a", "CP99999");
    FAIL() << "no error";
  } catch (const TextEncodingError& error) {
    EXPECT_NE(std::string(error.what()).find("CP99999"), std::string::npos) << error.what();
  }
  EXPECT_THROW(encodeCodePage(u"a", "NO-SUCH-CODE-PAGE"), TextEncodingError);
  EXPECT_THROW(decodeCodePageByCharacter("a", "CP99999"), TextEncodingError);
}

// Numeric code pages: with 1200 the bytes are read as UTF-16LE, so 93 FA becomes U+FA93. With
// 65001 the lone E9 is not valid UTF-8 and becomes U+FFFD. With 28591 and with the unknown 12345,
// E9 becomes U+00E9.
TEST(CodePage, NumberedCodePagesOfDocuments) {
  const std::uint8_t japanese[] = {0x93, 0xFA, 0x96, 0x7B};
  EXPECT_EQ(decodeWindowsCodePage(japanese, sizeof japanese, 932), u"\u65E5\u672C");
  EXPECT_EQ(decodeWindowsCodePage(japanese, sizeof japanese, 1200), u"\uFA93\u7B96"); // UTF-16LE
  const std::uint8_t western[] = {'C', 'a', 'f', 0xE9};
  EXPECT_EQ(decodeWindowsCodePage(western, sizeof western, 65001), u"Caf\uFFFD");
  EXPECT_EQ(decodeWindowsCodePage(western, sizeof western, 28591), u"Caf\u00E9");
  EXPECT_EQ(decodeWindowsCodePage(western, sizeof western, 12345), u"Caf\u00E9"); // unknown: 1252
  EXPECT_EQ(iconvNameOfCodePage(10000), "MACINTOSH");
}

// firstByteOfUnit gives, for each UTF-16 unit, the offset of the byte where its character starts:
// 'a' at 0, U+65E5 at 1 (from the two bytes 93 FA), 'b' at 3, and the replacement for the lone 81
// at 4.
TEST(CodePage, CharacterByCharacterKnowsWhereEachUnitsCharacterStarts) {
  const CharacterDecoding decoded = decodeCodePageByCharacter("a\x93\xFA" "b\x81", "CP932");
  EXPECT_EQ(decoded.text, u"a\u65E5b\uFFFD");
  EXPECT_EQ(decoded.firstByteOfUnit, (std::vector<std::size_t>{0, 1, 3, 4}));
  // A base letter and a following mark stay two characters, as a drawing call gives them.
  const CharacterDecoding vietnamese = decodeCodePageByCharacter("a\xEC", "CP1258");
  // Byte EC decodes to the combining mark U+0301 as its own unit, starting at offset 1.
  EXPECT_EQ(vietnamese.text, u"a\u0301");
  EXPECT_EQ(vietnamese.firstByteOfUnit, (std::vector<std::size_t>{0, 1}));
}

} // namespace
} // namespace movelle::text

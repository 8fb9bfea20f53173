// UTF-16 and UTF-8 both ways, with the one rule for broken input: every lone surrogate and every
// byte that starts no well-formed UTF-8 sequence becomes U+FFFD.
#include "text/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace movelle::text {
namespace {

struct Utf16Case {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

// A high surrogate joins only the low surrogate directly after it. In "two highs then a low", the
// first high becomes EF BF BD and the second joins the low as a four-byte sequence. A reversed
// pair gives two replacements.
TEST(Utf16ToUtf8, PairsJoinAndLoneSurrogatesBecomeReplacements) {
  const Utf16Case cases[] = {
      {"empty", u"", ""},
      {"ASCII", u"Slide 1", "Slide 1"},
      {"two and three bytes", u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
      {"pair", u"\U00020B9F", "\xF0\xA0\xAE\x9F"},
      {"last plane character", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"high at the end", std::u16string(u"a") + char16_t(0xD842), "a\xEF\xBF\xBD"},
      {"low alone", std::u16string(u"a") + char16_t(0xDC00) + u"b", "a\xEF\xBF\xBD" "b"},
      {"reversed pair", std::u16string{char16_t(0xDFB7), char16_t(0xD842)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"high before a letter", std::u16string{char16_t(0xD842), u'x'}, "\xEF\xBF\xBDx"},
      {"two highs then a low", std::u16string{char16_t(0xD842), char16_t(0xD842), char16_t(0xDFB7)},
       "\xEF\xBF\xBD\xF0\xA0\xAE\xB7"},
      {"NUL kept", std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
  }
}

// The same units that utf16ToUtf8 replaces are also replaced by withoutLoneSurrogates and
// utf16ToCodePoints, while a valid pair passes through unchanged.
TEST(Utf16ToUtf8, LoneSurrogatesFollowTheSameRuleEverywhere) {
  const std::u16string broken{u'a', char16_t(0xDC00), char16_t(0xD800)};
  EXPECT_EQ(withoutLoneSurrogates(broken), u"a\uFFFD\uFFFD");
  EXPECT_EQ(utf16ToCodePoints(broken), U"a\uFFFD\uFFFD");
  EXPECT_EQ(withoutLoneSurrogates(u"\U0001F600"), u"\U0001F600");
}

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

// A rejected sequence gives one U+FFFD per byte, not one per sequence. For example, the encoded
// surrogate ED A0 80 gives three replacements and the overlong F0 82 82 AC gives four.
TEST(Utf8ToUtf16, WellFormedSequencesDecodeAndEachBadByteIsReplaced) {
  const Utf8Case cases[] = {
      {"ASCII", "abc", u"abc"},
      {"every length", "\x41\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"A\u00E9\u20AC\U0001F600"},
      {"lone continuation byte", "a\x80" "b", u"a\uFFFDb"},
      {"bad lead bytes", "\xFE\xFF", u"\uFFFD\uFFFD"},
      {"cut at the end", "a\xE2\x82", u"a\uFFFD\uFFFD"},
      {"lead then ASCII", "\xC3" "A", u"\uFFFDA"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong four bytes", "\xF0\x82\x82\xAC", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    // Encoding the decoded text must give the same bytes as encoding the expected text, so no lone
    // surrogate can remain in the decoder's output.
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(c.utf8)), utf16ToUtf8(c.utf16)); // the output is well-formed
  }
  EXPECT_EQ(utf8ToCodePoints("\xC0\xAF\xF0\x9F\x98\x80"), U"\uFFFD\uFFFD\U0001F600");
}

// Surrogate code points and values above 0x10FFFF both become U+FFFD, while a valid character such
// as U+00E9 or U+1F600 is encoded normally (the latter as a surrogate pair in UTF-16).
TEST(AppendUtf, CodePointsThatAreNoCharactersBecomeReplacements) {
  std::string utf8;
  appendUtf8(utf8, 0xD800);
  appendUtf8(utf8, 0x110000);
  appendUtf8(utf8, U'\u00E9');
  EXPECT_EQ(utf8, "\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA9");
  std::u16string utf16;
  appendUtf16(utf16, 0xDFFF);
  appendUtf16(utf16, 0x1F600);
  EXPECT_EQ(utf16, u"\uFFFD\U0001F600");
}

// Little-endian: 41 00 gives 'A', and 3D D8 00 DE gives D83D DE00, which is U+1F600; the odd last
// byte 7F is dropped. Big-endian over the first four bytes gives U+4100 and U+3DD8.
TEST(Utf16Bytes, BothByteOrdersAndAnOddLastByteDropped) {
  const std::uint8_t bytes[] = {0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x7F};
  EXPECT_EQ(utf16leToText(bytes, sizeof bytes), u"A\U0001F600");
  EXPECT_EQ(utf16beToText(bytes, 4), u"\u4100\u3DD8");
  const std::uint8_t latin1[] = {'C', 'a', 'f', 0xE9};
  EXPECT_EQ(latin1ToText(latin1, sizeof latin1), u"Caf\u00E9");
}

} // namespace
} // namespace movelle::text

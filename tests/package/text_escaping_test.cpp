// Escaping for HTML, JavaScript strings and link segments.
#include "package/text_escaping.h"
#include "text/utf.h"

#include <gtest/gtest.h>

namespace {

using namespace movelle::package;

// Each row gives one input and its expected form in HTML, in a JavaScript string literal and in a
// link segment.
TEST(TextEscaping, EachPlaceFromOneTable) {
  struct Case {
    std::string text, html, javaScript, segment;
  };
  const Case cases[] = {
      {"Plain Title 1", "Plain Title 1", "Plain Title 1", "Plain%20Title%201"},
      {"a<b & c>d", "a&lt;b &amp; c&gt;d", "a\\u003Cb \\u0026 c\\u003Ed", "a%3Cb%20%26%20c%3Ed"},
      {"say \"hi\" it's", "say &quot;hi&quot; it&#39;s", "say \\u0022hi\\u0022 it\\u0027s",
       "say%20%22hi%22%20it%27s"},
      {"</script>", "&lt;/script&gt;", "\\u003C/script\\u003E", "%3C%2Fscript%3E"},
      {"a\r\nb\tc", "a&#13;&#10;b&#9;c", "a\\u000D\\u000Ab\\u0009c", "a%0D%0Ab%09c"},
      {"back\\slash", "back\\slash", "back\\\\slash", "back%5Cslash"},
      {"Caf\xC3\xA9", "Caf&#233;", "Caf\\u00E9", "Caf%C3%A9"},
      {"\xF0\x9F\x98\x80", "&#128512;", "\\uD83D\\uDE00", "%F0%9F%98%80"},
      // A byte that is not UTF-8, and a control character.
      {"x\xFFy", "x&#65533;y", "x\\uFFFDy", "x%FFy"},
      {std::string("a\x01") + "b", "a&#1;b", "a\\u0001b", "a%01b"},
      {"\xE2\x80\xA8", "&#8232;", "\\u2028", "%E2%80%A8"},
      // Only letters, digits and - . _ ~ stay as they are in a link segment.
      {"a-b.c_d~e#f?g%h", "a-b.c_d~e#f?g%h", "a-b.c_d~e#f?g%h", "a-b.c_d~e%23f%3Fg%25h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escapeHtml(c.text), c.html) << c.text;
    EXPECT_EQ(escapeJavaScriptString(c.text), c.javaScript) << c.text;
    EXPECT_EQ(percentEncodeSegment(c.text), c.segment) << c.text;
  }
}

// utf8ToCodePoints gives one U+FFFD for each byte of an invalid sequence, including a sequence cut
// off at the end of the text.
TEST(TextEscaping, MalformedUtf8BecomesOneReplacementPerBadByte) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"\xC3", U"\xFFFD"},                       // cut sequence
      {"\xC0\xAF", U"\xFFFD\xFFFD"},             // overlong '/'
      {"\xED\xA0\x80", U"\xFFFD\xFFFD\xFFFD"},   // a surrogate
      {"\xF4\x90\x80\x80", U"\xFFFD\xFFFD\xFFFD\xFFFD"}, // past U+10FFFF
      {"ok\xE2\x82", U"ok\xFFFD\xFFFD"},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(movelle::text::utf8ToCodePoints(bytes), expected);
}

} // namespace

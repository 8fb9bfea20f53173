// Text from files on its way to the terminal: control characters and reordering marks are shown
// as escapes, everything else (accents, CJK, emoji) passes as written.
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace movelle::cli {
namespace {

TEST(TerminalText, ControlCharactersBecomeVisibleEscapes) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"Plain title", "Plain title"},
      {"Café 表 😀", "Café 表 😀"},
      {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7F"},
      {"csi\xc2\x9b" "31m", "csi\\u{009B}31m"},                     // C1 control in UTF-8
      {"\xe2\x80\xae" "txt.exe", "\\u{202E}txt.exe"},               // right-to-left override
      {"line\xe2\x80\xa8sep", "line\\u{2028}sep"},                  // line separator
      {"bad\xff", "bad\xef\xbf\xbd"},                               // not UTF-8: U+FFFD
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

TEST(TerminalText, Utf16TextIsEscapedTheSameWay) {
  EXPECT_EQ(printable(std::u16string_view(u"\x1b[31mRot\u00e9")), "\\x1B[31mRoté");
}

} // namespace
} // namespace movelle::cli

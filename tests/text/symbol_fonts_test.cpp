// Characters of the symbol fonts become the Unicode characters they show, stored as the byte or
// in its private-use form; other fonts and unlisted codes keep their characters.
#include "text/symbol_fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace movelle::text {
namespace {

struct SymbolCase {
  const char16_t* font;
  char16_t code;
  char16_t unicode;
};

TEST(SymbolFonts, CodesBecomeTheCharactersTheyShow) {
  const SymbolCase cases[] = {
      {u"Wingdings", u'n', 0x25A0},        // black square bullet
      {u"Wingdings", 0xF06E, 0x25A0},      // the same in its private-use form
      {u"Wingdings", 0xA7, 0x25AA},        // small square bullet
      {u"Wingdings", 0xD8, 0x27A2},        // arrowhead bullet
      {u"Wingdings", 0xFC, 0x2713},        // check mark
      {u"Wingdings", u'l', 0x25CF},        // black circle
      {u"Wingdings", 0x81, 0x2460},        // circled one
      {u"Wingdings", 0x8A, 0x2469},        // circled ten
      {u"wingdings ", 0x76, 0x2756},       // name in any case, spaces around it
      {u"Wingdings 2", u'P', 0x2713},      // check mark
      {u"Wingdings 3", u'u', 0x25B6},      // right triangle
      {u"Webdings", u'4', 0x25B6},         // play triangle
      {u"Symbol", u'a', 0x03B1},           // alpha
      {u"Symbol", u'W', 0x03A9},           // Omega
      {u"Symbol", 0xF070, 0x03C0},         // pi in its private-use form
      {u"Symbol", 0xB7, 0x2022},           // bullet
      {u"Symbol", 0xBB, 0x2248},           // almost equal
      {u"Symbol", 0xAE, 0x2192},           // right arrow
      {u"Symbol", 0xD6, 0x221A},           // square root
      {u"Symbol", u'1', u'1'},             // digits show themselves
      {u"Symbol", 0xF031, u'1'},           // also in their private-use form
      {u"Monotype Sorts", u'l', 0x25CF},   // black circle
      {u"Monotype Sorts", 0xE4, 0x27A4},   // arrowhead
      {u"Monotype Sorts", u'3', 0x2713},   // check mark
      {u"Zapf Dingbats", u'n', 0x25A0},    // black square
      {u"Arial", u'n', u'n'},              // not a symbol font
      {u"Arial", 0xF06E, 0xF06E},          // nor its private-use codes
      {u"Wingdings", 0x0410, 0x0410},      // outside the font's codes
      {u"Wingdings", u'\r', u'\r'},        // breaks stay breaks
  };
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(std::string(c.font, c.font + std::char_traits<char16_t>::length(c.font)) + " " + std::to_string(c.code));
    EXPECT_EQ(symbolFontCharacter(c.font, c.code), c.unicode);
  }
}

TEST(SymbolFonts, TextKeepsItsLengthAndSymbolFontsDrawInTheStandIn) {
  EXPECT_EQ(symbolFontText(u"Wingdings", u"n\tn\r"), u"\u25A0\t\u25A0\r");
  EXPECT_EQ(symbolFontText(u"Times New Roman", u"n\tn"), u"n\tn");
  EXPECT_TRUE(isSymbolFont(u"Monotype Sorts"));
  EXPECT_FALSE(isSymbolFont(u"Wingdings 4"));
  EXPECT_FALSE(isSymbolFont(u""));
  EXPECT_EQ(drawingFontOf(u"Symbol"), kSymbolStandInFont);
  EXPECT_EQ(drawingFontOf(u"Arial"), u"Arial");
}

} // namespace
} // namespace movelle::text

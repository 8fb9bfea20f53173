// Symbol fonts (Symbol, Wingdings, Wingdings 2 and 3, Webdings, Monotype Sorts / Zapf
// Dingbats) draw their own pictures for plain character codes: Wingdings "n" is a black square,
// Symbol "a" is alpha. These fonts are not installed on Linux and players do not have them, so
// such characters are drawn, measured and written as the Unicode characters they show, in a font
// that has them. The stored code may be the byte (0x20-0xFF) or its private-use form
// (0xF020-0xF0FF); both map alike. Every mapped character is one UTF-16 unit, so text positions
// stay as stored.
#pragma once

#include <string>
#include <string_view>

namespace movelle::text {

// The installed font that has the mapped characters (measuring and drawing).
inline constexpr char16_t kSymbolStandInFont[] = u"DejaVu Sans";

// Whether the font (case-insensitive, surrounding spaces ignored) is one of the symbol fonts
// above.
bool isSymbolFont(std::u16string_view fontName);

// The Unicode character showing what Code shows in the font; Code itself when the font is no
// symbol font, and the plain byte when the font has no picture listed for it.
char16_t symbolFontCharacter(std::u16string_view fontName, char16_t code);

// Text mapped character by character (same length).
std::u16string symbolFontText(std::u16string_view fontName, std::u16string_view text);

// The font to draw and measure text of FontName in: the stand-in for symbol fonts, else the
// name itself.
std::u16string drawingFontOf(const std::u16string& fontName);

} // namespace movelle::text

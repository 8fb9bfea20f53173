// Text of the 8-bit text records (EMF ExtTextOutA, WMF TextOut and ExtTextOut) decoded by the
// selected font's character set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace movelle::swf {

// Windows-1252 for the Western, default and unknown character sets; for the symbol character
// set each byte b becomes U+F000 + b, where symbol fonts keep their glyphs.
std::u16string decodeAnsiText(const std::uint8_t* bytes, std::size_t count, std::uint8_t charset);

// Text drawn with the "Symbol" face (any case) rewritten as the Unicode characters that face
// shows, so that any font can draw it; text of other faces is left alone.
void mapSymbolFontText(std::u16string& text, const std::string& faceName);

// UTF-16 text (face names, file names) as UTF-8, surrogate pairs joined.
std::string utf8FromUtf16(const std::u16string& text);

} // namespace movelle::swf

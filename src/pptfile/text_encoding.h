// Text conversions at the edges of the model: the model keeps UTF-16 text, callers print UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace movelle::pptfile {

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
// UTF-16LE bytes to text (an odd last byte is dropped).
std::u16string utf16leToText(const uint8_t* data, size_t byteCount);
// 8-bit text whose bytes are the low bytes of UTF-16 characters (ISO 8859-1).
std::u16string latin1ToText(const uint8_t* data, size_t byteCount);
// 8-bit or multi-byte text in a Windows code page (1252, 932, 936, 65001, ...). Code page 1200
// is UTF-16LE. An unknown code page is read as 1252; undecodable bytes become U+FFFD.
std::u16string codePageToText(const uint8_t* data, size_t byteCount, uint16_t codePage);

} // namespace movelle::pptfile

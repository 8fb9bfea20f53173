// UTF-16 text to the bytes of a Windows code page (through iconv), for fonts and texts written
// in movies older than version 6, whose strings are not UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace movelle::swf {

// The iconv name of the code page of a Windows character set (ANSI_CHARSET 0, SHIFTJIS_CHARSET
// 128, ...); CP1252 for sets without a code page of their own.
std::string CodePageForCharset(uint8_t charset);

// Characters the code page cannot hold become '?'. Throws SwfError when iconv does not know the
// code page.
std::string EncodeToCodePage(std::u16string_view text, const std::string& codePage);

// The code of one character in the code page (a double-byte character as lead byte × 256 +
// trail byte), or nothing when the code page cannot hold it.
std::optional<uint16_t> CodeInCodePage(char32_t character, const std::string& codePage);

// Bytes of a code page to UTF-16; bytes it does not define become U+FFFD.
std::u16string DecodeFromCodePage(std::string_view bytes, const std::string& codePage);

// UTF-16 to UTF-8 (unpaired surrogates become '?').
std::string Utf16ToUtf8(std::u16string_view text);

} // namespace movelle::swf

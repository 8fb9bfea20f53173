// Windows code pages to and from UTF-16, through iconv. Code pages are named as iconv knows
// them ("CP1252", "CP932", "UTF-8"). Malformed input never fails a conversion: a byte (or cut
// multi-byte character) the code page does not define becomes U+FFFD, and a character the code
// page cannot hold becomes '?'. A code page iconv does not know throws TextEncodingError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movelle::text {

// The character set byte of a font that draws symbol pictures instead of letters.
inline constexpr std::uint8_t kSymbolCharset = 2;

// iconv's name of a Windows code page number (1252 → "CP1252", 65001 → "UTF-8", ...).
std::string iconvNameOfCodePage(std::uint16_t codePage);

// The code page of a Windows character set (ANSI_CHARSET 0, SHIFTJIS_CHARSET 128, ...); CP1252
// for the ANSI, default and symbol sets and for sets without a code page of their own.
std::string codePageOfCharset(std::uint8_t charset);

std::u16string decodeCodePage(std::string_view bytes, const std::string& codePage);
// Lone surrogates are encoded as U+FFFD would be.
std::string encodeCodePage(std::u16string_view text, const std::string& codePage);

// Text stored with a code page number, as documents keep it: 1200 is UTF-16LE, and a code page
// iconv does not know is read as 1252.
std::u16string decodeWindowsCodePage(const std::uint8_t* data, std::size_t byteCount, std::uint16_t codePage);

// The code of one character in the code page (a double-byte character as lead byte × 256 +
// trail byte), or nothing when the code page cannot hold it.
std::optional<std::uint16_t> codeInCodePage(char32_t character, const std::string& codePage);

// Text decoded one character at a time, as a text-drawing call sees it: each UTF-16 unit knows
// the offset of the first byte of its character, so per-byte data (advances) can follow the
// characters. Characters are never composed across bytes.
struct CharacterDecoding {
  std::u16string text;
  std::vector<std::size_t> firstByteOfUnit;
};
CharacterDecoding decodeCodePageByCharacter(std::string_view bytes, const std::string& codePage);

} // namespace movelle::text

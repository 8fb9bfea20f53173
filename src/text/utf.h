// UTF-16 and UTF-8. The model keeps UTF-16 text as stored in the files; files, logs and movies
// take UTF-8.
//
// One rule for broken input everywhere: a lone surrogate (a high one not followed by a low one,
// or a low one not preceded by a high one) becomes U+FFFD, and so does each byte of UTF-8 that
// does not start a well-formed sequence (bad lead or continuation bytes, overlong forms, encoded
// surrogates, values past U+10FFFF, a sequence cut short). Nothing is dropped silently and the
// output is always well-formed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace movelle::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);
// UTF-8 to code points, by the same rule.
std::u32string utf8ToCodePoints(std::string_view text);
// UTF-16 to code points, by the same rule.
std::u32string utf16ToCodePoints(std::u16string_view text);

// One code point appended; a surrogate or a value past U+10FFFF is appended as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);
void appendUtf16(std::u16string& out, char32_t codePoint);

// UTF-16 text with its lone surrogates replaced, so that any later step sees pairs only.
std::u16string withoutLoneSurrogates(std::u16string_view text);

// UTF-16 code units from bytes (an odd last byte is dropped); surrogates are kept as stored.
std::u16string utf16leToText(const std::uint8_t* data, std::size_t byteCount);
std::u16string utf16beToText(const std::uint8_t* data, std::size_t byteCount);
// 8-bit text whose bytes are the low bytes of UTF-16 characters (ISO 8859-1).
std::u16string latin1ToText(const std::uint8_t* data, std::size_t byteCount);

} // namespace movelle::text

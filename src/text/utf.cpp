/*
 * Converts text between UTF-16, UTF-8 and code points by decoding one code point at a time and
 * encoding it again. The two decoders report how many units or bytes they consumed. The forEach
 * templates advance by that count and pass each code point to a sink lambda that appends to the
 * output. The byte readers at the end only build UTF-16 units and check nothing.
 */
#include "text/utf.h"

namespace movelle::text {

namespace {

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isScalarValue(char32_t c) { return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF); }

// The code point starting at `at` and how many units it takes.
char32_t utf16CodePointAt(std::u16string_view text, std::size_t at, std::size_t& units) {
  // The first unit is widened to char32_t before anything else, so the surrogate tests and the
  // pair arithmetic below work on a 32-bit value.
  const char32_t c = text[at];
  units = 1;
  if (isHighSurrogate(c) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
    units = 2;
    // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00);
  }
  // A high surrogate with no low one after it, or a low one on its own, fails isScalarValue and
  // becomes U+FFFD. It takes one unit, so the next unit is decoded fresh.
  return isScalarValue(c) ? c : kReplacementCharacter;
}

// The code point of the well-formed UTF-8 sequence starting at `at` and its length, or U+FFFD
// with length 1.
char32_t utf8CodePointAt(std::string_view text, std::size_t at, std::size_t& length) {
  // Indexed by sequence length, this is the smallest value each length may encode. Anything below
  // it is an overlong form; for example, C0 80 decodes to 0, which is below 0x80.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<std::uint8_t>(text[at]);
  // The lead byte's high bits give the length: 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is 4.
  // Continuation bytes (10xxxxxx) and F8-FF give 0.
  const std::size_t expected = lead < 0x80             ? 1
                               : (lead >> 5) == 0x6    ? 2
                               : (lead >> 4) == 0xE    ? 3
                               : (lead >> 3) == 0x1E   ? 4
                                                       : 0;
  // The length stays 1 on every failure, so only the lead byte is replaced and decoding resumes at
  // the very next byte.
  length = 1;
  if (expected == 0 || at + expected > text.size()) return kReplacementCharacter;
  // The mask keeps the lead's payload bits; for a 3-byte lead, 0x7F >> 3 = 0x0F keeps the low four
  // bits.
  char32_t c = expected == 1 ? lead : lead & (0x7F >> expected);
  for (std::size_t k = 1; k < expected; ++k) {
    const auto next = static_cast<std::uint8_t>(text[at + k]);
    if ((next & 0xC0) != 0x80) return kReplacementCharacter;
    c = (c << 6) | (next & 0x3F);
  }
  // ED A0 80 decodes to 0xD800 and F4 90 80 80 decodes to 0x110000; both are rejected here.
  if (c < kSmallest[expected] || !isScalarValue(c)) return kReplacementCharacter;
  length = expected;
  return c;
}

template <typename Sink>
void forEachUtf16CodePoint(std::u16string_view text, Sink sink) {
  // The decoder sets units before the increment runs, so i moves past a whole pair at once.
  for (std::size_t i = 0, units = 0; i < text.size(); i += units) sink(utf16CodePointAt(text, i, units));
}

template <typename Sink>
void forEachUtf8CodePoint(std::string_view text, Sink sink) {
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) sink(utf8CodePointAt(text, i, length));
}

} // namespace

void appendUtf8(std::string& out, char32_t c) {
  if (!isScalarValue(c)) c = kReplacementCharacter;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (!isScalarValue(c)) c = kReplacementCharacter;
  // Example: 0x1F600 - 0x10000 = 0xF600. 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF =
  // 0x200 gives DE00.
  if (c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  forEachUtf16CodePoint(text, [&out](char32_t c) { appendUtf8(out, c); });
  return out;
}

std::u32string utf16ToCodePoints(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  forEachUtf16CodePoint(text, [&out](char32_t c) { out.push_back(c); });
  return out;
}

std::u16string withoutLoneSurrogates(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  forEachUtf16CodePoint(text, [&out](char32_t c) { appendUtf16(out, c); });
  return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  forEachUtf8CodePoint(text, [&out](char32_t c) { appendUtf16(out, c); });
  return out;
}

std::u32string utf8ToCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  forEachUtf8CodePoint(text, [&out](char32_t c) { out.push_back(c); });
  return out;
}

std::u16string utf16leToText(const std::uint8_t* data, std::size_t byteCount) {
  std::u16string out;
  out.reserve(byteCount / 2);
  // The low byte comes first, so bytes 41 00 give U+0041. The condition i + 1 < byteCount stops
  // before a single trailing byte.
  for (std::size_t i = 0; i + 1 < byteCount; i += 2) out.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  return out;
}

std::u16string utf16beToText(const std::uint8_t* data, std::size_t byteCount) {
  std::u16string out;
  out.reserve(byteCount / 2);
  for (std::size_t i = 0; i + 1 < byteCount; i += 2) out.push_back(static_cast<char16_t>((data[i] << 8) | data[i + 1]));
  return out;
}

std::u16string latin1ToText(const std::uint8_t* data, std::size_t byteCount) {
  // Each byte becomes a unit of the same value, because ISO 8859-1 matches U+0000-U+00FF.
  return std::u16string(data, data + byteCount);
}

} // namespace movelle::text

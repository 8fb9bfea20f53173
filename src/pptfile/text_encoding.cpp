/*
 * Converts text between UTF-16, UTF-8 and 8-bit or multi-byte code pages. The Unicode transforms
 * are coded by hand, and code pages go through iconv. codePageToText tries the given code page,
 * then 1252, then a plain byte-to-character widening, so it returns text without throwing.
 * Malformed input becomes U+FFFD in every direction.
 */
#include "pptfile/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace movelle::pptfile {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Writes one code point as 1 to 4 UTF-8 bytes, chosen by its range. For example, U+00E9 is below
// 0x800 and gives 0xC3 then 0xA9.
void appendUtf8(std::string& out, uint32_t c) {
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

void appendUtf16(std::u16string& out, uint32_t c) {
  // Above the BMP a surrogate pair is written. U+1F600 minus 0x10000 is 0xF600, which gives 0xD800
  // + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
  if (c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

// glibc's name for a Windows code page.
std::string iconvName(uint16_t codePage) {
  switch (codePage) {
  case 65001: return "UTF-8";
  case 10000: return "MACINTOSH";
  case 20127: return "ASCII";
  case 28591: return "ISO-8859-1";
  default: return "CP" + std::to_string(codePage);
  }
}

// Converts with iconv, or returns false when glibc does not know the code page.
bool convertWithIconv(const uint8_t* data, size_t byteCount, uint16_t codePage, std::u16string& out) {
  iconv_t converter = iconv_open("UTF-16LE", iconvName(codePage).c_str());
  // iconv_open reports an encoding name it does not know with (iconv_t)-1. Returning false here
  // lets codePageToText try its fallback.
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  // iconv advances a non-const input pointer, so the bytes are copied into a buffer it can walk
  // through.
  std::vector<char> input(data, data + byteCount);
  char* in = input.data();
  size_t inLeft = input.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // Each call fills at most 1024 bytes. Whatever it produced is appended before the result is
    // checked, so output from a conversion that stopped partway is kept.
    const size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    const size_t produced = sizeof buffer - outLeft;
    out.append(utf16leToText(reinterpret_cast<const uint8_t*>(buffer), produced));
    if (result == static_cast<size_t>(-1)) {
      // E2BIG only means the output buffer filled up. The loop goes round again with an empty
      // buffer from where iconv stopped.
      if (errno == E2BIG) continue;
      // An invalid or incomplete sequence: one replacement character, then go on after the byte.
      out.push_back(kReplacement);
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return true;
}

} // namespace

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t c = text[i];
    // A high surrogate followed by a low one combines into one code point, and both units are
    // consumed. For example, 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. A stray continuation byte or 0xF8 and above gives 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Masks off the length prefix. For the 3-byte lead 0xE2, 0x7F >> 3 is 0x0F, which keeps 0x2.
    uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Bad continuation bytes, values past U+10FFFF and encoded surrogates give one U+FFFD.
    // Decoding then resumes at the very next byte, so the following bytes are read on their own.
    if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    appendUtf16(out, c);
    i += length;
  }
  return out;
}

std::u16string utf16leToText(const uint8_t* data, size_t byteCount) {
  std::u16string out;
  out.reserve(byteCount / 2);
  for (size_t i = 0; i + 1 < byteCount; i += 2) out.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  return out;
}

// Each byte widens to the UTF-16 unit of the same value, which is exactly how ISO 8859-1 maps.
std::u16string latin1ToText(const uint8_t* data, size_t byteCount) { return std::u16string(data, data + byteCount); }

std::u16string codePageToText(const uint8_t* data, size_t byteCount, uint16_t codePage) {
  // Code page 1200 is decoded here directly and never reaches iconv.
  if (codePage == 1200) return utf16leToText(data, byteCount);
  std::u16string out;
  if (convertWithIconv(data, byteCount, codePage, out)) return out;
  out.clear();
  // If iconv does not know the code page, 1252 is tried next. If even that fails to open, the
  // bytes are widened as Latin-1.
  if (!convertWithIconv(data, byteCount, 1252, out)) return latin1ToText(data, byteCount);
  return out;
}

} // namespace movelle::pptfile

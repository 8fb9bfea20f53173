/*
 * Converts text between UTF-16 and the bytes of a code page through iconv. Each call opens its own
 * iconv handle inside a unique_ptr whose deleter closes it, so calls share no conversion state.
 * Encoding lays the UTF-16 units out as little-endian bytes and converts them in 4096-byte output
 * chunks, writing '?' for what the target cannot hold. Decoding writes U+FFFD for each byte iconv
 * rejects. CodeInCodePage and Utf16ToUtf8 are built on the encoder.
 */
#include "swf/movie/code_page_encoder.h"

#include "swf/format/swf_error.h"

#include <cerrno>
#include <iconv.h>
#include <memory>
#include <vector>

namespace movelle::swf {
namespace {

// Closes the handle on every exit, including when a conversion throws.
struct IconvCloser {
  void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle openEncoder(const std::string& codePage) {
  iconv_t handle = iconv_open(codePage.c_str(), "UTF-16LE");
  if (handle == reinterpret_cast<iconv_t>(-1)) throw SwfError("code page " + codePage + " is not available");
  return IconvHandle(handle);
}

// Writes the low byte first to match the "UTF-16LE" source encoding on any host: U+00E9 becomes E9
// 00.
std::vector<char> toUtf16Le(std::u16string_view text) {
  std::vector<char> bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// Splits a code point above U+FFFF into a surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving
// 0xD83D and 0xDE00.
std::u16string fromCodePoint(char32_t c) {
  if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
  c -= 0x10000;
  return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

} // namespace

std::string CodePageForCharset(uint8_t charset) {
  switch (charset) {
  case 128: return "CP932";  // Shift-JIS
  case 129: return "CP949";  // Hangeul
  case 130: return "JOHAB";
  case 134: return "CP936";  // GB 2312
  case 136: return "BIG5";   // CP950
  case 161: return "CP1253"; // Greek
  case 162: return "CP1254"; // Turkish
  case 163: return "CP1258"; // Vietnamese
  case 177: return "CP1255"; // Hebrew
  case 178: return "CP1256"; // Arabic
  case 186: return "CP1257"; // Baltic
  case 204: return "CP1251"; // Cyrillic
  case 222: return "CP874";  // Thai
  case 238: return "CP1250"; // Central European
  default: return "CP1252";
  }
}

std::string EncodeToCodePage(std::u16string_view text, const std::string& codePage) {
  IconvHandle encoder = openEncoder(codePage);
  std::vector<char> input = toUtf16Le(text);
  std::string out;
  char* in = input.data();
  size_t inLeft = input.size();
  std::vector<char> buffer(4096);
  while (inLeft > 0) {
    char* next = buffer.data();
    size_t outLeft = buffer.size();
    const size_t rc = iconv(static_cast<iconv_t>(encoder.get()), &in, &inLeft, &next, &outLeft);
    // Output is appended before the result is checked, so whatever iconv wrote before stopping is
    // kept on every path.
    out.append(buffer.data(), next);
    if (rc != static_cast<size_t>(-1)) continue;
    // E2BIG only means the chunk filled; the next pass starts with an empty one.
    if (errno == E2BIG) continue;
    // A character the code page lacks (or a broken surrogate): one '?' for it.
    out.push_back('?');
    const auto unit = static_cast<uint16_t>(uint8_t(in[0]) | (uint8_t(in[1]) << 8));
    // A high surrogate with its partner present skips the whole pair, so one character outside the
    // code page gives one '?'; any other unit skips two bytes.
    const size_t skip = unit >= 0xD800 && unit < 0xDC00 && inLeft >= 4 ? 4 : 2;
    in += std::min(skip, inLeft);
    inLeft -= std::min(skip, inLeft);
    iconv(static_cast<iconv_t>(encoder.get()), nullptr, nullptr, nullptr, nullptr);
  }
  // Any shift state back to its start.
  char* next = buffer.data();
  size_t outLeft = buffer.size();
  iconv(static_cast<iconv_t>(encoder.get()), nullptr, nullptr, &next, &outLeft);
  out.append(buffer.data(), next);
  return out;
}

std::optional<uint16_t> CodeInCodePage(char32_t character, const std::string& codePage) {
  // '?' is answered directly because an encoded '?' is read below as a substitution. One byte
  // gives that byte, two give lead × 256 + trail (0x82 0xA0 gives 0x82A0), any other length
  // nothing.
  if (character == U'?') return uint16_t('?');
  const std::string bytes = EncodeToCodePage(fromCodePoint(character), codePage);
  if (bytes.size() == 1 && bytes[0] != '?') return static_cast<uint8_t>(bytes[0]);
  if (bytes.size() == 2) return static_cast<uint16_t>(uint8_t(bytes[0]) << 8 | uint8_t(bytes[1]));
  return std::nullopt;
}

std::u16string DecodeFromCodePage(std::string_view bytes, const std::string& codePage) {
  iconv_t handle = iconv_open("UTF-16LE", codePage.c_str());
  if (handle == reinterpret_cast<iconv_t>(-1)) throw SwfError("code page " + codePage + " is not available");
  IconvHandle decoder(handle);
  std::vector<char> input(bytes.begin(), bytes.end());
  std::u16string out;
  char* in = input.data();
  size_t inLeft = input.size();
  std::vector<char> buffer(4096);
  // Turns each complete byte pair in the buffer into one little-endian UTF-16 unit.
  const auto take = [&](const char* end) {
    for (const char* p = buffer.data(); p + 1 < end; p += 2)
      out.push_back(static_cast<char16_t>(uint8_t(p[0]) | (uint8_t(p[1]) << 8)));
  };
  while (inLeft > 0) {
    char* next = buffer.data();
    size_t outLeft = buffer.size();
    const size_t rc = iconv(handle, &in, &inLeft, &next, &outLeft);
    take(next);
    if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // A byte (or a cut double-byte character) the code page does not define.
    out.push_back(u'\uFFFD');
    // Skips one byte, so each byte that cannot start a character yields its own U+FFFD.
    ++in;
    --inLeft;
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

// Reuses the encoder with UTF-8 as the target, so unpaired surrogates take the same '?' path.
std::string Utf16ToUtf8(std::u16string_view text) { return EncodeToCodePage(text, "UTF-8"); }

} // namespace movelle::swf

/*
 * Converts between Windows code pages and UTF-16 by running iconv with UTF-16LE on the other side
 * and turning those bytes into char16_t text. Each conversion loops on convertSome. Any stop other
 * than End writes a replacement, skips the offending input and resets the converter, so bad input
 * never aborts a conversion. decodeCodePageByCharacter instead feeds growing pieces of up to four
 * bytes to find each character's length, recording for every output unit the byte where its
 * character began.
 */
#include "text/code_page.h"

#include "text/iconv_converter.h"
#include "text/text_encoding_error.h"
#include "text/utf.h"

#include <algorithm>

namespace movelle::text {

namespace {

constexpr char kUtf16Le[] = "UTF-16LE";
// The longest multi-byte character of the Windows code pages (GB 18030 has four bytes).
constexpr std::size_t kLongestCharacterBytes = 4;

std::u16string fromUtf16LeBytes(const std::string& bytes) {
  return utf16leToText(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Low byte first for each unit, matching the UTF-16LE name given to iconv as the source.
std::string toUtf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// The replacement character, written in the same little-endian byte order as the decoder's output
// so it joins the converted bytes directly.
void appendUtf16LeReplacement(std::string& out) { out += "\xFD\xFF"; }

} // namespace

// Numbers not listed become "CP" followed by the number, e.g. 1252 gives "CP1252". Whether iconv
// knows that name is only found out when a converter is opened.
std::string iconvNameOfCodePage(std::uint16_t codePage) {
  switch (codePage) {
  case 65001: return "UTF-8";
  case 10000: return "MACINTOSH";
  case 20127: return "ASCII";
  case 28591: return "ISO-8859-1";
  default: return "CP" + std::to_string(codePage);
  }
}

std::string codePageOfCharset(std::uint8_t charset) {
  switch (charset) {
  case 128: return "CP932";  // Shift-JIS
  case 129: return "CP949";  // Hangeul
  case 130: return "JOHAB";
  case 134: return "CP936";  // GB 2312
  case 136: return "CP950";  // Big5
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

std::u16string decodeCodePage(std::string_view bytes, const std::string& codePage) {
  IconvConverter decoder(kUtf16Le, codePage);
  std::string out;
  // Both Invalid and Incomplete skip a single byte. A double-byte character cut at the end
  // therefore costs one replacement per remaining byte as the loop retries.
  while (decoder.convertSome(bytes, out) != IconvConverter::Stop::End) {
    // A byte (or a cut double-byte character) the code page does not define: go on after it.
    appendUtf16LeReplacement(out);
    bytes.remove_prefix(1);
    // Reset after skipping, so shift state from the failed input does not carry into the bytes
    // after it.
    decoder.reset();
  }
  decoder.finish(out);
  return fromUtf16LeBytes(out);
}

std::string encodeCodePage(std::u16string_view text, const std::string& codePage) {
  IconvConverter encoder(codePage, kUtf16Le);
  const std::string input = toUtf16LeBytes(withoutLoneSurrogates(text));
  std::string_view rest = input;
  std::string out;
  while (encoder.convertSome(rest, out) != IconvConverter::Stop::End) {
    // A character the code page lacks: one '?' for it (both units of a pair).
    out.push_back('?');
    // The unit at the front is read little-endian, to tell whether the character that failed is a
    // surrogate pair.
    const auto unit = static_cast<std::uint16_t>(std::uint8_t(rest[0]) | (std::uint8_t(rest[1]) << 8));
    // A high surrogate (0xD800–0xDBFF) starts a pair, so four bytes are skipped and the pair gets
    // a single '?'. The min keeps the skip within what is left.
    rest.remove_prefix(std::min<std::size_t>(unit >= 0xD800 && unit < 0xDC00 ? 4 : 2, rest.size()));
    encoder.reset();
  }
  encoder.finish(out);
  return out;
}

std::u16string decodeWindowsCodePage(const std::uint8_t* data, std::size_t byteCount, std::uint16_t codePage) {
  // Code page 1200 is read directly, without iconv.
  if (codePage == 1200) return utf16leToText(data, byteCount);
  const std::string_view bytes(reinterpret_cast<const char*>(data), byteCount);
  try {
    return decodeCodePage(bytes, iconvNameOfCodePage(codePage));
  } catch (const TextEncodingError&) {
    // An iconv name that cannot be opened throws from the converter's constructor, and the text is
    // read again as CP1252.
    return decodeCodePage(bytes, "CP1252");
  }
}

std::optional<std::uint16_t> codeInCodePage(char32_t character, const std::string& codePage) {
  // '?' is answered first, because encodeCodePage also writes '?' for a missing character and the
  // check below would otherwise reject '?' itself.
  if (character == U'?') return std::uint16_t('?');
  std::u16string text;
  appendUtf16(text, character);
  const std::string bytes = encodeCodePage(text, codePage);
  if (bytes.size() == 1 && bytes[0] != '?') return static_cast<std::uint8_t>(bytes[0]);
  // Two bytes are lead × 256 + trail, e.g. 0x82 0xA0 gives 0x82A0. Longer output, and a lone '?',
  // mean the code page lacks the character.
  if (bytes.size() == 2) return static_cast<std::uint16_t>(std::uint8_t(bytes[0]) << 8 | std::uint8_t(bytes[1]));
  return std::nullopt;
}

CharacterDecoding decodeCodePageByCharacter(std::string_view bytes, const std::string& codePage) {
  IconvConverter decoder(kUtf16Le, codePage);
  CharacterDecoding decoded;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // The shortest run of bytes from `start` that is one whole character.
    std::string out;
    std::size_t length = 1;
    bool whole = false;
    // Tries lengths 1 to 4, never past the end of the input. Incomplete moves on to one more byte,
    // and Invalid gives up at once.
    for (; length <= kLongestCharacterBytes && start + length <= bytes.size(); ++length) {
      std::string_view piece = bytes.substr(start, length);
      const IconvConverter::Stop stop = decoder.convertSome(piece, out);
      if (stop == IconvConverter::Stop::End) {
        decoder.finish(out);
        whole = true;
        break;
      }
      // The converter and output are cleared after each failed try, so the next, longer piece
      // starts from the initial state.
      decoder.reset();
      out.clear();
      if (stop == IconvConverter::Stop::Invalid) break;
    }
    // When no length up to four decodes, one replacement unit stands for the first byte alone and
    // the next character starts at the following byte.
    std::u16string units = whole ? fromUtf16LeBytes(out) : std::u16string(1, char16_t(kReplacementCharacter));
    if (!whole) length = 1;
    decoded.text += units;
    // Every unit of one character gets the same offset; e.g. a character decoding to a surrogate
    // pair records `start` twice.
    decoded.firstByteOfUnit.insert(decoded.firstByteOfUnit.end(), units.size(), start);
    start += length;
  }
  return decoded;
}

} // namespace movelle::text

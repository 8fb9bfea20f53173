// Character set decoding for 8-bit text records.
#include "swf/metafile/metafile_charset.h"

#include "text/code_page.h"

#include <string_view>

namespace movelle::swf {

// The UTF-16 units are built first, each with the index of the byte it came from; only when
// advances are given are they then summed per character.
AnsiText decodeAnsiText(const std::uint8_t* bytes, std::size_t count, std::uint8_t charset,
                        const std::vector<double>& byteAdvances) {
  AnsiText decoded;
  text::CharacterDecoding characters;
  if (charset == text::kSymbolCharset) {
    for (std::size_t i = 0; i < count; ++i) {
      characters.text.push_back(char16_t(0xF000 + bytes[i]));
      characters.firstByteOfUnit.push_back(i);
    }
  } else {
    const std::string_view raw(reinterpret_cast<const char*>(bytes), count);
    characters = text::decodeCodePageByCharacter(raw, text::codePageOfCharset(charset));
  }
  decoded.text = std::move(characters.text);
  if (byteAdvances.empty()) return decoded;
  const std::vector<std::size_t>& starts = characters.firstByteOfUnit;
  for (std::size_t unit = 0; unit < starts.size(); ++unit) {
    // Two units with the same start byte form a surrogate pair from one character, so the second
    // gets a zero advance.
    if (unit > 0 && starts[unit - 1] == starts[unit]) {
      decoded.advances.push_back(0); // the second unit of a pair: the first carries the advance
      continue;
    }
    std::size_t next = unit + 1;
    while (next < starts.size() && starts[next] == starts[unit]) ++next;
    // A character's bytes run up to the next distinct start byte, or to `count` for the last one.
    // With starts {0,2,2,3} and count 5, unit 0 sums bytes 0–1, unit 1 sums byte 2, unit 2 gets 0
    // and unit 3 sums bytes 3–4.
    const std::size_t end = next < starts.size() ? starts[next] : count;
    double advance = 0;
    // Bytes past the end of a short advance array add nothing.
    for (std::size_t b = starts[unit]; b < end && b < byteAdvances.size(); ++b) advance += byteAdvances[b];
    decoded.advances.push_back(advance);
  }
  return decoded;
}

} // namespace movelle::swf

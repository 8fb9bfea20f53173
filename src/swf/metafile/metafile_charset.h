// Text of the 8-bit text records (EMF ExtTextOutA, WMF TextOut and ExtTextOut) decoded by the
// selected font's character set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace movelle::swf {

struct AnsiText {
  std::u16string text;
  // One advance per UTF-16 unit of `text` (empty when the record gives none).
  std::vector<double> advances;
};

// The symbol character set keeps each byte b as U+F000 + b, where symbol fonts keep their
// glyphs; any other set is decoded by its code page (double-byte sets by byte pairs). A record's
// advances (GDI's dx array) come one per byte: a character of several bytes advances by their
// sum, on its first UTF-16 unit.
AnsiText decodeAnsiText(const std::uint8_t* bytes, std::size_t count, std::uint8_t charset,
                        const std::vector<double>& byteAdvances = {});

} // namespace movelle::swf

// The character tables of the symbol fonts: which Unicode character each code shows. Data only;
// the lookup is in symbol_fonts.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace movelle::text {

// Codes First..Last show the Unicode characters Unicode, Unicode + 1, ...
struct SymbolCodeRange {
  uint8_t First, Last;
  char16_t Unicode;
};

struct SymbolFontTable {
  std::u16string_view Name; // lower case
  std::span<const SymbolCodeRange> Ranges;
};

// Every symbol font's table; fonts that share a character set are listed under each name.
std::span<const SymbolFontTable> symbolFontTables();

} // namespace movelle::text

/*
 * Maps codes written in a symbol font to the Unicode characters that font's table says they show.
 * The font name is trimmed of spaces and lower-cased in ASCII only, then matched exactly against
 * the table names by a linear scan on every call. A code counts either as a byte 0x20–0xFF or as
 * the same byte offset into 0xF020–0xF0FF. Codes outside both, and names without a table, come
 * back unchanged.
 */
#include "text/symbol_fonts.h"

#include "text/symbol_font_tables.h"

#include <algorithm>

namespace movelle::text {

namespace {

constexpr char16_t kPrivateUseBase = 0xF000; // symbol fonts also answer at 0xF020-0xF0FF

// Only A–Z are lowered; other characters are kept as they are, so non-ASCII names must match the
// tables exactly.
std::u16string normalisedName(std::u16string_view name) {
  while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
  std::u16string lower(name);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return lower;
}

const SymbolFontTable* tableOf(std::u16string_view fontName) {
  // An empty name is never a symbol font, and normalising is skipped for it.
  if (fontName.empty()) return nullptr;
  const std::u16string name = normalisedName(fontName);
  const auto tables = symbolFontTables();
  const auto found = std::find_if(tables.begin(), tables.end(), [&](const SymbolFontTable& t) { return t.Name == name; });
  return found == tables.end() ? nullptr : &*found;
}

char16_t symbolCharacterOf(const SymbolFontTable& table, char16_t code) {
  // E.g. 0xF041 and 0x0041 both map through byte 0x41, while 0x0100 or 0x001F is returned
  // unchanged.
  const bool privateUse = code >= kPrivateUseBase + 0x20 && code <= kPrivateUseBase + 0xFF;
  const char16_t byte = privateUse ? static_cast<char16_t>(code - kPrivateUseBase) : code;
  if (byte < 0x20 || byte > 0xFF) return code;
  // The first matching range wins; e.g. a range with First 0x40 maps byte 0x41 to its Unicode + 1.
  for (const SymbolCodeRange& range : table.Ranges)
    if (byte >= range.First && byte <= range.Last) return static_cast<char16_t>(range.Unicode + (byte - range.First));
  // Unlisted codes show their plain character; a private-use code would show nothing.
  return byte;
}

} // namespace

bool isSymbolFont(std::u16string_view fontName) { return tableOf(fontName) != nullptr; }

char16_t symbolFontCharacter(std::u16string_view fontName, char16_t code) {
  const SymbolFontTable* table = tableOf(fontName);
  return table ? symbolCharacterOf(*table, code) : code;
}

std::u16string symbolFontText(std::u16string_view fontName, std::u16string_view text) {
  std::u16string result(text);
  // Each UTF-16 unit is mapped on its own; surrogates are above 0xFF and stay unchanged.
  if (const SymbolFontTable* table = tableOf(fontName))
    for (char16_t& c : result) c = symbolCharacterOf(*table, c);
  return result;
}

std::u16string drawingFontOf(const std::u16string& fontName) {
  // A symbol font name is swapped for kSymbolStandInFont. Any other name is returned as given,
  // without trimming.
  return isSymbolFont(fontName) ? std::u16string(kSymbolStandInFont) : fontName;
}

} // namespace movelle::text

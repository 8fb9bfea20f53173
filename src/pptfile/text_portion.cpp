#include "pptfile/text_portion.h"

namespace movelle::pptfile {

namespace {

enum class ScriptClass { Symbol, EastAsian, Other };

// A coarse script class: the private-use area holds symbol fonts' characters; kana, CJK
// ideographs, Hangul and the full-width forms are East Asian.
ScriptClass scriptOf(char16_t c) {
  if (c >= 0xF000 && c <= 0xF0FF) return ScriptClass::Symbol;
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
      (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
      (c >= 0xFF00 && c <= 0xFFEF))
    return ScriptClass::EastAsian;
  return ScriptClass::Other;
}

} // namespace

const std::u16string& TPortion::FontFor(char16_t character) const {
  const std::u16string* chosen = &LatinFont;
  switch (scriptOf(character)) {
  case ScriptClass::Symbol: chosen = &SymbolFont; break;
  case ScriptClass::EastAsian: chosen = &AsianFont; break;
  case ScriptClass::Other: break;
  }
  if (!chosen->empty()) return *chosen;
  if (!LatinFont.empty()) return LatinFont;
  if (!AsianFont.empty()) return AsianFont;
  return SymbolFont;
}

} // namespace movelle::pptfile

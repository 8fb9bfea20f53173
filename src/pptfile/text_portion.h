// A character run of a paragraph: its place in the paragraph and its character format.
#pragma once

#include <cstdint>
#include <string>

namespace movelle::pptfile {

struct TPortion {
  uint32_t Start = 1;     // 1-based position in the paragraph
  uint32_t CharCount = 0; // characters covered (a paragraph's last run also covers its break)
  bool Emboss = false;
  bool Bold = false;
  bool Italic = false;
  bool Shadow = false;
  bool Underline = false;
  bool StrikeOut = false;
  // The colour as stored: the top byte 0 to 7 a scheme colour, 0xFE an RGB colour. Runs that
  // never set one take scheme colour 1, the text colour.
  uint32_t ColorRef = 0x01000000;
  uint32_t Color = 0;     // resolved to RGB (red in the low byte) through the frame's slide
  std::u16string Text;    // the run's characters that lie in the paragraph's text
  float Offset = 0;       // superscript (positive) or subscript (negative) percent / 100
  std::u16string AsianFont;
  std::u16string LatinFont;
  std::u16string SymbolFont;
  uint16_t FontSize = 18; // points

  // The font for a character: symbol-class characters take SymbolFont, East Asian scripts
  // AsianFont, everything else LatinFont; an empty choice falls back to Latin, Asian, Symbol.
  const std::u16string& FontFor(char16_t character) const;
};

} // namespace movelle::pptfile

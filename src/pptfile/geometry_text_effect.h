// A text-effect (WordArt) shape's text and style from its geometry-text properties, and the
// number of PowerPoint's preset text-effect shape that its shape type is.
#pragma once

#include <cstdint>
#include <string>

namespace movelle::pptfile {

class TDffPropSet;
class TSvStream;

struct TTextEffect {
  std::u16string Text;     // gtextUNICODE
  std::u16string FontName; // gtextFont
  uint8_t Preset = 1;      // the preset text-effect shape (1: plain text)
  double Size = 36;        // gtextSize in points
  double Spacing = 1;      // gtextSpacing, 1 = normal
  bool Vertical = false, Kern = false, Normalize = false, Bold = false, Italic = false, Underline = false,
       Shadow = false;
};

// The preset text-effect number of a shape type (1 for plain text and every type that is none).
uint8_t TextEffectPresetOfType(uint16_t shapeType);

// Reads the properties; strings need the stream that holds the complex data (none without it).
TTextEffect TextEffectOf(const TDffPropSet& properties, TSvStream* stream, uint16_t shapeType);

} // namespace movelle::pptfile

// Office Drawing colour references (32-bit: a flag byte over 24 bits of colour or index) and
// their resolution to RGB. Colours are packed with red in the low byte, then green, blue.
// Slides supply scheme colours and shapes the base colours of system colours, so the decoding
// and the colour arithmetic live here, free of either.
#pragma once

#include <cstdint>
#include <functional>

namespace movelle::pptfile {

// The colour used when a colour cannot be resolved (no scheme, a system colour of a slide).
inline constexpr uint32_t kUnresolvedColor = 0xFAFBFC;

struct TColorRef {
  enum Kind : uint8_t { Rgb, Scheme, System };
  Kind RefKind = Rgb;
  uint32_t Value = 0; // the RGB colour, the scheme index or the whole system colour reference
};

TColorRef DecodeColorRef(uint32_t color);

// The base colour a system colour reference starts from, chosen by its low byte.
enum class TSystemColorBase : uint8_t { FillColor, LineOrFillColor, LineColor, ShadowColor, FillBackColor, LineBackColor, Black };
TSystemColorBase SystemColorBase(uint32_t colorRef);

// Applies a system colour reference's modifications (grey first, then darken, lighten, add,
// subtract, reverse subtract or threshold by its parameter, then the XOR and invert bits) to
// a base RGB colour.
uint32_t ModifySystemColor(uint32_t baseRgb, uint32_t colorRef);

// A shape's colour property resolved to RGB (the property's value, else Default, resolved
// through the shape's slide); what the formats read their colours through.
using TColorLookup = std::function<uint32_t(uint32_t propertyId, uint32_t defaultColor)>;

} // namespace movelle::pptfile

// Which DrawingML preset draws each Office Drawing shape type, and how the type's legacy adjust
// values (shape coordinates, typically 0..21600, or 16.16 degrees for angles) become the
// preset's adjust values (1/100000 fractions or 60000ths of a degree, with per-preset meaning).
#pragma once

#include "pptfile/geometry_preset_shape.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace movelle::pptfile {

struct TPresetOfShapeType {
  uint16_t ShapeType = 0;
  std::string_view PresetName; // empty: the type has no preset geometry
  // The legacy shape is the preset mirrored top to bottom (the legacy trapezoid).
  bool FlipVertical = false;
  // Statements "NAME FORMULA" separated by ';', evaluated in order in the guide language with
  // the legacy adjust values as a1..a10 and the shape's built-in sizes; every name that the
  // preset has as an adjust value takes the result. A statement that reads a legacy value the
  // shape does not have is skipped, so the preset's default stays. A statement naming a legacy
  // value ("a1 val 15100") gives the legacy type's default for it when the shape has none.
  std::string_view AdjustConversion;
  // A text-effect (WordArt) type: its geometry is its text, the outline only guides it.
  bool TextEffect = false;
};

// The entry of a shape type; null for numbers beyond the published types.
const TPresetOfShapeType* PresetOfType(uint16_t shapeType);

// Legacy adjust values by index (adjustValue .. adjust10Value); unset ones are absent.
using TLegacyAdjusts = std::array<std::optional<double>, 10>;

// The preset adjust values that the legacy ones give for a box of this size.
TPresetAdjusts ConvertLegacyAdjusts(const TPresetOfShapeType& type, const TPresetAutoShape& preset,
                                    const TLegacyAdjusts& legacy, double width, double height);

} // namespace movelle::pptfile

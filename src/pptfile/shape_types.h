// Facts about the published Office Drawing shape types: the reader's shape kind of each type,
// the auto-shape preset number PowerPoint gives the same shape, and the type's name.
#pragma once

#include <cstdint>

namespace movelle::pptfile {

// Shape kinds (TShape::Kind).
namespace shape_kind {
inline constexpr uint8_t kShape = 1;
inline constexpr uint8_t kCallout = 2;
inline constexpr uint8_t kFlowChart = 3;
inline constexpr uint8_t kNotPrimitive = 5;
inline constexpr uint8_t kGroup = 6;
inline constexpr uint8_t kHostControl = 8;
inline constexpr uint8_t kLine = 9;
inline constexpr uint8_t kOleObject = 10;
inline constexpr uint8_t kPicture = 13;
inline constexpr uint8_t kPlaceholder = 14;
inline constexpr uint8_t kTextEffect = 15;
inline constexpr uint8_t kMedia = 16;
inline constexpr uint8_t kTextBox = 17;
} // namespace shape_kind

uint8_t ShapeKindOfType(uint16_t shapeType);
// Open outlines (arcs, brackets, braces, connectors): filled only when the file says so.
bool IsOutlineShapeType(uint16_t shapeType);
// The preset number; 0 when the type has none (custom shapes, lines, text effects, pictures).
uint8_t PresetOfShapeType(uint16_t shapeType);
// The published name ("Rectangle", "PictureFrame", ...); "Unknown" beyond the table.
const char* ShapeTypeName(uint16_t shapeType);
// A short name of a shape kind ("shape", "group", "placeholder", ...).
const char* ShapeKindName(uint8_t kind);

} // namespace movelle::pptfile

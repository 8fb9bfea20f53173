// The tables that turn the file's numbers into PowerPoint's: a shape's msoShapeType and
// msoAutoShapeType, a placeholder's ppPlaceholderType and a slide's ppSlideLayout (from the
// slide atom's geometry and placeholder list).
#pragma once

#include <array>
#include <cstdint>

namespace movelle::pptfile {
class TShape;
}

namespace movelle::platform::automation {

// msoShapeType of a shape: placeholders, media, embedded, linked and control OLE objects,
// linked pictures and tables told apart by what the shape refers to.
int ShapeTypeOf(const pptfile::TShape& shape);
// msoAutoShapeType of an Office Drawing shape type.
int AutoShapeTypeOf(uint16_t shapeType);
// ppPlaceholderType of a stored placeholder type; 0 for none or an unknown type.
int PlaceholderTypeOf(uint8_t storedType);
// ppSlideLayout of a slide atom's geometry and the stored types of its eight placeholders.
int SlideLayoutOf(uint8_t geometry, const std::array<uint8_t, 8>& placeholders);

} // namespace movelle::platform::automation

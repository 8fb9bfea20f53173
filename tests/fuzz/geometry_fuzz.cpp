// Builds shape outlines from arbitrary geometry: the input picks the shape type, coordinate
// space, limo point, adjust values and box, then gives the raw bytes of the vertices, segments,
// formulas, text rectangles and handles properties. Any outcome but an outline is a finding.
#include "pptfile/geometry_custom_data.h"
#include "pptfile/geometry_outline.h"

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <span>

namespace {

using namespace movelle::pptfile;

class Input {
public:
  Input(const uint8_t* data, size_t size) : bytes_(data, size) {}
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
    return v;
  }
  uint16_t u16() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
  uint8_t byte() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }
  // A length-prefixed piece.
  std::span<const uint8_t> piece() {
    const size_t wanted = u16();
    const size_t length = std::min(wanted, bytes_.size() - pos_);
    const auto out = bytes_.subspan(pos_, length);
    pos_ += length;
    return out;
  }

private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint16_t shapeType = in.u16();
  const bool isLine = (in.byte() & 1) != 0;
  TCustomGeometry g;
  g.GeoLeft = static_cast<int32_t>(in.u32());
  g.GeoTop = static_cast<int32_t>(in.u32());
  g.GeoRight = static_cast<int32_t>(in.u32());
  g.GeoBottom = static_cast<int32_t>(in.u32());
  g.LimoX = static_cast<int32_t>(in.u32());
  g.LimoY = static_cast<int32_t>(in.u32());
  const uint16_t present = in.u16();
  for (size_t i = 0; i < g.Adjusts.size(); ++i) {
    const int32_t value = static_cast<int32_t>(in.u32());
    if (present & (1u << i)) g.Adjusts[i] = value;
  }
  const double width = in.u16(), height = in.u16();
  g.Vertices = ReadVertices(in.piece());
  g.Segments = ReadSegments(in.piece());
  g.Formulas = ReadFormulas(in.piece());
  g.TextRects = ReadTextRects(in.piece());
  g.Handles = ReadHandles(in.piece());
  ApplyPolarHandleScaling(g);
  const TShapeOutline outline = GeometryOutline(shapeType, isLine, g, {10, 20, 10 + width, 20 + height});
  for (const auto& sub : outline.SubPaths) (void)sub.Path.controlBounds();
  return 0;
}

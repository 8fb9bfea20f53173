// A shape's geometry as the Office Drawing properties give it: vertices (pVertices), segment
// words (pSegmentInfo), formulas (pGuides), text rectangles (pInscribe), handles
// (pAdjustHandles), adjust values, the coordinate space (geoLeft .. geoBottom) and the limo
// point. The arrays come from untrusted bytes: each is read in the Office Drawing array form
// (count, allocated count, element size) and never holds more elements than its bytes do.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace movelle::pptfile {

struct TVertex {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TVertex&, const TVertex&) = default;
};

struct TFormula {
  uint16_t Flags = 0; // low byte: the operation; bits 13, 14, 15: param1..3 are references
  uint16_t Param1 = 0, Param2 = 0, Param3 = 0;
};

struct TAdjustmentHandle {
  int32_t Flags = 0;
  int32_t PositionX = 0, PositionY = 0;
  // The switch position, or for a polar handle (flag 0x8) the polar centre.
  int32_t XRange = 0, YRange = 0;
  int32_t RangeXMin = 0, RangeXMax = 0, RangeYMin = 0, RangeYMax = 0;
  bool IsPolar() const { return (Flags & 0x8) != 0; }
};

// Adjust values 1 to 10 (properties adjustValue .. adjust10Value); unset ones are absent.
using TAdjustments = std::array<std::optional<double>, 10>;

struct TCustomGeometry {
  std::vector<TVertex> Vertices;
  std::vector<uint16_t> Segments;
  std::vector<TFormula> Formulas;
  std::vector<std::array<int32_t, 4>> TextRects;
  std::vector<TAdjustmentHandle> Handles;
  TAdjustments Adjusts;
  int32_t GeoLeft = 0, GeoTop = 0, GeoRight = 21600, GeoBottom = 21600;
  int32_t LimoX = std::numeric_limits<int32_t>::min();
  int32_t LimoY = std::numeric_limits<int32_t>::min();
  bool HasLimoX() const { return LimoX != std::numeric_limits<int32_t>::min(); }
  bool HasLimoY() const { return LimoY != std::numeric_limits<int32_t>::min(); }
};

// The elements of an Office Drawing array: its header's count, bounded by the bytes present,
// and the element size (0xFFF0 means 4-byte elements). Empty for a damaged header.
struct TOfficeArray {
  size_t Count = 0;
  size_t ElementSize = 0;
  std::span<const uint8_t> Elements;
  std::span<const uint8_t> Element(size_t i) const { return Elements.subspan(i * ElementSize, ElementSize); }
};
TOfficeArray ReadOfficeArray(std::span<const uint8_t> bytes);

// Array readers over a property's bytes (8-byte vertices are two 32-bit values, others two
// 16-bit ones; formulas 8 bytes; text rectangles 16; handles 36; segments 2).
std::vector<TVertex> ReadVertices(std::span<const uint8_t> bytes);
std::vector<uint16_t> ReadSegments(std::span<const uint8_t> bytes);
std::vector<TFormula> ReadFormulas(std::span<const uint8_t> bytes);
std::vector<std::array<int32_t, 4>> ReadTextRects(std::span<const uint8_t> bytes);
std::vector<TAdjustmentHandle> ReadHandles(std::span<const uint8_t> bytes);

// Polar handles whose y position is above 597 or at most 263 keep their adjust value in 16.16
// fixed point: it is divided by 65536.
void ApplyPolarHandleScaling(TCustomGeometry& geometry);

} // namespace movelle::pptfile

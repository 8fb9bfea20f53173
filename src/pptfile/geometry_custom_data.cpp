/*
 * Decodes Office Drawing arrays from raw little-endian property bytes. ReadOfficeArray parses the
 * 6-byte header and limits the count to the bytes present, and the typed readers build vectors by
 * decoding each element at fixed offsets. A reader returns an empty vector when the header is
 * short, the element size is zero, the allocated count is below the count, or an element is
 * smaller than its type needs. ApplyPolarHandleScaling later rescales adjust values that belong to
 * certain polar handles.
 */
#include "pptfile/geometry_custom_data.h"

#include <algorithm>

namespace movelle::pptfile {

namespace {

// Little-endian reads; callers pass element spans that hold the bytes read.
uint16_t u16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
int32_t i32(std::span<const uint8_t> b, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
                              (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24));
}

constexpr size_t kHeaderSize = 6;
} // namespace

TOfficeArray ReadOfficeArray(std::span<const uint8_t> bytes) {
  TOfficeArray array;
  if (bytes.size() < kHeaderSize) return array;
  const size_t count = u16(bytes, 0);
  const size_t allocated = u16(bytes, 2);
  const int16_t size = static_cast<int16_t>(u16(bytes, 4));
  // A negative element size is a quarter of the real one negated (0xFFF0 means 4 bytes).
  const size_t elementSize = size < 0 ? static_cast<size_t>(-size) / 4 : static_cast<size_t>(size);
  if (elementSize == 0 || allocated < count) return array;
  array.ElementSize = elementSize;
  array.Elements = bytes.subspan(kHeaderSize);
  // Example: a header count of 10 with 8-byte elements and 40 data bytes gives 5 elements.
  array.Count = std::min(count, array.Elements.size() / elementSize);
  return array;
}

namespace {

// The elements of an array whose elements hold at least `minimumSize` bytes, each read by `read`.
template <typename T, typename Read>
std::vector<T> readElements(std::span<const uint8_t> bytes, size_t minimumSize, Read read) {
  const TOfficeArray array = ReadOfficeArray(bytes);
  std::vector<T> elements;
  // Larger elements are accepted; the bytes past those that read decodes are ignored.
  if (array.ElementSize < minimumSize) return elements;
  elements.reserve(array.Count);
  for (size_t i = 0; i < array.Count; ++i) elements.push_back(read(array.Element(i)));
  return elements;
}

} // namespace

std::vector<TVertex> ReadVertices(std::span<const uint8_t> bytes) {
  const TOfficeArray array = ReadOfficeArray(bytes);
  std::vector<TVertex> vertices;
  // Vertices need exactly 8 or 4 bytes each; any other size gives no vertices.
  if (array.ElementSize != 8 && array.ElementSize != 4) return vertices;
  vertices.reserve(array.Count);
  for (size_t i = 0; i < array.Count; ++i) {
    const auto e = array.Element(i);
    // A 4-byte vertex holds two 16-bit values, sign-extended through int16_t.
    if (array.ElementSize == 8) vertices.push_back({i32(e, 0), i32(e, 4)});
    else vertices.push_back({static_cast<int16_t>(u16(e, 0)), static_cast<int16_t>(u16(e, 2))});
  }
  return vertices;
}

std::vector<uint16_t> ReadSegments(std::span<const uint8_t> bytes) {
  return readElements<uint16_t>(bytes, 2, [](std::span<const uint8_t> e) { return u16(e, 0); });
}

std::vector<TFormula> ReadFormulas(std::span<const uint8_t> bytes) {
  return readElements<TFormula>(bytes, 8, [](std::span<const uint8_t> e) {
    return TFormula{u16(e, 0), u16(e, 2), u16(e, 4), u16(e, 6)};
  });
}

std::vector<std::array<int32_t, 4>> ReadTextRects(std::span<const uint8_t> bytes) {
  return readElements<std::array<int32_t, 4>>(bytes, 16, [](std::span<const uint8_t> e) {
    return std::array<int32_t, 4>{i32(e, 0), i32(e, 4), i32(e, 8), i32(e, 12)};
  });
}

std::vector<TAdjustmentHandle> ReadHandles(std::span<const uint8_t> bytes) {
  return readElements<TAdjustmentHandle>(bytes, 36, [](std::span<const uint8_t> e) {
    return TAdjustmentHandle{i32(e, 0),  i32(e, 4),  i32(e, 8),  i32(e, 12), i32(e, 16),
                             i32(e, 20), i32(e, 24), i32(e, 28), i32(e, 32)};
  });
}

void ApplyPolarHandleScaling(TCustomGeometry& geometry) {
  // Handles and adjust values are paired by index; the loop stops at the shorter list.
  for (size_t i = 0; i < geometry.Handles.size() && i < geometry.Adjusts.size(); ++i) {
    const TAdjustmentHandle& handle = geometry.Handles[i];
    // An absent adjust value is skipped.
    if (handle.IsPolar() && (handle.PositionY > 597 || handle.PositionY <= 263) && geometry.Adjusts[i])
      *geometry.Adjusts[i] /= 65536.0;
  }
}

} // namespace movelle::pptfile

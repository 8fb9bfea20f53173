// Builds Office Drawing records for tests: property tables, shape atoms, anchors and the
// containers of a slide's drawing.
#pragma once

#include "pptfile/officeart_records.h"
#include "pptfile/record_types.h"
#include "pptfile/shape_properties.h"
#include "pptfile/sv_stream.h"
#include "record_builder.h"

#include <initializer_list>
#include <vector>

namespace movelle::pptfile::test {

struct PropertyEntry {
  uint16_t word; // id with the blip (0x4000) and complex (0x8000) flags
  uint32_t value;
};

// An FOPT record (or another table record type): the entries, then the complex data.
inline Bytes fopt(const std::vector<PropertyEntry>& entries, const Bytes& complexData = {},
                  uint16_t recType = rt::kOfficeArtFOPT) {
  Bytes data;
  for (const PropertyEntry& e : entries) {
    appendU16(data, e.word);
    appendU32(data, e.value);
  }
  data.insert(data.end(), complexData.begin(), complexData.end());
  return record(3, static_cast<uint16_t>(entries.size()), recType, data);
}

inline Bytes arrayHeader(uint16_t count, uint16_t allocated, uint16_t elementSize) {
  Bytes out;
  appendU16(out, count);
  appendU16(out, allocated);
  appendU16(out, elementSize);
  return out;
}

// A property set read from a table record, over Defaults when given.
inline TDffPropSet readTable(const Bytes& tableRecord, const TDffPropSet* defaults = nullptr) {
  TSvStream stream(CompoundStream::fromBytes("test", tableRecord));
  const TGenericBiff header = TGenericBiff::Create(stream);
  return TDffPropSet::Read(stream, header, defaults);
}

inline Bytes fsp(uint16_t shapeType, uint32_t id, uint32_t flags) {
  return record(2, shapeType, rt::kOfficeArtFSP, u32s({id, flags}));
}

// A client anchor in master units (8 bytes: top, left, right, bottom).
inline Bytes clientAnchor(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  Bytes data;
  for (int16_t v : {top, left, right, bottom}) appendU16(data, static_cast<uint16_t>(v));
  return atom(rt::kOfficeArtClientAnchor, data);
}

inline Bytes rawRect(uint16_t recType, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return atom(recType, u32s({static_cast<uint32_t>(left), static_cast<uint32_t>(top), static_cast<uint32_t>(right),
                             static_cast<uint32_t>(bottom)}));
}
inline Bytes childAnchor(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return rawRect(rt::kOfficeArtChildAnchor, left, top, right, bottom);
}
inline Bytes groupRecord(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return rawRect(rt::kOfficeArtFSPGR, left, top, right, bottom);
}

inline Bytes placeholderData(uint8_t placeholderType, int32_t position = 0) {
  Bytes data = u32s({static_cast<uint32_t>(position)});
  data.insert(data.end(), {placeholderType, 0, 0, 0});
  return container(rt::kOfficeArtClientData, {atom(rt::kOEPlaceholderAtom, data)});
}

inline Bytes shapeContainer(std::initializer_list<Bytes> children) {
  return container(rt::kOfficeArtSpContainer, children);
}
inline Bytes groupContainer(std::initializer_list<Bytes> children) {
  return container(rt::kOfficeArtSpgrContainer, children);
}

// A PPDrawing holding a drawing with the given shapes after the patriarch shape.
inline Bytes drawing(const Bytes& shapes, const Bytes& background = {}) {
  const Bytes patriarch = shapeContainer({groupRecord(0, 0, 0, 0), fsp(0, 1024, 0x5)});
  return container(rt::kPPDrawing,
                   {container(rt::kOfficeArtDgContainer,
                              {atom(rt::kOfficeArtFDG, u32s({2, 1025}), 1),
                               record(0xF, 0, rt::kOfficeArtSpgrContainer, concat({patriarch, shapes})), background})});
}

} // namespace movelle::pptfile::test

/*
 * Reads OfficeArt property tables into slots kept sorted by id, one per id, each holding a 32-bit
 * value and flags. Reset seeds the reader's defaults, Read copies a given default set, and
 * ApplyTable layers one table's entries over it, so a later table wins for each id it names. An id
 * list alongside the slots keeps each complex property's data offset and each boolean group's use
 * bits, which IsExplicit and SeekComplex consult. Complex data is read later, on demand, from the
 * stream passed in, at the recorded offset.
 */
#include "pptfile/shape_properties.h"

#include "pptfile/shape_property_ids.h"
#include "pptfile/sv_stream.h"

#include <algorithm>

namespace movelle::pptfile {

namespace {

// Marks a pair as a boolean group's use bits. Such values lie at or above 0xFFFF0000, and
// SeekComplex refuses values in that range as offsets.
constexpr uint32_t kNoUseBits = 0xFFFF0000;

// Complex properties stored as arrays: a 6-byte header (count, allocated count, element size)
// before the elements. Some writers leave the header out of the stored length.
bool isArrayProperty(uint32_t id) {
  switch (id) {
  case 325: case 326: case 337: case 341: case 342: case 343: case 407: case 463: case 899: return true;
  default: return false;
  }
}

// Checks an array header at the stream's position and returns the data length to use: the
// stored length, that length plus the header when the stored length leaves the header out, or
// 0 for an inconsistent header.
uint32_t checkedArrayLength(TSvStream& stream, uint32_t storedLength) {
  const uint16_t count = stream.ReadWord();
  const uint16_t allocated = stream.ReadWord();
  const int16_t elementSize = static_cast<int16_t>(stream.ReadWord());
  // A header with fewer allocated elements than used ones gives 0, which ApplyTable treats as no
  // data.
  if (allocated < count) return 0;
  // A negative element size (0xFFF0 is the common one) is given in quarter bytes.
  const uint32_t size = elementSize < 0 ? static_cast<uint32_t>(-elementSize) / 4 : static_cast<uint32_t>(elementSize);
  // Example: 3 elements of 4 bytes with a stored length of 12 means the header was left out of the
  // length, so 18 is used; any other stored length is taken as already including the header.
  if (uint64_t{size} * count == storedLength) return storedLength + 6;
  return storedLength;
}

} // namespace

int32_t TIdentList::SetValue(int32_t id, int32_t value) {
  for (auto& pair : pairs_)
    if (pair.first == id) return std::exchange(pair.second, value);
  pairs_.emplace_back(id, value);
  return 0;
}

int32_t TIdentList::GetValue(int32_t id) const {
  for (const auto& pair : pairs_)
    if (pair.first == id) return pair.second;
  return 0;
}

bool TIdentList::Contains(int32_t id) const {
  return std::any_of(pairs_.begin(), pairs_.end(), [id](const auto& pair) { return pair.first == id; });
}

TDffPropSet::TDffPropSet() { Reset(); }

void TDffPropSet::Reset() {
  slots_.clear();
  pairs_.Clear();
  static constexpr std::pair<uint16_t, int32_t> kDefaults[] = {
      {127, 0},    {191, 0x10}, {255, 0},   {319, 0},   {prop::kFillColor, 0xFFFFFF},
      {383, 0x39}, {447, 0x1C}, {511, 0x1E}, {575, 0},  {639, 0},
      {703, 1},    {767, 0x16}, {831, 0},   {895, 0x10}, {959, 1}};
  for (const auto& [id, value] : kDefaults) {
    Slot& s = slot(id);
    s.Value = value;
    s.Info = TPropInfo{.Present = true, .Complex = false, .IsBlipId = false, .IsDefault = true};
    // The defaults get a pair with no use bits, so IsExplicit reports their booleans as not given
    // until a table sets them.
    pairs_.SetValue(id, static_cast<int32_t>(kNoUseBits));
  }
}

TDffPropSet TDffPropSet::Read(TSvStream& stream, const TGenericBiff& fopt, const TDffPropSet* defaults) {
  // The default set is copied, so reading a shape's table never changes the drawing group's table.
  TDffPropSet set = defaults ? *defaults : TDffPropSet();
  set.ApplyTable(stream, fopt);
  return set;
}

void TDffPropSet::ApplyTable(TSvStream& stream, const TGenericBiff& fopt) {
  const uint64_t tableStart = fopt.DataOffset();
  const uint64_t recordEnd = fopt.EndOffset();
  // The entry count is the record's instance; a count the record cannot hold is cut to what it holds.
  const uint32_t entryCount = std::min<uint32_t>(fopt.Instance, fopt.Length / 6);
  // Complex data begins after the whole declared table, not after the entries actually read. With
  // instance 10 and the table at offset 100, the first complex data is at 160.
  uint64_t complexOffset = tableStart + uint64_t{6} * fopt.Instance;
  for (uint32_t i = 0; i < entryCount; ++i) {
    stream.Seek(tableStart + uint64_t{6} * i);
    const uint16_t word = stream.ReadWord();
    const uint32_t value = stream.ReadDWord();
    const uint32_t id = word & 0x3FFF;
    const bool isBlip = (word & 0x4000) != 0;
    const bool isComplex = (word & 0x8000) != 0;
    // Out-of-range ids are skipped without advancing complexOffset, even when flagged complex.
    if (id >= kIdCount) continue;

    if (IsBooleanGroup(id)) {
      Slot& s = slot(id);
      const uint32_t useBits = value >> 16;
      // The use bits in the high half choose which low-half bits this entry replaces; the other
      // bits keep the inherited value. Example: an old value of 0x0000000F and an entry of
      // 0x00010000 give 0x0001000E. Bit 0 is cleared, bits 1 to 3 are inherited, and the use bits
      // stay in the high half.
      s.Value = static_cast<int32_t>((static_cast<uint32_t>(s.Value) & ~useBits) | value);
      s.Info.Present = true;
      s.Info.IsDefault = false;
      // The use bits say what this table gives explicitly; inherited ones do not count.
      pairs_.SetValue(static_cast<int32_t>(id), static_cast<int32_t>(kNoUseBits | useBits));
      continue;
    }

    Slot& s = slot(id);
    s.Info = TPropInfo{.Present = true, .Complex = isComplex, .IsBlipId = isBlip, .IsDefault = false};
    if (!isComplex) {
      s.Value = static_cast<int32_t>(value);
      pairs_.SetValue(static_cast<int32_t>(id), static_cast<int32_t>(value));
      continue;
    }
    uint32_t length = value;
    // A zero length, or data that would start at or past the record end, leaves the property
    // absent.
    if (length != 0 && complexOffset < recordEnd) {
      if (isArrayProperty(id)) {
        if (complexOffset + 6 <= recordEnd) {
          stream.Seek(complexOffset);
          length = checkedArrayLength(stream, length);
        } else {
          length = 0;
        }
      }
      if (complexOffset + length > recordEnd) length = 0;
    } else {
      length = 0;
    }
    s.Value = static_cast<int32_t>(length);
    if (length == 0) {
      s.Info.Present = false;
      // An absent complex property does not advance complexOffset, so the next complex entry's
      // data is taken from where this one would have started.
      continue;
    }
    pairs_.SetValue(static_cast<int32_t>(id), static_cast<int32_t>(complexOffset));
    complexOffset += length;
  }
}

const TDffPropSet::Slot* TDffPropSet::find(uint32_t id) const {
  // slot inserts at the lower_bound position, which keeps slots_ sorted by id and makes this
  // binary search valid.
  const auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                                   [](const Slot& s, uint32_t key) { return s.Id < key; });
  return it != slots_.end() && it->Id == id ? &*it : nullptr;
}

TDffPropSet::Slot& TDffPropSet::slot(uint32_t id) {
  const auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                                   [](const Slot& s, uint32_t key) { return s.Id < key; });
  if (it != slots_.end() && it->Id == id) return *it;
  Slot fresh;
  fresh.Id = static_cast<uint16_t>(id);
  return *slots_.insert(it, fresh);
}

int32_t TDffPropSet::GetValue(uint32_t id, int32_t defaultValue) const {
  const Slot* s = find(id);
  return s && s->Info.Present ? s->Value : defaultValue;
}

bool TDffPropSet::IsPresent(uint32_t id) const {
  const Slot* s = find(id);
  return s && s->Info.Present;
}

TPropInfo TDffPropSet::Info(uint32_t id) const {
  const Slot* s = find(id);
  return s ? s->Info : TPropInfo{};
}

bool TDffPropSet::IsExplicit(uint32_t id) const {
  if (id >= kIdCount) return false;
  // Ids whose low six bits are 48 or more fall in a group's bit range and are answered from the
  // group's use bits in the pairs. Example: bit id 190 (low six bits 62) tests use bit 15 - 14 = 1
  // of group 191.
  if ((id & 0x3F) >= 48 && !IsBooleanGroup(id)) {
    const uint32_t useBits = static_cast<uint32_t>(pairs_.GetValue(static_cast<int32_t>(GroupOfBit(id)))) & 0xFFFF;
    return (useBits & (1u << (15 - (id & 15)))) != 0;
  }
  const Slot* s = find(id);
  return s && s->Info.Present && !s->Info.IsDefault;
}

bool TDffPropSet::GetBool(uint32_t bitId, bool defaultValue) const {
  if (bitId >= kIdCount) return defaultValue;
  const Slot* group = find(GroupOfBit(bitId));
  if (!group || !group->Info.Present) return defaultValue;
  // Only the value bit is tested, so a bit whose use flag is clear still reports the inherited or
  // default value.
  return (static_cast<uint32_t>(group->Value) & ValueMaskOfBit(bitId)) != 0;
}

bool TDffPropSet::IsComplex(uint32_t id) const {
  const Slot* s = find(id);
  return s && s->Info.Present && s->Info.Complex;
}

bool TDffPropSet::SeekComplex(uint32_t id, TSvStream& stream) const {
  if (!IsComplex(id)) return false;
  const uint32_t offset = static_cast<uint32_t>(pairs_.GetValue(static_cast<int32_t>(id)));
  // An offset of zero means no recorded data. Values at or above 0xFFFF0000 are use-bit entries,
  // not offsets.
  if (offset == 0 || offset >= 0xFFFF0000u) return false;
  stream.Seek(offset);
  return true;
}

std::vector<uint8_t> TDffPropSet::ComplexData(uint32_t id, TSvStream& stream) const {
  if (!SeekComplex(id, stream)) return {};
  // The length was checked against the record when the table was read.
  return stream.ReadBytes(static_cast<uint32_t>(GetValue(id)));
}

std::u16string TDffPropSet::ComplexString(uint32_t id, TSvStream& stream) const {
  if (!SeekComplex(id, stream)) return {};
  return stream.ReadZString(static_cast<uint32_t>(GetValue(id)));
}

} // namespace movelle::pptfile

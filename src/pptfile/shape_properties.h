// A shape's property table (OfficeArtFOPT), or the drawing group's default table: up to 1024
// property ids with 32-bit values, boolean groups (the ids whose low six bits are all set hold
// 16 booleans and their 16 "use" bits), and complex properties whose value is the length of
// data stored after the table. Complex data is only remembered by stream offset, and only when
// it lies inside its record.
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace movelle::pptfile {

class TSvStream;

// (id, value) pairs: a complex property's data offset, a boolean group's use bits (as
// 0xFFFF0000 | use bits), a default registration's value.
class TIdentList {
public:
  void Add(int32_t id, int32_t value) { pairs_.emplace_back(id, value); }
  void AddAll(const TIdentList& other) { pairs_.insert(pairs_.end(), other.pairs_.begin(), other.pairs_.end()); }
  // Replaces the value of the first pair with that id and returns the old value, or appends (returning 0).
  int32_t SetValue(int32_t id, int32_t value);
  // The value of the first pair with that id; 0 when none.
  int32_t GetValue(int32_t id) const;
  bool Contains(int32_t id) const;
  void Clear() { pairs_.clear(); }
  size_t Count() const { return pairs_.size(); }

private:
  std::vector<std::pair<int32_t, int32_t>> pairs_;
};

struct TPropInfo {
  bool Present = false;
  bool Complex = false; // the value is the length of the complex data
  bool IsBlipId = false;
  bool IsDefault = false;
};

class TDffPropSet {
public:
  static constexpr uint32_t kIdCount = 1024;

  // A set holding only the reader's defaults (see Reset).
  TDffPropSet();
  // The defaults, the drawing group's table when given, then the FOPT record's table.
  static TDffPropSet Read(TSvStream& stream, const TGenericBiff& fopt, const TDffPropSet* defaults);

  // The reader's defaults: each boolean group present with no use bits, white fill colour.
  void Reset();
  // Applies one more table (a primary or secondary FOPT) over what the set holds.
  void ApplyTable(TSvStream& stream, const TGenericBiff& fopt);

  // The value when present, else Default.
  int32_t GetValue(uint32_t id, int32_t defaultValue = 0) const;
  uint32_t GetUnsigned(uint32_t id, uint32_t defaultValue = 0) const {
    return static_cast<uint32_t>(GetValue(id, static_cast<int32_t>(defaultValue)));
  }
  bool IsPresent(uint32_t id) const;
  TPropInfo Info(uint32_t id) const;
  // For a boolean bit id, whether its use bit is set; for any other id, present and not a default.
  bool IsExplicit(uint32_t id) const;
  // The boolean named by a bit id; Default when its group is not present.
  bool GetBool(uint32_t bitId, bool defaultValue) const;

  // Complex data: its stream offset and length (only for present complex properties).
  bool IsComplex(uint32_t id) const;
  // Positions the stream at the data of a present complex property; false when there is none.
  bool SeekComplex(uint32_t id, TSvStream& stream) const;
  // The complex data (at most its recorded length, which lies inside the record); empty when none.
  std::vector<uint8_t> ComplexData(uint32_t id, TSvStream& stream) const;
  // Complex data read as a zero-terminated UTF-16 string.
  std::u16string ComplexString(uint32_t id, TSvStream& stream) const;

  const TIdentList& Pairs() const { return pairs_; }
  // The bit of a boolean group that a bit id names, and the bit of its use flag in the group value.
  static uint32_t GroupOfBit(uint32_t bitId) { return bitId | 0x3F; }
  static uint32_t ValueMaskOfBit(uint32_t bitId) { return 1u << (31 - (bitId & 31)); }
  static uint32_t UseMaskOfBit(uint32_t bitId) { return 1u << (16 + 15 - (bitId & 15)); }
  static bool IsBooleanGroup(uint32_t id) { return (id & 0x3F) == 0x3F; }

private:
  struct Slot {
    uint16_t Id = 0;
    int32_t Value = 0;
    TPropInfo Info;
  };
  const Slot* find(uint32_t id) const;
  Slot& slot(uint32_t id);

  std::vector<Slot> slots_; // ordered by id, one per id
  TIdentList pairs_;
};

} // namespace movelle::pptfile

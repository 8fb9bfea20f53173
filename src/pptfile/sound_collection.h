// The document's embedded sounds (the sound collection): each has a name, an extension, an id
// that sound references use, and its bytes as a file of its format (usually WAV).
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movelle::pptfile {

struct TSoundEntry {
  std::u16string SoundName;
  std::u16string Extension; // as stored, usually with its dot (".wav")
  uint32_t SoundId = 0;     // 0 when the stored id is not a number
  std::vector<uint8_t> Data;
  bool Loaded = false;      // the bytes were copied (false when the entry has no sound data)
  std::string Problem;      // why a sound with data was not copied
};

class TDecodeBudget;

class TSoundCollection {
public:
  const std::vector<TSoundEntry>& Items() const { return items_; }
  size_t Count() const { return items_.size(); }
  // The sound with that id, or null. Sound references in the file are ids, never list indexes.
  const TSoundEntry* FindById(uint32_t soundId) const;
  void Add(TSoundEntry entry) { items_.push_back(std::move(entry)); }

private:
  std::vector<TSoundEntry> items_;
};

// Largest sound copied out of a file; larger sound data is refused before it is allocated.
inline constexpr uint32_t kMaxSoundBytes = uint32_t{512} << 20;

// The sounds of a SoundCollection container; the bytes are copied at once, since the entries
// outlive the open file. A sound the budget (when given) has no room for is kept without data.
// Throws ReadError when the records are damaged.
TSoundCollection ReadSoundCollection(const TGenericBiff& soundCollection, TDecodeBudget* budget = nullptr);

} // namespace movelle::pptfile

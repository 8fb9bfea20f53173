// The persist directory: where each persistent object (document, slide, master, notes, embedded
// storage) of the current edit lies in the document stream, by persist id.
#pragma once

#include "pptfile/generic_biff.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace movelle::pptfile {

class TSvStream;
struct TpptUserEditAtom;

class TPersistDirectory {
public:
  TPersistDirectory() = default;
  explicit TPersistDirectory(uint32_t persistIdSeed) : seed_(persistIdSeed) {}

  // Adds the entries of a PersistDirectoryAtom. An id that already has an offset keeps it, so
  // reading the newest edit first makes the newest offsets win. Throws ReadError for an offset
  // beyond the stream. Ids beyond the seed are kept (some writers leave the seed behind); the
  // directory is a map, so no id makes it allocate more than its entries.
  void AddEntries(TSvStream& stream, const TGenericBiff& atom);

  // The stream offset of a persist id, or nothing when the directory has no such object.
  std::optional<uint32_t> OffsetOf(uint32_t persistId) const;
  uint32_t Seed() const { return seed_; }
  size_t Count() const { return offsets_.size(); }

  // The directory of the edit chain that starts at the current edit: every edit back to the
  // first, following each edit's offset of the previous one while it strictly moves towards
  // the start of the stream (so the chain cannot loop).
  static TPersistDirectory Build(TSvStream& stream, const TpptUserEditAtom& currentEdit);

private:
  uint32_t seed_ = 0;
  size_t entriesRead_ = 0;
  std::unordered_map<uint32_t, uint32_t> offsets_;
};

} // namespace movelle::pptfile

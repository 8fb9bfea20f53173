/*
 * Maps persist ids to document stream offsets by walking the user-edit chain back from the current
 * edit and reading each edit's PersistDirectoryAtom. Build drives the walk, AddEntries parses one
 * atom, and OffsetOf answers lookups. The newest edit is read first, so its offsets win.
 * entriesRead_ counts entries across every atom, which bounds the total work.
 */
#include "pptfile/persist_directory.h"

#include "pptfile/ppt_atoms.h"
#include "pptfile/read_error.h"
#include "pptfile/record_types.h"
#include "pptfile/reader_limits.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

void TPersistDirectory::AddEntries(TSvStream& stream, const TGenericBiff& atom) {
  atom.SeekToData();
  while (atom.HasBytes(4)) {
    const uint32_t word = stream.ReadDWord();
    // Each group begins with a word whose low 20 bits are the first id and high 12 bits the count.
    // For example 0x00300005 announces three offsets, for ids 5, 6 and 7.
    const uint32_t firstId = word & 0xFFFFF;
    const uint32_t count = word >> 20;
    for (uint32_t i = 0; i < count; ++i) {
      // This is checked for each entry, so a count larger than the record throws instead of
      // reading past the record's end.
      if (!atom.HasBytes(4)) throw ReadError("a persist directory entry is cut short by its record's end");
      if (++entriesRead_ > limits::kMaxPersistEntriesRead) throw ReadError("the persist directories are too large");
      const uint32_t offset = stream.ReadDWord();
      const uint32_t id = firstId + i;
      if (offset >= stream.Size())
        throw ReadError("persist object " + std::to_string(id) + " lies beyond the end of the document stream");
      // try_emplace leaves an id already read from a newer edit unchanged.
      offsets_.try_emplace(id, offset);
    }
  }
}

std::optional<uint32_t> TPersistDirectory::OffsetOf(uint32_t persistId) const {
  const auto it = offsets_.find(persistId);
  if (it == offsets_.end()) return std::nullopt;
  return it->second;
}

TPersistDirectory TPersistDirectory::Build(TSvStream& stream, const TpptUserEditAtom& currentEdit) {
  TPersistDirectory directory(currentEdit.PersistIdSeed);
  TpptUserEditAtom edit = currentEdit;
  for (size_t visited = 0; visited < limits::kMaxUserEdits; ++visited) {
    // A zero or out-of-range offset, or a record of another type there, adds nothing, and the walk
    // still moves on to the previous edit.
    if (edit.OffsetPersistDirectory != 0 && edit.OffsetPersistDirectory < stream.Size()) {
      stream.Seek(edit.OffsetPersistDirectory);
      const TGenericBiff header = TGenericBiff::Create(stream);
      if (header.RecType == rt::kPersistDirectoryAtom) {
        if (header.EndOffset() > stream.Size())
          throw ReadError("the persist directory runs past the end of the document stream");
        directory.AddEntries(stream, header);
      }
    }
    const uint64_t previous = edit.OffsetLastEdit;
    // The previous edit must lie strictly before this one, so each step moves towards the start
    // and the walk ends. kMaxUserEdits bounds it as well.
    if (previous == 0 || previous >= edit.Offset) break;
    stream.Seek(previous);
    const TGenericBiff header = TGenericBiff::Create(stream);
    // A damaged previous edit ends the walk quietly, and the entries already read are kept.
    if (header.RecType != rt::kUserEditAtom || header.EndOffset() > stream.Size()) break;
    edit = TpptUserEditAtom::Read(stream, header);
  }
  return directory;
}

} // namespace movelle::pptfile

#include "pptfile/picture_store.h"

#include "pptfile/blip.h"
#include "pptfile/read_error.h"
#include "pptfile/reader_limits.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/sv_stream.h"

#include <map>
#include <string>
#include <utility>

namespace movelle::pptfile {

namespace {

constexpr uint16_t kBStoreContainer = 0xF001;
constexpr uint16_t kFbse = 0xF007;
// Blip types (2), identifier (16), tag (2), size, reference count, delay offset (4 each), then
// four bytes of which the second is the name's length.
constexpr uint32_t kFbseFixedBytes = 36;

// What a store walk keeps: the budget the pictures take from, and the pictures already met by
// where their blip lies, so that entries naming one blip share it.
struct StoreWalk {
  TSvStream* pictures = nullptr;
  TDecodeBudget* budget = nullptr;
  std::map<std::pair<const TSvStream*, uint64_t>, TPictureAtom> met;
};

// The blip record at Offset of Stream, when a whole one lies there.
TPictureAtom blipAt(TSvStream* stream, uint64_t offset, uint64_t end, const char* where, StoreWalk& walk) {
  if (!stream) return TPictureAtom::Missing(std::string("the file has no ") + where);
  if (end > stream->Size()) end = stream->Size();
  if (offset > end || end - offset < TGenericBiff::kHeaderSize)
    return TPictureAtom::Missing("the picture's offset " + std::to_string(offset) + " lies outside the " + where);
  if (const auto seen = walk.met.find({stream, offset}); seen != walk.met.end()) return seen->second;
  stream->Seek(offset);
  const TGenericBiff header = TGenericBiff::Create(*stream);
  if (!IsBlipRecord(header.RecType))
    return TPictureAtom::Missing("the record at offset " + std::to_string(offset) + " of the " + where +
                                 " is not a picture");
  if (header.EndOffset() > end)
    return TPictureAtom::Missing("the picture at offset " + std::to_string(offset) + " runs past the end of the " +
                                 where);
  const TPictureAtom atom(header, walk.budget);
  walk.met.emplace(std::make_pair(stream, offset), atom);
  return atom;
}

TPictureAtom readEntry(const TGenericBiff& fbse, StoreWalk& walk) {
  if (fbse.Length < kFbseFixedBytes) return TPictureAtom::Missing("the picture's store entry is cut short");
  TSvStream& document = *fbse.Stream;
  fbse.SeekToData();
  document.Skip(20);
  const uint32_t blipSize = document.ReadDWord();
  document.Skip(4);
  const uint32_t delayOffset = document.ReadDWord();
  document.Skip(1);
  const uint8_t nameBytes = document.ReadByte();
  // An entry of size 0 has no picture; it must not fall back to the first one of the stream.
  if (blipSize == 0) return TPictureAtom::Missing("the picture store entry is empty");
  if (delayOffset != 0) return blipAt(walk.pictures, delayOffset, UINT64_MAX, "\"Pictures\" stream", walk);
  if (blipSize < fbse.Length) {
    // The blip is embedded in the entry, after its name.
    return blipAt(&document, fbse.DataOffset() + kFbseFixedBytes + nameBytes, fbse.EndOffset(), "picture store entry",
                  walk);
  }
  return blipAt(walk.pictures, 0, UINT64_MAX, "\"Pictures\" stream", walk);
}

} // namespace

const TPictureAtom* TPictureCollection::Find(int64_t index) const {
  if (index < 0 || static_cast<uint64_t>(index) >= items_.size()) return nullptr;
  return &items_[static_cast<size_t>(index)];
}

void TPictureCollection::LoadAll() const {
  for (const auto& item : items_) item.Load();
}

TPictureCollection ReadPictureStore(const TGenericBiff& drawingGroup, TSvStream* pictures, bool readNow,
                                    TDecodeBudget* budget) {
  TPictureCollection store;
  StoreWalk walk{pictures, budget, {}};
  if (!drawingGroup.IsContainer()) return store;
  auto group = drawingGroup.GetEnumerator();
  const TGenericBiff* dgg = group.Find(rt::kOfficeArtDggContainer, TSearchMode::FromFirst);
  if (!dgg || !dgg->IsContainer()) return store;
  const TGenericBiff dggHeader = *dgg;
  auto dggChildren = dggHeader.GetEnumerator();
  const TGenericBiff* bstore = dggChildren.Find(kBStoreContainer, TSearchMode::FromFirst);
  if (!bstore || !bstore->IsContainer()) return store;
  const TGenericBiff bstoreHeader = *bstore;
  for (auto entries = bstoreHeader.GetEnumerator(); !entries.Eof(); entries.Next()) {
    const TGenericBiff entry = entries.Current();
    if (entry.RecType != kFbse) continue;
    if (store.Count() >= limits::kMaxListItems) throw ReadError("the picture store has too many entries");
    store.Add(readEntry(entry, walk));
    // Reading moved the stream; the walk goes on from the entry's end.
    entry.SeekToEnd();
  }
  if (readNow) store.LoadAll();
  return store;
}

} // namespace movelle::pptfile

// The three slide lists of a document (masters, notes pages, slides), each built from one
// SlideListWithText container. An entry links a slide id to the slide's container (through the
// persist directory) and to the slide's text group: the records of the list from the slide's
// SlidePersistAtom up to the next one, which hold the text of its placeholders in older files.
// The slide, master and shape model is built on these entries.
#pragma once

#include "pptfile/generic_biff.h"
#include "pptfile/rec_hd_enumerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TSvStream;
class TPersistDirectory;

struct TSlideListEntry {
  size_t Index = 0; // position in its list
  uint32_t SlideId = 0;
  uint32_t PersistIdRef = 0;
  uint32_t PersistFlags = 0;
  TGenericBiff Record;  // the Slide, MainMaster or Notes container
  std::u16string Title; // from the text group: the title text, else the first text
  uint64_t TextGroupStart = 0;
  uint64_t TextGroupEnd = 0;
  int TextGroupDepth = 0;

  // A walk over the slide's text group (SlidePersistAtom, TextHeaderAtom, text atoms, ...).
  TRecHdEnumerator TextGroup() const;
};

class TSlides {
public:
  enum Kind : uint8_t { kMasters = 0, kSlides = 1, kNotes = 2 };

  TSlides() = default;
  explicit TSlides(Kind kind) : kind_(kind) {}
  // The list of a SlideListWithText container; its instance gives the kind (1 masters, 2 notes,
  // any other slides). A slide whose persist id has no object is left out and noted in Warnings.
  static TSlides Read(TSvStream& stream, const TPersistDirectory& directory, const TGenericBiff& slideList,
                      std::vector<std::string>& warnings);
  static Kind KindOfInstance(uint16_t instance);

  Kind ListKind() const { return kind_; }
  const std::vector<TSlideListEntry>& Items() const { return items_; }
  const TSlideListEntry& Item(size_t index) const { return items_.at(index); }
  size_t Count() const { return items_.size(); }
  // The entry with that slide id, or null.
  const TSlideListEntry* FindById(uint32_t slideId) const;
  // Forgets the stream of every entry's record, once the file has been closed.
  void DetachStream();

private:
  Kind kind_ = kSlides;
  std::vector<TSlideListEntry> items_;
};

} // namespace movelle::pptfile

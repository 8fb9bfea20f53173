/*
 * Reads a slide list container into entries. Each slide persist atom starts an entry whose page
 * record is found through the persist directory and read at its offset. The text atoms after it,
 * up to the next persist atom, form the entry's text group and supply its title. A persist atom
 * naming an object the directory lacks adds a warning and drops that slide together with its
 * texts. Entries keep the stream in their records until DetachStream clears it.
 */
#include "pptfile/slide_list.h"

#include "pptfile/persist_directory.h"
#include "pptfile/ppt_atoms.h"
#include "pptfile/read_error.h"
#include "pptfile/record_types.h"
#include "pptfile/reader_limits.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

namespace {

// Text types of the TextHeaderAtom that mark a title.
constexpr uint32_t kTitleText = 0;
constexpr uint32_t kCenterTitleText = 6;
// No text header seen yet, so a slide's first text can still become its title while the title is
// empty.
constexpr uint32_t kNoTextType = 0xFFFFFFFF;

TGenericBiff readContainerAt(TSvStream& stream, uint32_t offset) {
  stream.Seek(offset);
  TGenericBiff header = TGenericBiff::Create(stream);
  // Only the record's end is checked against the stream size; a record ending exactly at the end
  // is accepted.
  if (header.EndOffset() > stream.Size())
    throw ReadError("the slide record at offset " + std::to_string(offset) + " runs past the end of the document stream");
  return header;
}

} // namespace

TRecHdEnumerator TSlideListEntry::TextGroup() const {
  if (!Record.Stream) throw ReadError("Stream is Null");
  // The range runs from the entry's persist atom to the next kept persist atom, or to the list's
  // end for the last entry.
  return TRecHdEnumerator::CreateRange(*Record.Stream, TextGroupEnd, TextGroupStart, TextGroupDepth);
}

TSlides::Kind TSlides::KindOfInstance(uint16_t instance) {
  // Instance 1 is a master list and 2 a notes list; any other value, including 0, is a slide list.
  return instance == 1 ? kMasters : instance == 2 ? kNotes : kSlides;
}

TSlides TSlides::Read(TSvStream& stream, const TPersistDirectory& directory, const TGenericBiff& slideList,
                      std::vector<std::string>& warnings) {
  TSlides slides(KindOfInstance(slideList.Instance));
  uint32_t textType = kNoTextType; // carries over from one slide's group to the next
  bool inSkippedGroup = false;     // the texts of a left-out slide belong to no slide
  auto records = slideList.GetEnumerator();
  for (; !records.Eof(); records.Next()) {
    const TGenericBiff record = records.Current();
    if (record.RecType == rt::kSlidePersistAtom) {
      // Checked before each new entry, so the list holds at most kMaxListItems entries and the
      // next persist atom throws.
      if (slides.items_.size() >= limits::kMaxListItems) throw ReadError("too many slides");
      // After a dropped slide, the kept entry's group already ends at the dropped persist atom, so
      // it is not stretched over the dropped texts.
      if (!slides.items_.empty() && !inSkippedGroup) slides.items_.back().TextGroupEnd = record.Offset;
      const auto persist = TpptSlidePersistAtom::Read(stream, record);
      const auto offset = directory.OffsetOf(persist.PersistIdRef);
      // Set before the continue, so texts after a dropped slide are ignored until the next persist
      // atom.
      inSkippedGroup = !offset;
      if (!offset) {
        const char* what = slides.kind_ == kMasters ? "master" : slides.kind_ == kNotes ? "notes page" : "slide";
        warnings.push_back(std::string("Invalid Slide Persist. (") + what + " id " + std::to_string(persist.SlideId) +
                           " refers to persist object " + std::to_string(persist.PersistIdRef) +
                           ", which the file does not have; it is left out)");
        continue;
      }
      TSlideListEntry entry;
      entry.Index = slides.items_.size();
      entry.SlideId = persist.SlideId;
      entry.PersistIdRef = persist.PersistIdRef;
      entry.PersistFlags = persist.Flags;
      entry.Record = readContainerAt(stream, *offset);
      entry.TextGroupStart = record.Offset;
      // Provisional: replaced by the next kept persist atom's offset when one follows.
      entry.TextGroupEnd = slideList.EndOffset();
      entry.TextGroupDepth = record.Depth;
      slides.items_.push_back(std::move(entry));
    } else if (record.RecType == rt::kTextHeaderAtom && record.Length >= 4) {
      record.SeekToData();
      textType = stream.ReadDWord();
    } else if (record.IsTextAtom() && !slides.items_.empty() && !inSkippedGroup) {
      auto& slide = slides.items_.back();
      // A title-type text always replaces the title, so the last one wins; other text only fills
      // an empty title. Example: body text then title text gives the title text, while title text
      // then body text keeps the title.
      if (textType == kTitleText || textType == kCenterTitleText || slide.Title.empty())
        slide.Title = stream.ReadRecordText(record);
    }
  }
  return slides;
}

const TSlideListEntry* TSlides::FindById(uint32_t slideId) const {
  for (const auto& item : items_)
    if (item.SlideId == slideId) return &item;
  return nullptr;
}

// After this, TextGroup throws for every entry, because its record has no stream.
void TSlides::DetachStream() {
  for (auto& item : items_) item.Record.Stream = nullptr;
}

} // namespace movelle::pptfile

/*
 * Finds HeadersFooters containers among a record's children and decodes them. The atom gives the
 * date format and the flags, and the text atoms give the fixed date, header and footer by their
 * instance. The document's settings are told apart by instance, slides from notes; a page's own
 * settings are the first container it holds.
 */
#include "pptfile/headers_footers.h"

#include "pptfile/generic_biff.h"
#include "pptfile/presentation.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/slide.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

namespace {

constexpr uint16_t kHeadersFooters = 4057;
constexpr uint16_t kHeadersFootersAtom = 4058;
constexpr uint16_t kSlideInstance = 3;
constexpr uint16_t kNotesInstance = 4;
enum TextInstance : uint16_t { kUserDate = 0, kHeader = 1, kFooter = 2 };

// The first HeadersFooters child of a container (with that instance, when one is given).
std::optional<THeadersFooters> findIn(const TGenericBiff& parent, std::optional<uint16_t> instance) {
  // A record without a stream, or one that is not a container, gives nothing. Otherwise the first
  // matching container is decoded and any later ones are ignored.
  if (!parent.Stream || !parent.IsContainer()) return std::nullopt;
  for (auto children = parent.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType != kHeadersFooters || !child.IsContainer()) continue;
    if (instance && child.Instance != *instance) continue;
    return ReadHeadersFooters(child);
  }
  return std::nullopt;
}

} // namespace

THeadersFooters ReadHeadersFooters(const TGenericBiff& container) {
  THeadersFooters settings;
  TSvStream& s = *container.Stream;
  for (auto children = container.GetEnumerator(); !children.Eof(); children.Next()) {
    const TGenericBiff child = children.Current();
    if (child.RecType == kHeadersFootersAtom) {
      // The atom is a 16-bit format id followed by 16 bits of flags. If several atoms occur, the
      // last one wins.
      child.RequireLength(4);
      child.SeekToData();
      settings.FormatId = s.ReadInt16();
      settings.Flags = s.ReadWord();
    } else if (child.RecType == rt::kCString) {
      std::u16string text = s.ReadRecordText(child);
      // Text of any other instance is read and dropped. A repeated instance keeps its last text.
      if (child.Instance == kUserDate) settings.UserDate = std::move(text);
      else if (child.Instance == kHeader) settings.Header = std::move(text);
      else if (child.Instance == kFooter) settings.Footer = std::move(text);
    }
  }
  return settings;
}

std::optional<THeadersFooters> DocumentHeadersFooters(const TPresentation& presentation, bool notes) {
  if (!presentation.IsOpen()) return std::nullopt;
  return findIn(presentation.DocumentRecord(), notes ? kNotesInstance : kSlideInstance);
}

std::optional<THeadersFooters> PageHeadersFooters(const TSlide& page) {
  if (!page.Presentation().IsOpen()) return std::nullopt;
  // No instance filter is used here, so the page's first HeadersFooters container counts.
  return findIn(page.Record, std::nullopt);
}

} // namespace movelle::pptfile

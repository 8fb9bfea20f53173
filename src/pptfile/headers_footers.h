// Header and footer settings (a HeadersFooters container): which of date, slide number,
// header and footer are shown, the date format and the fixed date, header and footer texts.
// The document holds the settings of slides and of notes pages; a slide or notes page may
// hold its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace movelle::pptfile {

class TGenericBiff;
class TPresentation;
class TSlide;

struct THeadersFooters {
  int16_t FormatId = 0; // the date format, an index into the published list of formats
  uint16_t Flags = 0;
  std::u16string UserDate;
  std::u16string Header;
  std::u16string Footer;

  bool HasDate() const { return (Flags & 0x01) != 0; }
  bool HasTodayDate() const { return (Flags & 0x02) != 0; }
  bool HasUserDate() const { return (Flags & 0x04) != 0; }
  bool HasSlideNumber() const { return (Flags & 0x08) != 0; }
  bool HasHeader() const { return (Flags & 0x10) != 0; }
  bool HasFooter() const { return (Flags & 0x20) != 0; }
};

// One HeadersFooters container. Throws ReadError when its atom is damaged.
THeadersFooters ReadHeadersFooters(const TGenericBiff& container);
// The document's settings for slides (or for notes pages); nothing when it has none.
std::optional<THeadersFooters> DocumentHeadersFooters(const TPresentation& presentation, bool notes);
// A slide's or notes page's own settings; nothing when it has none.
std::optional<THeadersFooters> PageHeadersFooters(const TSlide& page);

} // namespace movelle::pptfile

/*
 * Works out what a page's date, footer, header and slide-number items show, and the values its
 * text fields read. ShownHeadersFooters prefers the page's own stored settings, falls back to the
 * document's settings for slides or notes, and converts the result with headersFootersOf. The
 * remaining functions decide which master placeholders take part and whether their text keeps
 * them.
 */
#include "automation/automation_headers_footers.h"

#include "automation/automation_date_format.h"
#include "automation/automation_enums.h"

#include "pptfile/headers_footers.h"
#include "pptfile/presentation.h"
#include "pptfile/slide.h"

#include <algorithm>
#include <string>

namespace movelle::platform::automation {

namespace {

HeadersFootersInfo headersFootersOf(const pptfile::THeadersFooters& stored) {
  HeadersFootersInfo info;
  info.DateAndTime.Visible = stored.HasDate();
  // The chosen format is used unless only a fixed user date is stored; a today-date flag wins even
  // when a user date exists.
  info.DateAndTime.UseFormat = !stored.HasUserDate() || stored.HasTodayDate();
  // The stored id is shifted by one and clamped, so an id whose successor lies outside [kMdyy,
  // kLast] takes the nearer end of that range.
  info.DateAndTime.Format = std::clamp(stored.FormatId + 1, date_format::kMdyy, date_format::kLast);
  // The formatted date is taken from the clock at each call, so two calls can give different text.
  info.DateAndTime.Text =
      info.DateAndTime.UseFormat ? FormatDateTime(info.DateAndTime.Format, Now()) : stored.UserDate;
  info.FooterVisible = stored.HasFooter();
  info.FooterText = stored.Footer;
  info.HeaderVisible = stored.HasHeader();
  info.HeaderText = stored.Header;
  info.SlideNumberVisible = stored.HasSlideNumber();
  return info;
}

} // namespace

HeadersFootersInfo ShownHeadersFooters(const pptfile::TSlide& page, const pptfile::TPresentation& presentation,
                                       bool notes) {
  auto stored = pptfile::PageHeadersFooters(page);
  // A page without its own settings reads the document's; `notes` picks the notes or slide set.
  if (!stored) stored = pptfile::DocumentHeadersFooters(presentation, notes);
  // With neither stored, default-constructed settings are returned.
  return stored ? headersFootersOf(*stored) : HeadersFootersInfo{};
}

int SlideNumberOf(const pptfile::TSlide& slide, const pptfile::TPresentation& presentation) {
  // For example, Index 2 with a first slide number of 1 gives 3.
  return static_cast<int>(slide.Index) + presentation.PageSetup().FirstSlideNumber;
}

FieldValues FieldValuesOf(const HeadersFootersInfo& shown, int slideNumber) {
  const std::string number = std::to_string(slideNumber);
  // The digits are ASCII, so widening each char gives the right UTF-16 text.
  return {std::u16string(number.begin(), number.end()), shown.DateAndTime.Text, shown.HeaderText, shown.FooterText};
}

bool IsHeaderFooterItem(int placeholderType) {
  return placeholderType == placeholder_type::kSlideNumber || placeholderType == placeholder_type::kFooter ||
         placeholderType == placeholder_type::kDate;
}

bool ShowsHeaderFooterItem(int placeholderType, const HeadersFootersInfo& shown) {
  switch (placeholderType) {
  case placeholder_type::kSlideNumber: return shown.SlideNumberVisible;
  case placeholder_type::kFooter: return shown.FooterVisible;
  case placeholder_type::kDate: return shown.DateAndTime.Visible;
  default: return false;
  }
}

bool KeepsHeaderFooterItem(int placeholderType, const std::u16string& text) {
  // Only footers and dates can be dropped; slide numbers and any other type always stay.
  if (placeholderType != placeholder_type::kFooter && placeholderType != placeholder_type::kDate) return true;
  return !text.empty() && text != u"?";
}

} // namespace movelle::platform::automation

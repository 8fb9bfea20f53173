// What a page's header and footer items show: the page's own settings, else the document's, with
// the date written in its chosen format (today's date) or the fixed date, and the values its
// text fields read. Used by the automation's HeadersFooters and by the slide pictures, so that
// both show the same items.
#pragma once

#include "automation/automation_field_text.h"
#include "automation/automation_slide.h"

namespace movelle::pptfile {
class TPresentation;
class TSlide;
} // namespace movelle::pptfile

namespace movelle::platform::automation {

// The settings shown on a slide or notes page. Throws pptfile::ReadError when they are damaged.
HeadersFootersInfo ShownHeadersFooters(const pptfile::TSlide& page, const pptfile::TPresentation& presentation,
                                       bool notes);

// The slide's number, counted from the presentation's first slide number.
int SlideNumberOf(const pptfile::TSlide& slide, const pptfile::TPresentation& presentation);

// What the fields of a text shown on the slide read.
FieldValues FieldValuesOf(const HeadersFootersInfo& shown, int slideNumber);

// Whether a placeholder of this type (PowerPoint's numbering) is a date, footer or slide-number
// item, which reads the slide's values where it shows.
bool IsHeaderFooterItem(int placeholderType);

// Whether a master's date, footer or slide-number placeholder (PowerPoint's placeholder type) is
// shown with these settings.
bool ShowsHeaderFooterItem(int placeholderType, const HeadersFootersInfo& shown);

// Whether a shown item with `text` stays: a footer or date that reads "?" or nothing is left out
// (it would show nothing, or the master's prompt).
bool KeepsHeaderFooterItem(int placeholderType, const std::u16string& text);

} // namespace movelle::platform::automation

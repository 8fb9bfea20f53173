// The text a date, footer or slide-number placeholder shows on one slide: the master's
// placeholder text with its fields (slide number, date, header, footer) replaced by that slide's
// values, the way a copy of the placeholder pasted onto the slide reads.
#pragma once

#include "pptfile/text_frame.h"

#include <string>

namespace movelle::platform::automation {

// What a slide's fields read.
struct FieldValues {
  std::u16string SlideNumber;
  std::u16string Date;
  std::u16string Header;
  std::u16string Footer;
};

// The value a field of `kind` reads.
const std::u16string& FieldValueOf(pptfile::TTextFieldKind kind, const FieldValues& values);

// A copy of `frame` whose field characters read their values: paragraph and run positions are
// moved along, each run keeps its format, and the fields are gone (they are filled).
pptfile::TTextFrame FillFields(const pptfile::TTextFrame& frame, const FieldValues& values);

// A copy of `frame` holding only `text` in the format of its first paragraph and run.
pptfile::TTextFrame ReplaceText(const pptfile::TTextFrame& frame, const std::u16string& text);

} // namespace movelle::platform::automation

/*
 * Builds the text a pasted copy of a master's date, footer or slide-number placeholder shows, and
 * the shape that holds it. PastedPlaceholderText fills the master text's fields when one matches
 * the placeholder's kind, else replaces the whole text with that kind's value.
 * FilePastedPlaceholder stores the result and turns it into a text frame on first use.
 */
#include "automation/automation_pasted_placeholder.h"

#include "automation/automation_enums.h"
#include "automation/automation_file_text.h"
#include "pptfile/shape.h"

#include <algorithm>

namespace movelle::platform::automation {

namespace {

// For types other than the three header and footer items every field counts as the placeholder's
// own, so their master text always has its fields filled.
bool isOwnField(pptfile::TTextFieldKind kind, int type) {
  using pptfile::TTextFieldKind;
  switch (type) {
  case placeholder_type::kSlideNumber: return kind == TTextFieldKind::SlideNumber;
  case placeholder_type::kFooter: return kind == TTextFieldKind::Footer;
  case placeholder_type::kDate:
    return kind == TTextFieldKind::DateTime || kind == TTextFieldKind::GenericDate ||
           kind == TTextFieldKind::RtfDateTime;
  default: return true;
  }
}

// The date value also serves every type other than slide number and footer.
const std::u16string& ownValue(int type, const FieldValues& values) {
  switch (type) {
  case placeholder_type::kSlideNumber: return values.SlideNumber;
  case placeholder_type::kFooter: return values.Footer;
  default: return values.Date;
  }
}

} // namespace

pptfile::TTextFrame PastedPlaceholderText(pptfile::TShape& placeholder, int type, const FieldValues& values) {
  // A placeholder with no stored text frame is read as an empty frame built for it, which has no
  // fields and so gets its text replaced.
  const pptfile::TTextFrame empty(placeholder);
  const pptfile::TTextFrame& master = placeholder.TextFrame ? *placeholder.TextFrame : empty;
  const bool hasOwnField = std::any_of(master.Fields.begin(), master.Fields.end(),
                                       [&](const pptfile::TTextField& field) { return isOwnField(field.Kind, type); });
  return hasOwnField ? FillFields(master, values) : ReplaceText(master, ownValue(type, values));
}

FilePastedPlaceholder::FilePastedPlaceholder(pptfile::TShape& placeholder, const FileContext& context,
                                             int zOrderPosition, pptfile::TTextFrame text)
    : FileShape(placeholder, context, zOrderPosition), text_(std::move(text)) {}

FilePastedPlaceholder::~FilePastedPlaceholder() = default;

std::u16string FilePastedPlaceholder::Name() const { return u"@RUVazoz:" + FileShape::Name(); }

automation::TextFrame& FilePastedPlaceholder::TextFrame() {
  // Created once on first request and kept; it reads text_, which lives as long as this shape.
  if (!frame_) frame_ = CreateFileTextFrame(Model(), text_, context());
  return *frame_;
}

} // namespace movelle::platform::automation

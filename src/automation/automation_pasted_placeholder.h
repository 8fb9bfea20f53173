// A copy of a master's date, footer or slide-number placeholder pasted onto a slide: it draws
// like the master's placeholder but reads the slide's date, footer text or slide number, and
// its name is the master placeholder's behind "@RUVazoz:".
#pragma once

#include "automation/automation_field_text.h"
#include "automation/automation_file_shape.h"

#include <memory>

namespace movelle::platform::automation {

// The text a pasted copy of `placeholder` (of placeholder type `type`) shows: the master's text
// with its fields filled when it has a field of the placeholder's own kind, else the value of
// that kind alone. Other placeholder types keep the fields filled.
pptfile::TTextFrame PastedPlaceholderText(pptfile::TShape& placeholder, int type, const FieldValues& values);

class FilePastedPlaceholder : public FileShape {
public:
  FilePastedPlaceholder(pptfile::TShape& placeholder, const FileContext& context, int zOrderPosition,
                        pptfile::TTextFrame text);
  ~FilePastedPlaceholder() override;

  std::u16string Name() const override;
  bool HasTextFrame() const override { return true; }
  automation::TextFrame& TextFrame() override;

private:
  pptfile::TTextFrame text_;
  std::unique_ptr<automation::TextFrame> frame_;
};

} // namespace movelle::platform::automation

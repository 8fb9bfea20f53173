/*
 * Building a text frame from the file always raises AutomationError naming the shape's id, so
 * callers must handle text being unavailable.
 */
#include "platform/automation_file_text.h"

#include "platform/automation_error.h"

#include "pptfile/shape.h"

namespace movelle::platform::automation {

std::unique_ptr<TextFrame> CreateFileTextFrame(pptfile::TShape& shape, const FileContext&) {
  throw AutomationError("Shape " + std::to_string(shape.Id), "TextFrame", "the text of shapes is not read yet");
}

} // namespace movelle::platform::automation

// The text frame of a shape answered from the file reader's text model.
#pragma once

#include "platform/automation_text.h"

#include <memory>

namespace movelle::pptfile {
class TShape;
}

namespace movelle::platform::automation {

class FileContext;

// The text frame of a shape; raises AutomationError when the file holds no text for it.
std::unique_ptr<TextFrame> CreateFileTextFrame(pptfile::TShape& shape, const FileContext& context);

} // namespace movelle::platform::automation

// The text frame and text ranges of a shape answered from the file reader's text model
// (pptfile::TTextFrame): text, paragraphs, words, runs and characters with their fonts,
// paragraph formats, bullets and hyperlink actions; lines and bound rectangles from the frame's
// layout (automation_file_layout.h).
#pragma once

#include "automation/automation_text.h"

#include <memory>

namespace movelle::pptfile {
class TShape;
class TTextFrame;
} // namespace movelle::pptfile

namespace movelle::platform::automation {

class FileContext;

// The text frame of a shape that can hold text (an empty frame when the file has no text for it).
std::unique_ptr<TextFrame> CreateFileTextFrame(pptfile::TShape& shape, const FileContext& context);
// The text frame of a shape showing `frame` (which outlives it) instead of its stored text.
std::unique_ptr<TextFrame> CreateFileTextFrame(pptfile::TShape& shape, const pptfile::TTextFrame& frame,
                                               const FileContext& context);

} // namespace movelle::platform::automation

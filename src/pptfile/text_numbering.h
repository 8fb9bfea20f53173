// Picture bullets and automatic numbering from the "___PPT9" extension: the shape's own
// StyleTextProp9Atom, else the slide's entry for the text type in its OutlineTextProps9Container.
// One extension run per paragraph, in paragraph order.
#pragma once

#include "pptfile/text_exceptions.h"
#include "pptfile/text_paragraph.h"

#include <cstdint>
#include <span>
#include <vector>

namespace movelle::pptfile {

class TShape;

// The paragraph parts of the runs of a StyleTextProp9Atom's bytes; reading stops at the first
// run that does not fit.
std::vector<TParagraphException9> ReadStyleTextProp9Runs(std::span<const uint8_t> bytes);
// The extension runs for a shape's text of that type; empty when there are none. Throws
// ReadError when the extension records are damaged.
std::vector<TParagraphException9> FindParagraphExtensions(const TShape& shape, uint32_t textType);
// Sets picture bullets, numbering schemes and start numbers of the paragraphs.
void ApplyParagraphExtensions(const std::vector<TParagraphException9>& extensions, TParagraphs& paragraphs);

} // namespace movelle::pptfile

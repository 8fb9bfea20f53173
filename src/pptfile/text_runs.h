// Paragraphs and character runs from the bytes of a StyleTextPropAtom: first the paragraph runs
// (character count, indent level, paragraph exception) up to the end of the text, then the
// character runs (character count, character exception) spread over the paragraphs in order.
// A character run longer than what is left of its paragraph is cut there and its remainder
// carried, with its format, into the next paragraph.
#pragma once

#include "pptfile/text_paragraph.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace movelle::pptfile {

class TFontCollection;

// The paragraph a new paragraph of that indent level starts from; null for none.
using TInheritedParagraph = std::function<const TParagraph*(uint32_t indentLevel)>;

// Never throws for damaged bytes: reading stops where a run does not fit, Problem says so, and
// every paragraph read keeps at least one run.
TParagraphs ReadStyleTextRuns(std::span<const uint8_t> bytes, const std::u16string& text,
                              const TInheritedParagraph& inherited, const TFontCollection& fonts, std::string& problem);
// Paragraphs from the bytes of a MasterTextPropAtom: character count and indent level per run,
// the format all inherited; reading stops where a run does not fit.
TParagraphs ReadMasterTextRuns(std::span<const uint8_t> bytes, const std::u16string& text,
                               const TInheritedParagraph& inherited);
// One paragraph with one run covering the whole text (for texts stored without runs).
TParagraphs WholeTextParagraphs(const std::u16string& text, const TInheritedParagraph& inherited);

} // namespace movelle::pptfile

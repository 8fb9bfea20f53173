// Keeping text inside its box when the stand-in fonts need a little more room than the originals.
// PowerPoint's AutoFit ("AutoFit text to placeholder") shrinks a title's or body's text as it is
// typed and stores the result as the text's sizes and spacing; on opening, PowerPoint shows the
// stored sizes. Text that fitted its box with the original fonts can overflow it slightly in a
// stand-in font, so such text is shrunk by a few small steps, as AutoFit would have done. Text that still overflows after them overflowed in PowerPoint too: the author turned
// AutoFit off or wrote it in a version without it, and it keeps its stored sizes. A shape that
// grows to fit its text was sized by PowerPoint to the text's lines, so there the same steps undo
// a wrap that only the stand-in needs. The fit applies alike to the lines, the reported font
// sizes, the slide pictures and the slide movies.
#pragma once

#include "automation/automation_text_layout.h"

#include <vector>

namespace movelle::platform::automation {

struct TextFit {
  float FontScale = 1;         // every run, bullet and spacing given in lines scales by this
  float SpacingReduction = 0;  // the spacing within paragraphs shrinks by this share
  bool operator==(const TextFit&) const = default;
};

// The fit of shrink step Step (0 is none): the font scale goes down by 2.5 % a step and the line
// spacing by 5 %, to 90 % and 80 % at the last step.
TextFit FitOfStep(int step);
constexpr int kLastFitStep = 4;

// The input with the fit applied: run sizes and bullet widths scaled, spacing within reduced.
LayoutInput Fitted(LayoutInput input, TextFit fit);

// Whether laid-out lines overflow the input's text area: taller than the room between the top
// and bottom margins, or (with word wrap) a word wider than its line.
bool Overflows(const LayoutInput& input, const std::vector<LayoutLine>& lines);

// What overflowing the box means for a shape's text.
enum class FitRule {
  // Placeholder text: lines past the box, or (with word wrap) a word wider than its line.
  WithinTheBox,
  // A shape that grows to fit its text holds the text's lines as PowerPoint laid them out: a line
  // height slightly unlike the original font's is no overflow, only text past the box by half a
  // line or more is, and a fit is taken only when it gives those wrapped lines back.
  WithinTheStoredLines,
};

struct FittedLines {
  TextFit Fit;
  std::vector<LayoutLine> Lines;
};

// The input laid out as it is when it fits; otherwise with the mildest fit under which it does.
// Text that overflows even at the last step, and a box without room between its margins, are
// laid out as they are.
FittedLines LayShrunkToFit(const LayoutInput& input, const TextMeasurer& measurer, const TextLayout& layout,
                           FitRule rule = FitRule::WithinTheBox);

} // namespace movelle::platform::automation

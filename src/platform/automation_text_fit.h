// Shrinking a placeholder's text that overflows its box. PowerPoint 2002 and 2003 fit the text
// of title and body placeholders into their boxes ("AutoFit text to placeholder", on unless the
// user turns it off) by scaling the fonts down and reducing the spacing between lines. A
// PowerPoint 97-2003 file keeps the sizes the author chose and no scale, so the scale is found
// again here, from the layout, and applied alike to the lines, the reported font sizes, the
// slide pictures and the slide movies.
#pragma once

#include "platform/automation_text_layout.h"

#include <vector>

namespace movelle::platform::automation {

struct TextFit {
  float FontScale = 1;         // every run, bullet and spacing given in lines scales by this
  float SpacingReduction = 0;  // the spacing within paragraphs shrinks by this share
  bool operator==(const TextFit&) const = default;
};

// The fit of shrink step Step (0 is none): the font scale goes down by 2.5 % a step, to a quarter
// at most; line spacing is reduced by 5 % a step, to 20 % at most.
TextFit FitOfStep(int step);
constexpr int kLastFitStep = 30;

// The input with the fit applied: run sizes and bullet widths scaled, spacing within reduced.
LayoutInput Fitted(LayoutInput input, TextFit fit);

// Whether laid-out lines overflow the input's text area: taller than the room between the top
// and bottom margins, or (with word wrap) a word wider than its line.
bool Overflows(const LayoutInput& input, const std::vector<LayoutLine>& lines);

struct FittedLines {
  TextFit Fit;
  std::vector<LayoutLine> Lines;
};

// The input laid out as it is when it fits; otherwise with the mildest fit under which it does,
// or the last step when none does. A box without room between its margins is left as it is.
FittedLines LayShrunkToFit(const LayoutInput& input, const TextMeasurer& measurer, const TextLayout& layout);

} // namespace movelle::platform::automation

// The lines of a file's text frame, laid out the way PowerPoint lays them out for the Lines
// and Bound* properties: the layout input is built from the stored text (paragraphs, runs with
// their fonts and sizes, ruler indents, bullets, line and paragraph spacing, alignment,
// anchoring, the shape's box and text margins, word wrap, sizes as stored after autofit; the
// text box's rotation is not applied) and laid out once, on first use. Title, body and content
// placeholders that overflow their boxes a little in the stand-in fonts, and shapes sized to their
// text whose stand-in wraps a line more, are shrunk to fit (automation_text_fit.h).
#pragma once

#include "automation/automation_text_fit.h"
#include "automation/automation_text_layout.h"

#include <optional>
#include <vector>

namespace movelle::pptfile {
class TShape;
class TTextFrame;
struct TParagraph;
} // namespace movelle::pptfile

namespace movelle::platform::automation {

// A stored spacing (percent of a line when positive, master units when negative) in lines of
// a font of that size.
float SpacingInLines(float stored, float fontSize);
// The bullet's size as a fraction of the paragraph's text size.
float BulletRelativeSize(const pptfile::TParagraph& paragraph);
// The frame's ruler (its own, its master's or the default) in points.
RulerInfo RulerOf(const pptfile::TTextFrame& frame);
// What the layout needs from a frame of the shape, positions on the slide in points.
LayoutInput LayoutInputOf(const pptfile::TShape& shape, const pptfile::TTextFrame& frame, const TextMeasurer& measurer);
// The rectangle that [Start, Start + Length) of the text covers on the laid-out lines; trailing
// spaces and breaks at a line's end take no room. An empty range is a zero-wide caret.
BoundRect BoundsOfRange(const std::u16string& text, const std::vector<LayoutLine>& lines, size_t start, size_t length);

// How the shape's text may shrink a little when it overflows, if at all: within the stored lines
// of any shape that grows to fit its text, within the box for the text of title, body and content
// placeholders on slides and masters.
std::optional<FitRule> FitRuleOf(const pptfile::TShape& shape, const pptfile::TTextFrame& frame);

class FileTextLayout {
public:
  FileTextLayout(const pptfile::TShape& shape, const pptfile::TTextFrame& frame, const TextMeasurer& measurer)
      : shape_(&shape), frame_(&frame), measurer_(&measurer) {}
  const std::vector<LayoutLine>& Lines() const;
  // How much the text was shrunk to fit its box (FitRuleOf says which text may shrink).
  TextFit Fit() const;
  // BoundsOfRange on the lines; a frame without lines gives a caret at its text area's corner.
  BoundRect Bounds(size_t start, size_t length) const;

private:
  const pptfile::TShape* shape_;
  const pptfile::TTextFrame* frame_;
  const TextMeasurer* measurer_;
  mutable std::optional<FittedLines> laidOut_;
};

} // namespace movelle::platform::automation

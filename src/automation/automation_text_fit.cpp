/*
 * Fits a frame's text into its box by shrinking it in up to kLastFitStep small steps. FitOfStep
 * turns a step number into a font scale and a spacing reduction, and Fitted applies that pair to a
 * copy of the layout input. The overflow checks judge laid-out lines against the box under one of
 * two FitRule meanings. LayShrunkToFit ties these together: it lays the text out, and only when it
 * overflows does it search for the smallest step that fits.
 */
#include "automation/automation_text_fit.h"

#include <algorithm>

namespace movelle::platform::automation {

namespace {

constexpr float kScaleStep = 0.025f;
constexpr float kSpacingStep = 0.05f;
// Laid-out positions are sums of measured advances: this much overflow is rounding.
constexpr float kFitSlack = 0.5f;

} // namespace

TextFit FitOfStep(int step) {
  // Out-of-range steps are clamped, so -1 gives no fit and 7 gives the last step. Step 2, for
  // example, gives a scale of 1 - 0.05 = 0.95 and a spacing reduction of 0.10.
  step = std::clamp(step, 0, kLastFitStep);
  return {1.0f - kScaleStep * float(step), kSpacingStep * float(step)};
}

LayoutInput Fitted(LayoutInput input, TextFit fit) {
  // The default fit (scale 1, reduction 0) hands the input back untouched. SpaceBefore and
  // SpaceAfter are never changed here; only the spacing within paragraphs, bullet widths and run
  // sizes are.
  if (fit == TextFit{}) return input;
  for (LayoutParagraph& paragraph : input.Paragraphs) {
    paragraph.SpaceWithin *= 1.0f - fit.SpacingReduction;
    paragraph.BulletWidth *= fit.FontScale;
    for (LayoutRun& run : paragraph.Runs) run.Size *= fit.FontScale;
  }
  return input;
}

namespace {

// The caller must pass at least one line, because front() is read. The result spans from the
// highest top to the lowest bottom, whatever order the lines come in.
float heightOf(const std::vector<LayoutLine>& lines) {
  float top = lines.front().Bounds.Top, bottom = top;
  for (const LayoutLine& line : lines) {
    top = std::min(top, line.Bounds.Top);
    bottom = std::max(bottom, line.Bounds.Top + line.Bounds.Height);
  }
  return bottom - top;
}

bool overflowsTheStoredLines(const LayoutInput& input, const std::vector<LayoutLine>& lines) {
  if (lines.empty()) return false;
  const float room = input.Box.Height - input.MarginTop - input.MarginBottom;
  // The allowance is half the last line's height, but never less than kFitSlack. With a room of
  // 100 and a 20 pt last line, only lines ending past 110 overflow.
  return heightOf(lines) > room + std::max(kFitSlack, lines.back().Bounds.Height / 2);
}

bool overflows(FitRule rule, const LayoutInput& input, const std::vector<LayoutLine>& lines) {
  return rule == FitRule::WithinTheBox ? Overflows(input, lines) : overflowsTheStoredLines(input, lines);
}

} // namespace

bool Overflows(const LayoutInput& input, const std::vector<LayoutLine>& lines) {
  if (lines.empty()) return false;
  const float room = input.Box.Height - input.MarginTop - input.MarginBottom;
  // A block within half a point of the room still counts as fitting. Without word wrap, lines may
  // run past the side margins freely.
  if (heightOf(lines) > room + kFitSlack) return true;
  if (!input.WordWrap) return false;
  const float textLeft = input.Box.Left + input.MarginLeft;
  const float textRight = input.Box.Left + input.Box.Width - input.MarginRight;
  return std::any_of(lines.begin(), lines.end(), [&](const LayoutLine& line) {
    return line.Bounds.Left < textLeft - kFitSlack || line.Bounds.Left + line.Bounds.Width > textRight + kFitSlack;
  });
}

FittedLines LayShrunkToFit(const LayoutInput& input, const TextMeasurer& measurer, const TextLayout& layout,
                           FitRule rule) {
  FittedLines result{{}, layout.Lay(input, measurer)};
  const float room = input.Box.Height - input.MarginTop - input.MarginBottom;
  const float width = input.Box.Width - input.MarginLeft - input.MarginRight;
  // A box with no room or no width between its margins is never shrunk, and neither is text that
  // already fits. Either case returns the single layout made above.
  if (room <= 0 || width <= 0 || !overflows(rule, input, result.Lines)) return result;
  // Smaller text never takes more room, so the mildest step that fits is found by halving.
  int tooLarge = 0, fits = kLastFitStep;
  const LayoutInput smallest = Fitted(input, FitOfStep(fits));
  std::vector<LayoutLine> fitting = layout.Lay(smallest, measurer);
  // Text that overflows even at the last step keeps its unfitted layout and the default fit.
  if (overflows(rule, smallest, fitting)) return result;
  while (fits - tooLarge > 1) {
    const int step = (tooLarge + fits) / 2;
    const LayoutInput fitted = Fitted(input, FitOfStep(step));
    std::vector<LayoutLine> lines = layout.Lay(fitted, measurer);
    if (overflows(rule, fitted, lines)) {
      tooLarge = step;
    } else {
      fits = step;
      fitting = std::move(lines);
    }
  }
  // Under the stored-lines rule, a fit is kept only when it gives fewer lines than the unfitted
  // layout. Otherwise the original layout stands.
  if (rule == FitRule::WithinTheStoredLines && fitting.size() >= result.Lines.size()) return result;
  return {FitOfStep(fits), std::move(fitting)};
}

} // namespace movelle::platform::automation

/*
 * Builds the layout input for a text frame read from the file, lays it out with the greedy layout,
 * and answers bounds of text ranges from the lines. LayoutInputOf first cuts every stored run into
 * runs of one font across the whole frame text. It then splits the text at each carriage return
 * into paragraphs; each takes the format stored at its start and the slices of the font runs that
 * fall inside it. FileTextLayout lays out on the first call to Lines and keeps the result,
 * shrinking the text when FitRuleOf gives a rule; Fit and Bounds both go through Lines.
 */
#include "automation/automation_file_layout.h"

#include "automation/automation_file_context.h"
#include "automation/automation_greedy_layout.h"

#include "pptfile/shape.h"
#include "pptfile/text_bullet_number.h"
#include "pptfile/text_frame.h"

#include <algorithm>
#include <string>

namespace movelle::platform::automation {

namespace {

using pptfile::TParagraph;
using pptfile::TPortion;

// Negative stored spacings are in these units: -96 is 12 points.
constexpr float kMasterUnitsPerPoint = 8; // 576 per inch
constexpr float kLineHeightOfSize = 1.2f; // a line of text is this many times its font size
constexpr float kScriptSize = 0.68f;      // superscript and subscript text, of the run's size
constexpr const char16_t* kDefaultFont = u"Arial";

// Placeholder types (the stored placement ids) whose text AutoFit keeps inside the box.
constexpr uint8_t kMasterTitle = 1, kMasterBody = 2, kMasterCentredTitle = 3, kMasterSubtitle = 4;
constexpr uint8_t kTitle = 13, kBody = 14, kCentredTitle = 15, kSubtitle = 16, kVerticalTitle = 17, kVerticalBody = 18;
// Later PowerPoint versions save a content placeholder's text in an object placeholder.
constexpr uint8_t kObject = 19, kVerticalObject = 25;

// The vertical anchor (0 top, 1 middle, 2 bottom) of a stored text anchor; the centred and
// baseline variants anchor like their plain forms.
int verticalAnchor(uint32_t stored) {
  // Stored anchors 1 and 4 give middle; 2, 5, 7 and 9 give bottom; every other value, including
  // unknown ones, gives top.
  switch (stored) {
  case 1:
  case 4: return 1;
  case 2:
  case 5:
  case 7:
  case 9: return 2;
  default: return 0;
  }
}

// Anchors 3-5, 8 and 9 centre the text block between the left and right margins.
bool centredAnchor(uint32_t stored) { return (stored >= 3 && stored <= 5) || stored == 8 || stored == 9; }

// The ideographic space U+3000 also counts as a character that takes no room at a line's end.
bool isLineEnd(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000; }

// Runs of one font: a stored run is cut where its characters change between Latin, East Asian
// and symbol fonts. A damaged run reaching back over the run before it starts where that ends.
void addRuns(LayoutParagraph& paragraph, const TPortion& run, size_t start, const std::u16string& text) {
  // A raised or lowered run (Offset non-zero) is measured at 0.68 of its size: a 20-point
  // superscript lays out at 13.6 points.
  const float size = run.Offset != 0 ? run.FontSize * kScriptSize : run.FontSize;
  // A run reaching past the frame text is cut at the text's end.
  const size_t end = std::min(start + run.Text.size(), text.size());
  // A run that overlaps the previous one starts where that one ended, so font runs never overlap.
  if (!paragraph.Runs.empty()) start = std::max(start, paragraph.Runs.back().Start + paragraph.Runs.back().Length);
  for (size_t i = start; i < end;) {
    const std::u16string& font = run.FontFor(text[i]);
    size_t j = i + 1;
    while (j < end && &run.FontFor(text[j]) == &font) ++j;
    paragraph.Runs.push_back({i, j - i, font.empty() ? kDefaultFont : font, size, run.Bold, run.Italic});
    i = j;
  }
}

float bulletWidth(const TParagraph& paragraph, const TextMeasurer& measurer) {
  // A paragraph without a bullet, or with the bullet kind None, reserves no width.
  if (!paragraph.HasBullet || paragraph.BulletKind == pptfile::TBulletKind::None) return 0;
  const TPortion& first = paragraph.FirstPortion();
  const float size = first.FontSize * BulletRelativeSize(paragraph);
  switch (paragraph.BulletKind) {
  // A picture bullet is given a width equal to its size.
  case pptfile::TBulletKind::Picture: return size;
  case pptfile::TBulletKind::Numbered: {
    // A numbered bullet is as wide as the text of its starting number, in the first run's Latin
    // font and weight.
    return measurer.Width(pptfile::BulletNumberText(paragraph.NumberScheme, paragraph.BulletStartNumber),
                          first.LatinFont.empty() ? kDefaultFont : first.LatinFont, size, first.Bold, first.Italic);
  }
  default: {
    // A character bullet uses the bullet font when the paragraph has one, else the first run's
    // Latin font, and is measured neither bold nor italic.
    const std::u16string& font = paragraph.BulletHasFont ? paragraph.BulletFont : first.LatinFont;
    return measurer.Width(std::u16string(1, static_cast<char16_t>(paragraph.BulletChar)), font.empty() ? kDefaultFont : font,
                          size, false, false);
  }
  }
}

} // namespace

// Positive values are percent of a line: 120 gives 1.2 lines. Negative values are master units:
// -96 is 12 points, and at a 10-point font a line is 12 points, giving 1 line. A font size of 0
// gives 0 for negative values.
float SpacingInLines(float stored, float fontSize) {
  if (stored >= 0) return stored / 100;
  const float points = -stored / kMasterUnitsPerPoint;
  return fontSize > 0 ? points / (fontSize * kLineHeightOfSize) : 0;
}

float BulletRelativeSize(const TParagraph& paragraph) {
  const float size = paragraph.FirstPortion().FontSize;
  // A positive BulletSize is percent: 75 gives 0.75. A negative one is a size in the font's units:
  // -30 at a 20-point font gives 1.5. With a font size of 0, the fraction is 1.
  return paragraph.BulletSize > 0 ? paragraph.BulletSize / 100.0f : size > 0 ? -paragraph.BulletSize / size : 1.0f;
}

RulerInfo RulerOf(const pptfile::TTextFrame& frame) {
  RulerInfo ruler;
  // A damaged ruler record is raised as the AutomationError of TextFrame.Ruler.
  const pptfile::TTextRuler stored = ReadFromFile("TextFrame", "Ruler", [&] { return frame.GetRuler(); });
  for (const auto& level : stored.Levels) ruler.Levels.push_back({level.FirstIndent, level.LeftMargin});
  for (const auto& stop : stored.TabStops) ruler.TabStops.push_back(stop.Position);
  ruler.DefaultTabSpacing = stored.DefaultTabSize;
  return ruler;
}

LayoutInput LayoutInputOf(const pptfile::TShape& shape, const pptfile::TTextFrame& frame, const TextMeasurer& measurer) {
  LayoutInput input;
  input.Text = frame.Text;
  input.Box = {shape.Left, shape.Top, shape.Width(), shape.Height()};
  input.MarginLeft = frame.LeftMargin;
  input.MarginTop = frame.TopMargin;
  input.MarginRight = frame.RightMargin;
  input.MarginBottom = frame.BottomMargin;
  input.WordWrap = frame.WordWrap;
  input.Anchor = verticalAnchor(frame.AnchorText);
  input.CentredBlock = centredAnchor(frame.AnchorText);
  input.Ruler = RulerOf(frame);
  // The frame's runs of one font each; paragraphs take the runs within them.
  LayoutParagraph all;
  for (const TParagraph& stored : frame.Paragraphs)
    for (const TPortion& run : stored.Portions) addRuns(all, run, stored.Start - 1 + run.Start - 1, input.Text);
  // A stored paragraph format may cover several paragraphs: paragraphs end at each break.
  for (size_t start = 0; start < input.Text.size();) {
    // Each paragraph keeps its own carriage return. Text after the last return forms a final
    // paragraph, and empty text gives no paragraphs.
    const size_t found = input.Text.find(u'\r', start);
    const size_t end = found == std::u16string::npos ? input.Text.size() : found + 1;
    const TParagraph& stored = frame.ParagraphFormatAt(start);
    LayoutParagraph paragraph;
    paragraph.Start = start;
    paragraph.Length = end - start;
    paragraph.Alignment = stored.Alignment;
    // The stored level is capped at 4 and made 1-based, so levels run from 1 to 5.
    paragraph.IndentLevel = static_cast<int>(std::min<uint32_t>(stored.IndentLevel, 4)) + 1;
    const float size = stored.FirstPortion().FontSize;
    paragraph.SpaceWithin = SpacingInLines(stored.LineSpacing, size);
    paragraph.SpaceBefore = SpacingInLines(stored.SpaceBefore, size);
    paragraph.SpaceAfter = SpacingInLines(stored.SpaceAfter, size);
    paragraph.BulletWidth = bulletWidth(stored, measurer);
    // Each font run is clipped to this paragraph: a run over [5, 20) in a paragraph over [10, 15)
    // becomes [10, 15).
    for (const LayoutRun& run : all.Runs) {
      const size_t from = std::max(run.Start, start), to = std::min(run.Start + run.Length, end);
      if (from >= to) continue;
      LayoutRun piece = run;
      piece.Start = from;
      piece.Length = to - from;
      paragraph.Runs.push_back(std::move(piece));
    }
    // A paragraph that no font run covers gets a single run over all of it, in the first stored
    // run's Latin font at its full size.
    if (paragraph.Runs.empty()) {
      const TPortion& first = stored.FirstPortion();
      paragraph.Runs.push_back({start, paragraph.Length, first.LatinFont.empty() ? kDefaultFont : first.LatinFont,
                                float(first.FontSize), first.Bold, first.Italic});
    }
    input.Paragraphs.push_back(std::move(paragraph));
    start = end;
  }
  return input;
}

BoundRect BoundsOfRange(const std::u16string& text, const std::vector<LayoutLine>& lines, size_t start, size_t length) {
  const size_t end = start + length;
  bool found = false;
  float left = 0, top = 0, right = 0, bottom = 0;
  for (const LayoutLine& line : lines) {
    const size_t lineEnd = line.Start + line.Length;
    // A non-empty range takes every line it overlaps. An empty range (a caret) takes the line
    // holding its position, or the last line when the position is at or past that line's end.
    const bool overlaps = length > 0 ? line.Start < end && lineEnd > start
                                     : start >= line.Start && (start < lineEnd || &line == &lines.back());
    // Lines whose Edges do not have one entry more than their characters are skipped.
    if (!overlaps || line.Edges.size() != line.Length + 1) continue;
    // Spaces and breaks that end the line take no room: a range of them alone is a caret at
    // the line's visible end.
    size_t visibleEnd = std::min(lineEnd, text.size());
    while (visibleEnd > line.Start && isLineEnd(text[visibleEnd - 1])) --visibleEnd;
    // Both ends are clamped into the line and cut back to its visible end, with to never before
    // from, so Edges is indexed within its size.
    const size_t from = std::min(std::clamp(start, line.Start, lineEnd), visibleEnd);
    const size_t to = std::max(from, std::min(end, visibleEnd));
    const float x0 = line.Edges[from - line.Start], x1 = line.Edges[to - line.Start];
    // The result is the union of the per-line rectangles: the leftmost and rightmost edges, from
    // the top of the first line to the bottom of the last.
    if (!found) {
      left = x0, top = line.Bounds.Top, right = x1, bottom = line.Bounds.Top + line.Bounds.Height;
      found = true;
    } else {
      left = std::min(left, x0), right = std::max(right, x1);
      top = std::min(top, line.Bounds.Top), bottom = std::max(bottom, line.Bounds.Top + line.Bounds.Height);
    }
  }
  // A range that touches no usable line gives the default BoundRect.
  return found ? BoundRect{left, top, right - left, bottom - top} : BoundRect{};
}

std::optional<FitRule> FitRuleOf(const pptfile::TShape& shape, const pptfile::TTextFrame& frame) {
  // A frame sized to its text shrinks within its stored lines, whatever the shape is; this is
  // checked before the placeholder type.
  if (frame.FitShapeToText) return FitRule::WithinTheStoredLines;
  if (!shape.PlaceHolder) return std::nullopt;
  switch (shape.PlaceHolder->PlaceholderType) {
  case kMasterTitle:
  case kMasterBody:
  case kMasterCentredTitle:
  case kMasterSubtitle:
  case kTitle:
  case kBody:
  case kCentredTitle:
  case kSubtitle:
  case kVerticalTitle:
  case kVerticalBody:
  case kObject:
  // Title, body, subtitle, vertical and object placeholders, on slides and on masters, shrink
  // within their box; every other shape is laid out as stored.
  case kVerticalObject: return FitRule::WithinTheBox;
  default: return std::nullopt;
  }
}

const std::vector<LayoutLine>& FileTextLayout::Lines() const {
  // The first call lays out and keeps the result in laidOut_, which is mutable so that const calls
  // can fill it; later calls return the kept lines.
  if (!laidOut_) {
    const LayoutInput input = LayoutInputOf(*shape_, *frame_, *measurer_);
    if (const auto rule = FitRuleOf(*shape_, *frame_))
      laidOut_ = LayShrunkToFit(input, *measurer_, GreedyTextLayout(), *rule);
    else laidOut_ = FittedLines{{}, GreedyTextLayout().Lay(input, *measurer_)};
  }
  return laidOut_->Lines;
}

TextFit FileTextLayout::Fit() const {
  // Called only for its effect of filling laidOut_.
  Lines();
  return laidOut_->Fit;
}

BoundRect FileTextLayout::Bounds(size_t start, size_t length) const {
  const auto& lines = Lines();
  // With no lines, the caret sits at the text area's top-left corner: the shape's left plus left
  // margin, and its top plus top margin.
  if (lines.empty()) return {shape_->Left + frame_->LeftMargin, shape_->Top + frame_->TopMargin, 0, 0};
  return BoundsOfRange(frame_->Text, lines, start, length);
}

} // namespace movelle::platform::automation

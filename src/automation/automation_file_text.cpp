/*
 * Exposes a shape's stored text as automation text frames and ranges. FileTextFrame picks the text
 * to show (a given frame, the shape's own or an empty one), builds a FileTextLayout over it once,
 * and hands out FileTextRange objects that share that layout. A range keeps 0-based offsets into
 * the frame's text and reports a 1-based Start. Splitting a range by paragraphs, runs, words,
 * characters or laid-out lines first splits the whole text, then clips the parts to the range.
 * Paragraph and run starts in the model are 1-based and are shifted to 0-based wherever they are
 * compared.
 */
#include "automation/automation_file_text.h"

#include "automation/automation_actions_map.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"
#include "automation/automation_file_context.h"
#include "automation/automation_file_layout.h"
#include "automation/automation_text_words.h"

#include "pptfile/shape.h"
#include "pptfile/text_frame.h"

#include <algorithm>

namespace movelle::platform::automation {

namespace {

using pptfile::TParagraph;
using pptfile::TPortion;
using pptfile::TTextFrame;

// Names the collection in error messages; Character and any other unit map to "Characters".
const char* unitName(TextUnit unit) {
  switch (unit) {
  case TextUnit::Paragraph: return "Paragraphs";
  case TextUnit::Line: return "Lines";
  case TextUnit::Word: return "Words";
  case TextUnit::Run: return "Runs";
  default: return "Characters";
  }
}

// A paragraph without a bullet reports none whatever its bullet kind; kinds other than numbered
// and picture count as unnumbered.
int bulletTypeOf(const TParagraph& paragraph) {
  if (!paragraph.HasBullet) return bullet_type::kNone;
  switch (paragraph.BulletKind) {
  case pptfile::TBulletKind::Numbered: return bullet_type::kNumbered;
  case pptfile::TBulletKind::Picture: return bullet_type::kPicture;
  default: return bullet_type::kUnnumbered;
  }
}

// A range [Start, Start + Length) of a frame's text, 0-based.
class FileTextRange : public TextRange {
public:
  FileTextRange(const TTextFrame& frame, const FileContext& context, std::shared_ptr<const FileTextLayout> layout,
                size_t start, size_t length)
      : frame_(&frame), context_(&context), layout_(std::move(layout)), start_(start), length_(length) {}

  // substr stops at the end of the text, so a length reaching past it yields the rest.
  std::u16string Text() const override { return frame_->Text.substr(start_, length_); }
  // Start is 1-based for callers, while start_ stays 0-based.
  int Start() const override { return static_cast<int>(start_) + 1; }
  int Length() const override { return static_cast<int>(length_); }

  int IndentLevel() const override {
    const TParagraph* paragraph = firstParagraph();
    // The stored level is 0-based; a frame without paragraphs reports 1.
    return paragraph ? static_cast<int>(paragraph->IndentLevel) + 1 : 1;
  }

  FontInfo Font() const override {
    FontInfo font;
    const auto runs = runsInRange();
    if (runs.empty()) return font;
    const TPortion& run = *runs.front();
    // The range's first character chooses among the run's fonts; an empty range, or one starting
    // at the text's end, passes 'A'.
    const char16_t first = length_ > 0 && start_ < frame_->Text.size() ? frame_->Text[start_] : u'A';
    font.Name = run.FontFor(first);
    // The size as shown: a placeholder's text shrunk to fit its box reports its shrunk size.
    font.Size = run.FontSize * layout_->Fit().FontScale;
    // E.g. a 24 pt run under a font scale of 0.9 reports 21.6, but any run of another stored size
    // makes the size kMixed; the remaining attributes come from the first run alone.
    for (const TPortion* other : runs)
      if (other->FontSize != run.FontSize) font.Size = kMixed;
    font.Bold = run.Bold;
    font.Italic = run.Italic;
    font.Underline = run.Underline;
    font.Shadow = run.Shadow;
    font.Emboss = run.Emboss;
    // Superscript and subscript follow the sign of the baseline offset; 0 sets neither.
    font.Superscript = run.Offset > 0;
    font.Subscript = run.Offset < 0;
    font.BaselineOffset = run.Offset;
    font.ColorRgb = run.Color;
    return font;
  }

  ParagraphFormatInfo ParagraphFormat() const override {
    ParagraphFormatInfo format;
    const TParagraph* paragraph = firstParagraph();
    if (!paragraph) return format;
    // Spacing is converted to lines against the font size of the paragraph's first run.
    const float size = paragraph->FirstPortion().FontSize;
    format.Alignment = paragraph->Alignment;
    format.BaselineAlignment = paragraph->FontAlign;
    // Line spacing shrinks with the fit's spacing reduction: 1.0 lines with a reduction of 0.2
    // becomes 0.8.
    format.SpaceWithin = SpacingInLines(paragraph->LineSpacing, size) * (1 - layout_->Fit().SpacingReduction);
    format.SpaceBefore = SpacingInLines(paragraph->SpaceBefore, size);
    format.SpaceAfter = SpacingInLines(paragraph->SpaceAfter, size);
    format.WordWrap = paragraph->WordWrap;
    BulletInfo& bullet = format.Bullet;
    bullet.Type = bulletTypeOf(*paragraph);
    bullet.Character = paragraph->BulletChar;
    // Without its own bullet font or color, the bullet uses the first run's Latin font and color.
    bullet.FontName = paragraph->BulletHasFont ? paragraph->BulletFont : paragraph->FirstPortion().LatinFont;
    bullet.RelativeSize = BulletRelativeSize(*paragraph);
    bullet.ColorRgb = paragraph->BulletHasColor ? paragraph->BulletColor : paragraph->FirstPortion().Color;
    bullet.Style = paragraph->NumberScheme;
    bullet.StartValue = paragraph->BulletStartNumber;
    bullet.Number = numberOf(*paragraph);
    return format;
  }

  ActionSettingsInfo ActionSettings() const override {
    ActionSettingsInfo settings;
    for (const pptfile::TTextLink& link : frame_->Links) {
      // A link applies when it covers the range's first character; its end is exclusive.
      if (start_ < link.Begin || start_ >= link.End) continue;
      // Trigger 0 fills the click setting; any other trigger fills the mouse-over one.
      auto& slot = link.Trigger == 0 ? settings.Click : settings.Over;
      // A slot is filled only while its action is still kNone, so the first covering link for each
      // trigger wins.
      if (slot.Action == action_type::kNone)
        slot = ReadFromFile("TextRange", "ActionSettings", [&] { return ActionSettingOf(link, *context_); });
    }
    return settings;
  }

  int Count(TextUnit unit) const override { return static_cast<int>(pieces(unit).size()); }

  std::unique_ptr<TextRange> Item(TextUnit unit, int index) const override {
    const auto parts = pieces(unit);
    // Index is 1-based over the range's parts; the new range shares this frame, context and
    // layout.
    if (index < 1 || index > static_cast<int>(parts.size()))
      throw AutomationError("TextRange", unitName(unit),
                            "no item " + std::to_string(index) + " of " + std::to_string(parts.size()));
    const auto [start, length] = parts[static_cast<size_t>(index - 1)];
    return std::make_unique<FileTextRange>(*frame_, *context_, layout_, start, length);
  }

  BoundRect Bounds() const override { return layout_->Bounds(start_, length_); }

private:
  size_t end() const { return start_ + length_; }

  // Parts of the frame's text (0-based start, length) clipped to this range.
  std::vector<std::pair<size_t, size_t>> clipped(const std::vector<std::pair<size_t, size_t>>& parts) const {
    std::vector<std::pair<size_t, size_t>> result;
    for (const auto& [start, length] : parts) {
      // Intersection with [start_, end()): for a range at 5 of length 5, the part (3, 4) becomes
      // (5, 2); a part outside the range is dropped.
      const size_t from = std::max(start, start_), to = std::min(start + length, end());
      if (from < to) result.emplace_back(from, to - from);
    }
    return result;
  }

  std::vector<std::pair<size_t, size_t>> pieces(TextUnit unit) const {
    std::vector<std::pair<size_t, size_t>> parts;
    const size_t textSize = frame_->Text.size();
    switch (unit) {
    case TextUnit::Paragraph: parts = splitAtBreaks({{0, textSize}}); break;
    case TextUnit::Run: {
      // Format runs, cut where a paragraph ends.
      std::vector<std::pair<size_t, size_t>> runs;
      for (const TParagraph& paragraph : frame_->Paragraphs)
        for (const TPortion& run : paragraph.Portions)
          runs.emplace_back(paragraph.Start - 1 + run.Start - 1, run.Text.size());
      parts = splitAtBreaks(runs);
      break;
    }
    case TextUnit::Word: parts = SplitWords(frame_->Text); break;
    case TextUnit::Character:
      for (size_t i = 0; i < textSize; ++i) parts.emplace_back(i, 1);
      break;
    case TextUnit::Line:
      // Lines come from the shared layout rather than from the stored text.
      for (const LayoutLine& line : layout_->Lines()) parts.emplace_back(line.Start, line.Length);
      break;
    }
    // Parts are clipped to the frame's text and to this range.
    for (auto& [start, length] : parts) {
      // start is clamped first, so textSize - start cannot underflow.
      start = std::min(start, textSize);
      length = std::min(length, textSize - start);
    }
    return clipped(parts);
  }

  // The parts cut after every paragraph break (a carriage return ends its paragraph).
  std::vector<std::pair<size_t, size_t>> splitAtBreaks(const std::vector<std::pair<size_t, size_t>>& parts) const {
    std::vector<std::pair<size_t, size_t>> result;
    const std::u16string& text = frame_->Text;
    for (const auto& [start, length] : parts) {
      size_t from = start;
      const size_t to = std::min(start + length, text.size());
      // Each carriage return closes a part that includes it: "ab\rcd" gives (0, 3) and (3, 2).
      for (size_t i = start; i < to; ++i)
        if (text[i] == u'\r') {
          result.emplace_back(from, i + 1 - from);
          from = i + 1;
        }
      if (from < to) result.emplace_back(from, to - from);
    }
    return result;
  }

  const TParagraph* firstParagraph() const {
    for (const TParagraph& paragraph : frame_->Paragraphs)
      if (start_ < paragraph.Start - 1 + std::max<size_t>(paragraph.Text.size(), 1)) return &paragraph;
    return frame_->Paragraphs.empty() ? nullptr : &frame_->Paragraphs.back();
  }

  std::vector<const TPortion*> runsInRange() const {
    std::vector<const TPortion*> runs;
    for (const TParagraph& paragraph : frame_->Paragraphs)
      for (const TPortion& run : paragraph.Portions) {
        // An empty run counts as one character long.
        const size_t from = paragraph.Start - 1 + run.Start - 1, to = from + std::max<size_t>(run.Text.size(), 1);
        // A run counts when it overlaps the range; for an empty range, a run starting exactly at
        // start_ counts too.
        if (to > start_ && (from < end() || (length_ == 0 && from == start_))) runs.push_back(&run);
      }
    // With no run found, the first paragraph's first run stands in; a frame without paragraphs
    // returns none.
    if (runs.empty() && !frame_->Paragraphs.empty()) runs.push_back(&frame_->Paragraphs.front().FirstPortion());
    return runs;
  }

  // The paragraph's number in its list: its start number plus the numbered paragraphs of the
  // same level right before it.
  int numberOf(const TParagraph& target) const {
    if (bulletTypeOf(target) != bullet_type::kNumbered) return 0;
    int number = target.BulletStartNumber;
    const auto& paragraphs = frame_->Paragraphs;
    // Walks back from the target's index: deeper paragraphs are skipped, and a shallower one or a
    // non-numbered one at the same level ends the count. E.g. numbered level 0, then level 1, then
    // numbered level 0 with start number 1 gives the third paragraph number 2.
    for (size_t i = static_cast<size_t>(&target - paragraphs.data()); i > 0; --i) {
      const TParagraph& before = paragraphs[i - 1];
      if (before.IndentLevel > target.IndentLevel) continue;
      if (before.IndentLevel < target.IndentLevel || bulletTypeOf(before) != bullet_type::kNumbered) break;
      ++number;
    }
    return number;
  }

  const TTextFrame* frame_;
  const FileContext* context_;
  std::shared_ptr<const FileTextLayout> layout_;
  size_t start_;
  size_t length_;
};

class FileTextFrame : public TextFrame {
public:
  // `given` (kept by the caller) stands in for the shape's stored text when not null.
  FileTextFrame(pptfile::TShape& shape, const FileContext& context, const TTextFrame* given = nullptr)
      : shape_(&shape), context_(&context), given_(given), empty_(shape),
        layout_(std::make_shared<FileTextLayout>(shape, frame(), context.Measurer())) {}

  // Text counts only when the frame says it has text and the string is non-empty.
  bool HasText() const override { return frame().HasText && !frame().Text.empty(); }

  std::unique_ptr<automation::TextRange> TextRange() const override {
    // The frame's text without its last paragraph break.
    const std::u16string& text = frame().Text;
    size_t length = text.size();
    // A single trailing break is dropped: "Hi\r" gives a range of length 2.
    if (length > 0 && text[length - 1] == u'\r') --length;
    return std::make_unique<FileTextRange>(frame(), *context_, layout_, 0, length);
  }

  float MarginLeft() const override { return frame().LeftMargin; }
  float MarginTop() const override { return frame().TopMargin; }
  float MarginRight() const override { return frame().RightMargin; }
  float MarginBottom() const override { return frame().BottomMargin; }
  bool WordWrap() const override { return frame().WordWrap; }

  RulerInfo Ruler() const override { return RulerOf(frame()); }

private:
  const TTextFrame& frame() const {
    if (given_) return *given_;
    // A given frame takes precedence; a shape with no stored text gets the empty frame built from
    // the shape.
    return shape_->TextFrame ? *shape_->TextFrame : empty_;
  }

  pptfile::TShape* shape_;
  const FileContext* context_;
  const TTextFrame* given_;
  TTextFrame empty_; // the frame of a shape without stored text
  // Declared after given_ and empty_, so both are set when the constructor builds the layout from
  // frame(); ranges share it by pointer.
  std::shared_ptr<const FileTextLayout> layout_;
};

} // namespace

std::unique_ptr<TextFrame> CreateFileTextFrame(pptfile::TShape& shape, const FileContext& context) {
  // The frame reads the shape's own text.
  return std::make_unique<FileTextFrame>(shape, context);
}

std::unique_ptr<TextFrame> CreateFileTextFrame(pptfile::TShape& shape, const pptfile::TTextFrame& frame,
                                               const FileContext& context) {
  // Only a pointer to frame is kept, so the caller must keep it alive as long as the returned text
  // frame.
  return std::make_unique<FileTextFrame>(shape, context, &frame);
}

} // namespace movelle::platform::automation

/*
 * Cuts a run into stretches that share one hyperlink target, and presents each stretch as a text
 * range of its own. SplitAtLinkChanges reads each character's click target through LinkTargetOf
 * and closes a TLinkSegment wherever the target differs from the previous character's. A segment
 * stores only a pointer to the run, a first index and a count, and answers every query by fetching
 * its characters from the run again.
 */
#include "engine/text_link_segments.h"

#include "engine/slide_actions.h"
#include "automation/automation_enums.h"

#include <algorithm>

namespace movelle::engine {
namespace {

namespace automation = platform::automation;
using automation::TextUnit;

// Characters first .. first + count - 1 (from 1) of a run, answering as one range.
class TLinkSegment final : public automation::TextRange {
public:
  // first counts from 1 within the run, and count must be at least 1, because several methods read
  // letter(0).
  TLinkSegment(const automation::TextRange& run, int first, int count) : run_(&run), first_(first), count_(count) {}

  std::u16string Text() const override {
    std::u16string text;
    for (int k = 0; k < count_; ++k) text += letter(k)->Text();
    return text;
  }
  int Start() const override { return letter(0)->Start(); }
  int Length() const override { return static_cast<int>(Text().size()); }
  int IndentLevel() const override { return run_->IndentLevel(); }
  automation::FontInfo Font() const override {
    automation::FontInfo font = letter(0)->Font();
    for (int k = 1; k < count_; ++k)
      if (letter(k)->Font().Size != font.Size) font.Size = automation::kMixed;
    return font;
  }
  automation::ParagraphFormatInfo ParagraphFormat() const override { return run_->ParagraphFormat(); }
  automation::ActionSettingsInfo ActionSettings() const override { return letter(0)->ActionSettings(); }
  int Count(TextUnit unit) const override { return unit == TextUnit::Character ? count_ : 1; }
  std::unique_ptr<automation::TextRange> Item(TextUnit unit, int index) const override {
    if (unit == TextUnit::Character && index >= 1 && index <= count_) return letter(index - 1);
    // Any other unit, or an out-of-range index, yields a fresh copy of the whole segment.
    return std::make_unique<TLinkSegment>(*run_, first_, count_);
  }
  automation::BoundRect Bounds() const override {
    automation::BoundRect box = letter(0)->Bounds();
    float right = box.Left + box.Width, bottom = box.Top + box.Height;
    for (int k = 1; k < count_; ++k) {
      const automation::BoundRect next = letter(k)->Bounds();
      box.Left = std::min(box.Left, next.Left);
      box.Top = std::min(box.Top, next.Top);
      right = std::max(right, next.Left + next.Width);
      bottom = std::max(bottom, next.Top + next.Height);
    }
    return {box.Left, box.Top, right - box.Left, bottom - box.Top};
  }

private:
  std::unique_ptr<automation::TextRange> letter(int k) const { return run_->Item(TextUnit::Character, first_ + k); }

  const automation::TextRange* run_;
  int first_, count_;
};

} // namespace

std::vector<std::unique_ptr<automation::TextRange>> SplitAtLinkChanges(const automation::TextRange& run,
                                                                       int slideIndex, int slideCount) {
  std::vector<std::unique_ptr<automation::TextRange>> parts;
  const int letters = run.Count(TextUnit::Character);
  int first = 1;
  TLinkTarget current;
  // For a run of five characters where only characters 3 and 4 link, k = 3 closes segment (1, 2),
  // k = 5 closes (3, 2), and the end adds (5, 1).
  for (int k = 1; k <= letters; ++k) {
    const TLinkTarget target = LinkTargetOf(run.Item(TextUnit::Character, k)->ActionSettings().Click, slideIndex, slideCount);
    if (k > 1 && !(target == current)) {
      parts.push_back(std::make_unique<TLinkSegment>(run, first, k - first));
      first = k;
    }
    current = target;
  }
  // A run whose characters never change target, including an empty run, returns no parts.
  if (parts.empty()) return parts;
  parts.push_back(std::make_unique<TLinkSegment>(run, first, letters - first + 1));
  return parts;
}

} // namespace movelle::engine

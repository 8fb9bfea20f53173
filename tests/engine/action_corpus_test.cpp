// The links of a real presentation (WithLinks.ppt, read by our file reader) become link
// buttons: its text runs carry web addresses, which the text conversion turns into buttons
// that open them. The file gives no layout, so a stand-in gives every character a 10-pixel box
// and every paragraph one line.
#include "engine/engine_log.h"
#include "engine/slide_actions.h"
#include "engine/text_conversion.h"
#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "swf/movie/flash_movie.h"

#include "engine_test_support.h"
#include "text_test_support.h"

#include <gtest/gtest.h>

namespace movelle::engine {
namespace {

namespace automation = platform::automation;
using automation::TextUnit;

// Wraps a text range with a made-up layout: every call forwards to the inner range, except that
// lines are counted and indexed as paragraphs, and bounds give each character a 10-pixel box on a
// 20-pixel line. A range starting at character 5 with length 3 gets x = 10 × (5 − 1) = 40 and
// width 30; Start is taken as 1-based.
class LaidOutRange : public automation::TextRange {
public:
  explicit LaidOutRange(std::unique_ptr<automation::TextRange> inner) : inner_(std::move(inner)) {}
  std::u16string Text() const override { return inner_->Text(); }
  int Start() const override { return inner_->Start(); }
  int Length() const override { return inner_->Length(); }
  int IndentLevel() const override { return inner_->IndentLevel(); }
  automation::FontInfo Font() const override { return inner_->Font(); }
  automation::ParagraphFormatInfo ParagraphFormat() const override { return inner_->ParagraphFormat(); }
  automation::ActionSettingsInfo ActionSettings() const override { return inner_->ActionSettings(); }
  int Count(TextUnit unit) const override { return inner_->Count(unit == TextUnit::Line ? TextUnit::Paragraph : unit); }
  std::unique_ptr<automation::TextRange> Item(TextUnit unit, int index) const override {
    // Sub-ranges are wrapped again so the made-up layout holds at every level the converter walks
    // down to.
    return std::make_unique<LaidOutRange>(inner_->Item(unit == TextUnit::Line ? TextUnit::Paragraph : unit, index));
  }
  automation::BoundRect Bounds() const override {
    return {float(10 * (inner_->Start() - 1)), 0, float(10 * inner_->Length()), 20};
  }

private:
  std::unique_ptr<automation::TextRange> inner_;
};

// Forwards every frame property to the shape's own frame and only wraps its text range in
// LaidOutRange.
class LaidOutFrame : public automation::TextFrame {
public:
  explicit LaidOutFrame(automation::TextFrame& inner) : inner_(&inner) {}
  bool HasText() const override { return inner_->HasText(); }
  std::unique_ptr<automation::TextRange> TextRange() const override {
    return std::make_unique<LaidOutRange>(inner_->TextRange());
  }
  float MarginLeft() const override { return inner_->MarginLeft(); }
  float MarginTop() const override { return inner_->MarginTop(); }
  float MarginRight() const override { return inner_->MarginRight(); }
  float MarginBottom() const override { return inner_->MarginBottom(); }
  bool WordWrap() const override { return inner_->WordWrap(); }
  automation::RulerInfo Ruler() const override { return inner_->Ruler(); }

private:
  // Not owned: the shape's frame must outlive this wrapper, which is used within a single loop
  // pass here.
  automation::TextFrame* inner_;
};

TEST(ActionCorpus, WithLinksTextLinksBecomeButtonsThatOpenTheirAddresses) {
  auto application = automation::CreateFileApplication();
  automation::Presentation& presentation = application->Presentations().Open("../shared/corpus/ppt/WithLinks.ppt");
  const std::vector<std::vector<std::string>> expected = {
      {"http://jakarta.apache.org/poi/", "http://slashdot.org/"},
      {"http://jakarta.apache.org/poi/hssf/"},
  };
  // The corpus file has two slides, and each has its own list of expected addresses.
  ASSERT_EQ(presentation.SlideCount(), 2);
  for (int s = 1; s <= presentation.SlideCount(); ++s) {
    SCOPED_TRACE("slide " + std::to_string(s));
    // A fresh movie and context for each slide, so only that slide's buttons are read back.
    swf::TFlashMovie movie(0, 0, 720, 540, 12, true);
    TConversionContext context;
    test::setSlideNumber(context, s, presentation.SlideCount());
    TTextConverter converter(context, {false, true});
    automation::Shapes& shapes = presentation.Slide(s).Shapes();
    for (int n = 1; n <= shapes.Count(); ++n) {
      automation::Shape& shape = shapes.Item(n);
      // Shapes of this file have no actions of their own.
      EXPECT_FALSE(LinkTargetOf(shape.ActionSettings().Click, s, context.SlideCount).IsLink());
      if (!shape.HasTextFrame()) continue;
      LaidOutFrame frame(shape.TextFrame());
      const TTextRange range = converter.ConvertText(frame, movie, shape.Left(), shape.Top(), TTextDecomposition::LinesAndRuns);
      // Each text visual is placed at its shape's index as depth.
      if (swf::TFlashSprite* visual = range.Visual()) movie.PlaceObject(visual, uint16_t(n));
    }
    // Ends the slide's frame before the movie's tags are saved and searched.
    movie.ShowFrame();
    std::vector<std::string> opened;
    // Collects the address of every GetUrl action in every condition of every button, in the order
    // they were written; each must open in "_blank".
    for (const auto& button : test::tagsOf<swf::TSWFDefineButton2>(test::savedTags(movie)))
      for (const auto& condition : button.CondActions)
        for (const auto& action : condition.Actions)
          if (const auto* url = std::get_if<swf::TSWFActionGetUrl>(&action)) {
            EXPECT_EQ(url->Target, "_blank");
            opened.push_back(url->Url);
          }
    // Expected lists are indexed by slide number minus one.
    EXPECT_EQ(opened, expected[size_t(s - 1)]);
  }
}

} // namespace
} // namespace movelle::engine

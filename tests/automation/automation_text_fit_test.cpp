// Shrinking overflowing text to its box, with a measurer whose advances and line heights grow
// with the font size (a character is half its size wide, a line as high as its size): the steps,
// what a fit changes in the layout input, the mildest fit that makes the text fit, and text that
// no step makes fit.
#include "automation/automation_greedy_layout.h"
#include "automation/automation_text_fit.h"

#include <gtest/gtest.h>

namespace movelle::platform::automation {
namespace {

class ScalingMeasurer : public TextMeasurer {
public:
  float Width(const std::u16string& text, const std::u16string&, float size, bool, bool) const override {
    return 0.5f * size * static_cast<float>(text.size());
  }
  float LineHeight(const std::u16string&, float size) const override { return size; }
};

// Paragraphs of 20 pt text in a box without margins.
LayoutInput boxOf(const std::vector<std::u16string>& paragraphs, float width, float height) {
  LayoutInput input;
  input.Box = {10, 20, width, height};
  input.MarginLeft = input.MarginTop = input.MarginRight = input.MarginBottom = 0;
  input.Ruler.Levels.assign(5, {});
  for (const std::u16string& text : paragraphs) {
    LayoutParagraph paragraph;
    paragraph.Start = input.Text.size();
    paragraph.Length = text.size();
    paragraph.BulletWidth = 8;
    paragraph.Runs.push_back({paragraph.Start, paragraph.Length, u"Arial", 20});
    input.Text += text;
    input.Paragraphs.push_back(paragraph);
  }
  return input;
}

float bottomOf(const std::vector<LayoutLine>& lines) {
  return lines.back().Bounds.Top + lines.back().Bounds.Height;
}

TEST(AutomationTextFit, StepsScaleFontsAndReduceSpacingWithinLimits) {
  struct Case {
    int step;
    TextFit fit;
  };
  const Case cases[] = {{0, {1, 0}}, {1, {0.975f, 0.05f}}, {2, {0.95f, 0.1f}}, {4, {0.9f, 0.2f}}, {9, {0.9f, 0.2f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    const TextFit fit = FitOfStep(c.step);
    EXPECT_FLOAT_EQ(fit.FontScale, c.fit.FontScale);
    EXPECT_FLOAT_EQ(fit.SpacingReduction, c.fit.SpacingReduction);
  }
}

TEST(AutomationTextFit, AFitScalesRunsAndBulletsAndReducesSpacingWithin) {
  LayoutInput input = boxOf({u"ab\r", u"cd"}, 100, 100);
  input.Paragraphs[1].SpaceWithin = 1.5f;
  const LayoutInput fitted = Fitted(input, {0.5f, 0.2f});
  ASSERT_EQ(fitted.Paragraphs.size(), 2u);
  EXPECT_FLOAT_EQ(fitted.Paragraphs[0].Runs[0].Size, 10);
  EXPECT_FLOAT_EQ(fitted.Paragraphs[0].BulletWidth, 4);
  EXPECT_FLOAT_EQ(fitted.Paragraphs[0].SpaceWithin, 0.8f);
  EXPECT_FLOAT_EQ(fitted.Paragraphs[1].SpaceWithin, 1.2f);
  EXPECT_EQ(fitted.Text, input.Text);
  EXPECT_EQ(fitted.Box, input.Box);
}

TEST(AutomationTextFit, TextThatFitsIsLaidOutAsItIs) {
  const LayoutInput input = boxOf({u"one two"}, 200, 40);
  const FittedLines fitted = LayShrunkToFit(input, ScalingMeasurer(), GreedyTextLayout());
  EXPECT_EQ(fitted.Fit, TextFit{});
  const auto plain = GreedyTextLayout().Lay(input, ScalingMeasurer());
  ASSERT_EQ(fitted.Lines.size(), plain.size());
  EXPECT_EQ(fitted.Lines[0].Bounds, plain[0].Bounds);
}

TEST(AutomationTextFit, OverflowingTextTakesTheMildestFitThatFits) {
  struct Case {
    const char* name;
    LayoutInput input;
  };
  // Five 20 pt paragraphs need 100 pt of height in an 86 pt box.
  const LayoutInput tall = boxOf({u"a\r", u"b\r", u"c\r", u"d\r", u"e"}, 200, 86);
  // "abcdefghij" is 100 pt wide at 20 pt, after an 8 pt bullet, in a 104 pt wide box.
  const LayoutInput wide = boxOf({u"abcdefghij"}, 104, 100);
  for (const Case& c : {Case{"taller than its box", tall}, Case{"a word wider than its line", wide}}) {
    SCOPED_TRACE(c.name);
    const ScalingMeasurer measurer;
    const FittedLines fitted = LayShrunkToFit(c.input, measurer, GreedyTextLayout());
    ASSERT_LT(fitted.Fit.FontScale, 1);
    EXPECT_FALSE(Overflows(c.input, fitted.Lines));
    EXPECT_LE(bottomOf(fitted.Lines), c.input.Box.Top + c.input.Box.Height + 0.5f);
    // One step milder still overflows.
    int step = 0;
    while (FitOfStep(step) != fitted.Fit) ++step;
    ASSERT_GT(step, 0);
    const LayoutInput milder = Fitted(c.input, FitOfStep(step - 1));
    EXPECT_TRUE(Overflows(milder, GreedyTextLayout().Lay(milder, measurer)));
  }
}

// Text that overflows by more than the steps can take overflowed with the original fonts too:
// it keeps its stored sizes.
TEST(AutomationTextFit, TextOverflowingBeyondTheLastStepAndABoxWithoutRoomStayAsTheyAre) {
  const ScalingMeasurer measurer;
  const LayoutInput tall = boxOf({u"a\r", u"b\r", u"c\r", u"d\r", u"e"}, 200, 70);
  const FittedLines asStored = LayShrunkToFit(tall, measurer, GreedyTextLayout());
  EXPECT_EQ(asStored.Fit, TextFit{});
  EXPECT_EQ(asStored.Lines.size(), 5u);
  EXPECT_FLOAT_EQ(bottomOf(asStored.Lines), tall.Box.Top + 100);
  EXPECT_EQ(LayShrunkToFit(boxOf({u"abcdefghij"}, 80, 100), measurer, GreedyTextLayout()).Fit, TextFit{});

  const LayoutInput flat = boxOf({u"a\r", u"b"}, 200, 0);
  EXPECT_EQ(LayShrunkToFit(flat, measurer, GreedyTextLayout()).Fit, TextFit{});
}

// A shape sized to its text holds the lines PowerPoint laid out in the original font: lines a
// little taller than that are no overflow, a line the stand-in wraps onto is given back by the
// mildest fit, and a fit that gives no line back is not taken.
TEST(AutomationTextFit, AShapeSizedToItsTextShrinksOnlyToGiveBackWrappedLines) {
  const ScalingMeasurer measurer;
  const GreedyTextLayout layout;
  struct Case {
    const char* name;
    LayoutInput input;
    size_t lines; // laid out as they are
    bool shrinks;
  };
  const Case cases[] = {
      // Two 20 pt lines in 38 pt: short by less than half a line.
      {"lines a little taller than the box", boxOf({u"a\r", u"b"}, 200, 38), 2, false},
      // "abcde fghij" (110 pt after an 8 pt bullet) wraps in a 110 pt wide, one-line box.
      {"a word wrapped onto a second line", boxOf({u"abcde fghij"}, 110, 20), 2, true},
      // Four lines in 66 pt: 14 pt short, which only a smaller line height takes back.
      {"no fit gives a line back", boxOf({u"a\r", u"b\r", u"c\r", u"d"}, 200, 66), 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(layout.Lay(c.input, measurer).size(), c.lines);
    const FittedLines fitted = LayShrunkToFit(c.input, measurer, layout, FitRule::WithinTheStoredLines);
    if (!c.shrinks) {
      EXPECT_EQ(fitted.Fit, TextFit{});
      EXPECT_EQ(fitted.Lines.size(), c.lines);
      continue;
    }
    EXPECT_LT(fitted.Fit.FontScale, 1);
    EXPECT_LT(fitted.Lines.size(), c.lines);
    EXPECT_LE(bottomOf(fitted.Lines), c.input.Box.Top + c.input.Box.Height + 0.5f);
  }
  // The box rule shrinks the slightly taller lines that the stored-lines rule leaves alone.
  EXPECT_LT(LayShrunkToFit(cases[0].input, measurer, layout).Fit.FontScale, 1);
}

} // namespace
} // namespace movelle::platform::automation

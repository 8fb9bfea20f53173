// The greedy text layout with a measurer of fixed advances (every character 10 points wide,
// a line as high as its font size): wrapping, over-wide words, alignment, hanging indents, tabs,
// East Asian breaking, paragraph spacing and anchoring.
#include "automation/automation_greedy_layout.h"

#include <gtest/gtest.h>

namespace movelle::platform::automation {
namespace {

// Every UTF-16 unit is 10 points wide whatever its font, size or style, and a line is exactly its
// font size high, so every expected rectangle follows from character counts.
class FixedMeasurer : public TextMeasurer {
public:
  float Width(const std::u16string& text, const std::u16string&, float, bool, bool) const override {
    return 10.0f * static_cast<float>(text.size());
  }
  float LineHeight(const std::u16string&, float size) const override { return size; }
};

struct ParagraphText {
  std::u16string text;
  // 1 is left; the cases use 2 for centred, 3 for right and 4 for justified, as their names show.
  int alignment = 1;
  float spaceBefore = 0;
};

// Margins are zeroed, so line rectangles are in box coordinates; five default ruler levels are
// there for tests to overwrite; each paragraph is one Arial 18 run, so each line is 18 high, and
// Start is the paragraph's offset in the joined Text, '\r' separators included.
LayoutInput inputOf(const std::vector<ParagraphText>& paragraphs, float width, float height = 200) {
  LayoutInput input;
  input.Box = {0, 0, width, height};
  input.MarginLeft = input.MarginTop = input.MarginRight = input.MarginBottom = 0;
  input.Ruler.Levels.assign(5, {});
  for (const ParagraphText& paragraphText : paragraphs) {
    LayoutParagraph paragraph;
    paragraph.Start = input.Text.size();
    paragraph.Length = paragraphText.text.size();
    paragraph.Alignment = paragraphText.alignment;
    paragraph.SpaceBefore = paragraphText.spaceBefore;
    paragraph.Runs.push_back({paragraph.Start, paragraph.Length, u"Arial", 18});
    input.Text += paragraphText.text;
    input.Paragraphs.push_back(paragraph);
  }
  return input;
}

struct ExpectedLine {
  std::u16string text;
  BoundRect bounds;
};

void expectLines(const LayoutInput& input, const std::vector<ExpectedLine>& expected) {
  const auto lines = GreedyTextLayout().Lay(input, FixedMeasurer());
  // ASSERT so the index loop never reads past the expected lines; each line's text is cut from
  // input.Text by its Start and Length.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(input.Text.substr(lines[i].Start, lines[i].Length), expected[i].text);
    EXPECT_EQ(lines[i].Bounds, expected[i].bounds);
  }
}

TEST(AutomationLayout, LinesAndTheirRectangles) {
  struct Case {
    const char* name;
    LayoutInput input;
    std::vector<ExpectedLine> lines;
  };
  LayoutInput noWrap = inputOf({{u"one two three"}}, 100);
  noWrap.WordWrap = false;
  LayoutInput hanging = inputOf({{u"one two three"}}, 100);
  // Level 0 gets a first-line margin of 0 and a left margin of 20, so the second line starts at
  // 20.
  hanging.Ruler.Levels[0] = {0, 20};
  LayoutInput middle = inputOf({{u"ab"}}, 100, 100);
  // Middle anchoring puts the 18-high line at (100 - 18) / 2 = 41.
  middle.Anchor = 1;
  LayoutInput bottom = inputOf({{u"ab"}}, 100, 100);
  // Bottom anchoring puts it at 100 - 18 = 82.
  bottom.Anchor = 2;
  LayoutInput centredBlock = inputOf({{u"ab\r"}, {u"abcd"}}, 100);
  // The block takes the widest line's width, 40, and moves right by (100 - 40) / 2 = 30, so
  // left-aligned lines all start at 30.
  centredBlock.CentredBlock = true;
  LayoutInput centredBlockOfCentredLines = inputOf({{u"ab\r", 2}, {u"abcd", 2}}, 100);
  // Inside the 40-wide block at 30, "ab" centres to 30 + (40 - 20) / 2 = 40.
  centredBlockOfCentredLines.CentredBlock = true;
  LayoutInput centredBlockOfRightLines = inputOf({{u"ab\r", 3}, {u"abcd", 3}}, 100);
  // Right-aligned "ab" ends at the block's right, 30 + 40 = 70, so it starts at 50.
  centredBlockOfRightLines.CentredBlock = true;
  // A line's width leaves out its trailing spaces: "one two " is 8 units but 70 wide, and "three"
  // moves down because 80 + 50 exceeds 100.
  const Case cases[] = {
      {"words that do not fit go to the next line", inputOf({{u"one two three"}}, 100),
       {{u"one two ", {0, 0, 70, 18}}, {u"three", {0, 18, 50, 18}}}},
      {"without wrapping one line", noWrap, {{u"one two three", {0, 0, 130, 18}}}},
      {"a word wider than the line stands alone", inputOf({{u"abcdefghijkl x"}}, 100),
       {{u"abcdefghijkl ", {0, 0, 120, 18}}, {u"x", {0, 18, 10, 18}}}},
      {"a word wider than the line breaks after its last hyphen or slash that fits",
       inputOf({{u"ab-cd/efgh-ij x"}}, 60),
       {{u"ab-cd/", {0, 0, 60, 18}}, {u"efgh-", {0, 18, 50, 18}}, {u"ij x", {0, 36, 40, 18}}}},
      {"a slash before a slash, a hyphen before a digit or \">\" is no break",
       inputOf({{u"ht://w-1a->b"}}, 40), {{u"ht://", {0, 0, 50, 18}}, {u"w-1a->b", {0, 18, 70, 18}}}},
      {"centred", inputOf({{u"ab", 2}}, 100), {{u"ab", {40, 0, 20, 18}}}},
      {"right aligned", inputOf({{u"ab", 3}}, 100), {{u"ab", {80, 0, 20, 18}}}},
      {"later lines start at the left margin", hanging,
       {{u"one two ", {0, 0, 70, 18}}, {u"three", {20, 18, 50, 18}}}},
      {"a tab moves to the next default stop", inputOf({{u"a\tb"}}, 200), {{u"a\tb", {0, 0, 82, 18}}}},
      {"East Asian text breaks between characters", inputOf({{u"\u4E2D\u6587\u5B57"}}, 25),
       {{u"\u4E2D\u6587", {0, 0, 20, 18}}, {u"\u5B57", {0, 18, 10, 18}}}},
      {"paragraphs stack with their space before", inputOf({{u"ab\r"}, {u"cd", 1, 1}}, 100),
       {{u"ab\r", {0, 0, 20, 18}}, {u"cd", {0, 36, 20, 18}}}},
      {"an empty paragraph keeps its line", inputOf({{u"\r"}, {u"cd"}}, 100),
       {{u"\r", {0, 0, 0, 18}}, {u"cd", {0, 18, 20, 18}}}},
      {"anchored in the middle", middle, {{u"ab", {0, 41, 20, 18}}}},
      {"anchored at the bottom", bottom, {{u"ab", {0, 82, 20, 18}}}},
      {"a centred anchor centres the block of lines as a whole", centredBlock,
       {{u"ab\r", {30, 0, 20, 18}}, {u"abcd", {30, 18, 40, 18}}}},
      {"centred lines in a centred block stay centred", centredBlockOfCentredLines,
       {{u"ab\r", {40, 0, 20, 18}}, {u"abcd", {30, 18, 40, 18}}}},
      {"right-aligned lines in a centred block end at the block's right", centredBlockOfRightLines,
       {{u"ab\r", {50, 0, 20, 18}}, {u"abcd", {30, 18, 40, 18}}}},
      {"justified lines but a paragraph's last fill the width", inputOf({{u"ab cd ef", 4}}, 60),
       {{u"ab cd ", {0, 0, 60, 18}}, {u"ef", {0, 18, 20, 18}}}},
      {"a justified line without spaces keeps its width", inputOf({{u"abcdefgh x", 4}}, 60),
       {{u"abcdefgh ", {0, 0, 80, 18}}, {u"x", {0, 18, 10, 18}}}},
  };
  // Other traced values: in "a\tb" the 'b' starts at 72 and ends at 82; a space before of 1 adds
  // one 18-point line, so "cd" starts at 36; a width of 25 holds two 10-wide East Asian
  // characters.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectLines(c.input, c.lines);
  }
}

TEST(AutomationLayout, PiecesFollowTheRunsOfALine) {
  // The first run covers "ab " at 18 points, the second "cd" at 24.
  LayoutInput input = inputOf({{u"ab cd"}}, 200);
  input.Paragraphs[0].Runs = {{0, 3, u"Arial", 18}, {3, 2, u"Arial", 24}};
  const auto lines = GreedyTextLayout().Lay(input, FixedMeasurer());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Bounds.Height, 24) << "the tallest font sets the line";
  ASSERT_EQ(lines[0].Pieces.size(), 2u);
  // Each piece takes the full line height of 24 and its run's width, the trailing space of "ab "
  // included: 30 wide, then 20 wide from 30.
  EXPECT_EQ(lines[0].Pieces[0].Bounds, (BoundRect{0, 0, 30, 24}));
  EXPECT_EQ(lines[0].Pieces[1].Bounds, (BoundRect{30, 0, 20, 24}));
}

TEST(AutomationLayout, JustifiedSpacesTakeTheRoomAndPiecesFollow) {
  // At width 70 "a b c dd" (80 wide) moves "dd" to a second line, and the first line is justified.
  LayoutInput input = inputOf({{u"a b c dd", 4}}, 70);
  input.Paragraphs[0].Runs = {{0, 2, u"Arial", 18}, {2, 6, u"Arial", 18}};
  const auto lines = GreedyTextLayout().Lay(input, FixedMeasurer());
  ASSERT_EQ(lines.size(), 2u);
  // "a b c " is 50 wide with 2 inner spaces: each widens by 10.
  EXPECT_EQ(lines[0].Edges, (std::vector<float>{0, 10, 30, 40, 60, 70, 80}));
  ASSERT_EQ(lines[0].Pieces.size(), 2u);
  // Edges hold one boundary per character plus the end, 7 for "a b c "; the second run starts at
  // character 2, "b", so its piece spans edges 30 to 80.
  EXPECT_EQ(lines[0].Pieces[1].Bounds, (BoundRect{30, 0, 50, 18}));
}

TEST(AutomationLayout, BulletsStandAtTheFirstMarginOrBeforeAlignedText) {
  // Centred text 20 wide in the 70-wide area from 30 starts at 30 + 25 = 55, with the 15-wide
  // bullet at 40; right-aligned text runs from 80 to 100, with the bullet at 65.
  const struct {
    const char* name;
    int alignment;
    float bulletLeft;
    float textLeft;
  } cases[] = {
      {"left: bullet at the first margin, text at the left margin", 1, 5, 30},
      {"centred: bullet just before the text", 2, 55 - 15, 30 + (70 - 20) / 2.0f},
      {"right: bullet just before the text", 3, 80 - 15, 100 - 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutInput input = inputOf({{u"ab\r", c.alignment}, {u"cd", c.alignment}}, 100);
    // Level 0 gets a first margin of 5 and a left margin of 30, so the text area runs from 30 to
    // the box's right edge at 100.
    input.Ruler.Levels[0] = {5, 30};
    // Only the first paragraph gets a bullet width, so only its line may carry a bullet.
    input.Paragraphs[0].BulletWidth = 15;
    const auto lines = GreedyTextLayout().Lay(input, FixedMeasurer());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].HasBullet);
    EXPECT_FLOAT_EQ(lines[0].BulletLeft, c.bulletLeft);
    EXPECT_FLOAT_EQ(lines[0].Bounds.Left, c.textLeft);
    EXPECT_FALSE(lines[1].HasBullet) << "a paragraph without a bullet";
  }
}

} // namespace
} // namespace movelle::platform::automation


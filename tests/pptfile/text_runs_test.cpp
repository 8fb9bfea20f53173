// Paragraph and character runs built from StyleTextPropAtom bytes, the paragraph index of a
// character, the choice of master text style per text type and the font of a character.
#include "pptfile/font_collection.h"
#include "pptfile/text_format_codec.h"
#include "pptfile/text_frame.h"
#include "pptfile/text_line_breaking.h"
#include "pptfile/text_runs.h"
#include "pptfile/text_styles.h"
#include "record_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace movelle::pptfile {
namespace {

using test::appendU16;
using test::appendU32;
using test::Bytes;

// One run as this test writes it into a StyleTextPropAtom: how many characters it covers, the
// indent level for paragraph runs, and the mask bits with the single value those bits announce.
struct Run {
  uint32_t count;
  uint16_t level; // paragraph runs only
  uint32_t masks = 0;
  uint16_t value = 0; // the alignment (paragraph) or font size (character) the masks announce
};

// Writes every paragraph run first, each as a 32-bit count, a 16-bit level and a paragraph
// exception, then every character run as a count and a character exception. The value goes into
// Alignment for paragraph runs and into FontSize for character runs, so a case pairs it with
// pf_mask::kAlign or cf_mask::kSize.
Bytes styleTextProp(const std::vector<Run>& paragraphs, const std::vector<Run>& characters) {
  Bytes out;
  for (const Run& run : paragraphs) {
    appendU32(out, run.count);
    appendU16(out, run.level);
    TParagraphException pf;
    pf.Masks = run.masks;
    pf.Alignment = run.value;
    WriteParagraphException(pf, out);
  }
  for (const Run& run : characters) {
    appendU32(out, run.count);
    TCharacterException cf;
    cf.Masks = run.masks;
    cf.FontSize = run.value;
    WriteCharacterException(cf, out);
  }
  return out;
}

// The expected runs are pairs of character count and font size, in the order of the paragraph's
// portions.
struct ExpectedParagraph {
  std::u16string text;
  uint32_t level;
  std::vector<std::pair<uint32_t, uint16_t>> runs; // (count, font size)
};

// damaged tells whether ReadStyleTextRuns must report a problem for these bytes.
struct RunsCase {
  std::string name;
  std::u16string text;
  Bytes bytes;
  std::vector<ExpectedParagraph> paragraphs;
  bool damaged = false;
};

TEST(TextRuns, ParagraphsAndCharacterRunsFollowTheText) {
  // Character runs carry only the size bit, so each portion's FontSize is the value its run
  // announces.
  const uint32_t size = cf_mask::kSize;
  const std::vector<RunsCase> cases = {
      {"two paragraphs, the last run covering the text's end",
       u"ab\rcd",
       styleTextProp({{3, 0}, {3, 1}}, {{3, 0, size, 20}, {3, 0, size, 24}}),
       {{u"ab\r", 0, {{3, 20}}}, {u"cd", 1, {{3, 24}}}}},
      {"a text ending in a carriage return has an empty last paragraph",
       u"ab\r",
       styleTextProp({{3, 0}, {1, 0}}, {{4, 0, size, 30}}),
       {{u"ab\r", 0, {{3, 30}}}, {u"", 0, {{1, 30}}}}},
      {"a run of 10 in a paragraph of 6 carries 4 characters into the next",
       u"abcde\rfghi",
       styleTextProp({{6, 0}, {5, 0}}, {{10, 0, size, 12}, {1, 0, size, 40}}),
       {{u"abcde\r", 0, {{6, 12}}}, {u"fghi", 0, {{4, 12}, {1, 40}}}}},
      {"runs stop at the text's end even when the record holds more",
       u"ab",
       styleTextProp({{3, 0}, {3, 0}, {3, 0}}, {}),
       {{u"ab", 0, {{3, 18}}}}},
      {"a paragraph exception cut short keeps the paragraphs before it",
       u"ab\rcd",
       [] {
         // A whole first paragraph run, then a second run whose mask announces alignment but whose
         // bytes stop before the alignment word; only the first paragraph may come back, along
         // with a problem.
         Bytes b = styleTextProp({{3, 0}}, {});
         appendU32(b, 3);
         appendU16(b, 0);
         appendU32(b, pf_mask::kAlign); // the alignment word is missing
         return b;
       }(),
       {{u"ab\r", 0, {{3, 18}}}},
       true},
  };
  // An empty font collection; none of the cases names a font.
  const TFontCollection fonts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    // The third argument is the inherited-paragraph callback, left empty here. With no inherited
    // format and no character runs, the fourth case expects size 18. In the third case, the
    // character run of 10 covers the 6 characters of paragraph 1 and 4 of paragraph 2, so
    // paragraph 2 gets portions of 4 at size 12 and then 1 at size 40.
    const TParagraphs paragraphs = ReadStyleTextRuns(c.bytes, c.text, {}, fonts, problem);
    // problem is empty exactly when the bytes are expected to read cleanly; its text is printed
    // when this fails.
    EXPECT_EQ(!problem.empty(), c.damaged) << problem;
    // ASSERT rather than EXPECT, so that the indexing below stays inside both vectors.
    ASSERT_EQ(paragraphs.size(), c.paragraphs.size());
    for (size_t i = 0; i < paragraphs.size(); ++i) {
      SCOPED_TRACE("paragraph " + std::to_string(i + 1));
      EXPECT_EQ(paragraphs[i].Text, c.paragraphs[i].text);
      EXPECT_EQ(paragraphs[i].IndentLevel, c.paragraphs[i].level);
      ASSERT_EQ(paragraphs[i].Portions.size(), c.paragraphs[i].runs.size());
      for (size_t r = 0; r < paragraphs[i].Portions.size(); ++r) {
        EXPECT_EQ(paragraphs[i].Portions[r].CharCount, c.paragraphs[i].runs[r].first) << "run " << r + 1;
        EXPECT_EQ(paragraphs[i].Portions[r].FontSize, c.paragraphs[i].runs[r].second) << "run " << r + 1;
      }
    }
  }
}

// Paragraph and character runs that carry no mask bits leave the format taken from the callback
// for the paragraph's level. The second paragraph is expected to read back alignment 4, although 3
// is written and level1 also holds 3.
TEST(TextRuns, ParagraphsStartFromTheirInheritedFormat) {
  TParagraph level0, level1;
  level0.Alignment = 2;
  level0.Portions.emplace_back().Bold = true;
  level0.Portions.back().FontSize = 32;
  level1.Alignment = 3;
  level1.Portions.emplace_back().Italic = true;
  level1.Portions.back().FontSize = 20;
  // The callback hands out pointers into level0 and level1, and paragraphs keep them (checked
  // below), so these locals must outlive the result.
  const TInheritedParagraph inherited = [&](uint32_t level) { return level == 0 ? &level0 : &level1; };
  // The second paragraph's own exception sets justified alignment over the inherited one.
  const Bytes bytes = styleTextProp({{2, 0}, {2, 1, pf_mask::kAlign, 3}}, {{2, 0}, {2, 0}});
  std::string problem;
  const TParagraphs paragraphs = ReadStyleTextRuns(bytes, u"a\rb", inherited, TFontCollection(), problem);
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(paragraphs[0].Inherited, &level0);
  EXPECT_EQ(paragraphs[0].Alignment, 2);
  EXPECT_TRUE(paragraphs[0].Portions.at(0).Bold);
  EXPECT_EQ(paragraphs[0].Portions.at(0).FontSize, 32);
  EXPECT_EQ(paragraphs[1].Alignment, 4);
  EXPECT_TRUE(paragraphs[1].Portions.at(0).Italic);
  EXPECT_EQ(paragraphs[1].Portions.at(0).FontSize, 20);

  // With no runs at all, the text "abc" has no carriage return, so it becomes one paragraph with
  // one portion of 3 characters in the level-0 format, at size 32.
  const TParagraphs whole = WholeTextParagraphs(u"abc", inherited);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].Portions.at(0).CharCount, 3u);
  EXPECT_EQ(whole[0].Portions.at(0).FontSize, 32);
}

// The result is 1-based. A carriage return at the asked position already counts: in "a\rbc",
// position 1 gives 2. "\r\n" counts as one break and two "\n" as two. A position past the end
// gives the last paragraph, which for "ab\r" is the empty second one.
TEST(TextRuns, ParagraphIndexOfACharacter) {
  const struct {
    std::u16string text;
    size_t position;
    size_t paragraph;
  } cases[] = {
      {u"a\rbc", 0, 1}, {u"a\rbc", 1, 2},  {u"a\rbc", 2, 2},   {u"", 5, 1},
      {u"a\r\nb", 3, 2}, {u"a\n\nb", 3, 3}, {u"ab\r", 99, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParagraphIndexOf(c.text, c.position), c.paragraph)
        << std::string(c.text.begin(), c.text.end()) << " at " << c.position;
}

TEST(TextStyles, StyleForFallsBackByTextType) {
  // Each style's TextType is set to the number of its slot, so the style found tells which slot
  // answered.
  const auto style = [](uint16_t type) {
    auto s = std::make_shared<TTextStyle>();
    s->TextType = type;
    return s;
  };
  const struct {
    std::string name;
    std::vector<uint16_t> slots;
    uint32_t asked;
    int expected; // -1 for none
  } cases[] = {
      {"half body takes the body style", {1}, 7, 1},
      {"type 3 takes slot 4", {1, 4}, 3, 4},
      {"centre title takes the title style", {0, 4}, 6, 0},
      {"title takes centre title when alone", {6}, 0, 6},
      {"notes without a style take slot 4", {0, 1, 4}, 2, 4},
      {"nothing at all", {}, 1, -1},
      {"an unknown type takes slot 4", {4}, 12, 4},
  };
  for (const auto& c : cases) {
    TTextStyles styles;
    // The table shows the fallbacks. Type 7 takes slot 1, types 3, 2 and 12 take slot 4, and 6 and
    // 0 stand in for each other. Null comes back only when no slot is filled.
    for (uint16_t slot : c.slots) styles.SetSlot(slot, style(slot));
    const TTextStyle* found = styles.StyleFor(c.asked);
    EXPECT_EQ(found ? int(found->TextType) : -1, c.expected) << c.name;
  }
}

TEST(TextPortion, FontForTheCharactersScript) {
  TPortion run;
  run.LatinFont = u"Arial";
  run.AsianFont = u"MS Mincho";
  run.SymbolFont = u"Wingdings";
  EXPECT_EQ(run.FontFor(u'a'), u"Arial");
  EXPECT_EQ(run.FontFor(u'\u3042'), u"MS Mincho"); // hiragana
  EXPECT_EQ(run.FontFor(u'\uF0A7'), u"Wingdings"); // a symbol font's character
  // Without an Asian font, the hiragana character falls back to the Latin font.
  run.AsianFont.clear();
  EXPECT_EQ(run.FontFor(u'\u3042'), u"Arial");
}

TEST(TextLineBreaking, BreaksAtLineEndsAndBeforeWordsThatDoNotFit) {
  // Each character measures one unit, so a width of 7 holds exactly "one two" (7 characters).
  const TMeasureText oneUnitPerCharacter = [](const std::u16string& text) { return double(text.size()); };
  const struct {
    std::u16string text;
    double width;
    bool wordBreak;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"one two three", 100, true, {u"one two three"}},
      {u"one two three", 7, true, {u"one two", u"three"}},
      {u"one two three", 7, false, {u"one two three"}},
      {u"a\r\nb\rc", 100, false, {u"a", u"b", u"c"}},
      {u"enormousword x", 3, true, {u"enormousword", u"x"}},
  };
  // The cases show the rules. A line that fills the width exactly still fits. The space at a break
  // is dropped. With wordBreak off, only "\r\n" and "\r" end lines. A word wider than the width
  // stands whole on its own line.
  for (const auto& c : cases) EXPECT_EQ(BreakTextLines(c.text, c.width, c.wordBreak, oneUnitPerCharacter), c.lines);
}

} // namespace
} // namespace movelle::pptfile

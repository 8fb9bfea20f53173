// Text conversion: how runs, lines, words and letters become sprites, the texts and fonts
// written for them (read back from the saved movie), bullets and numbers, tabs, underlines,
// hyperlinks, embedded fonts, and the choice of decomposition.
#include "engine/text_conversion.h"
#include "engine/text_run_sprite.h"
#include "automation/automation_enums.h"
#include "platform/options_store.h"
#include "swf/movie/flash_movie.h"

#include "engine_test_support.h"
#include "text_test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

namespace movelle::engine {
namespace {

namespace automation = platform::automation;
using test::clickAction;
using test::font;
using test::FakeTextModel;

// Origin of the shape handed to both the fake model and ConvertText, so expected positions read as
// offsets from it: a line's first character sits at 100 + 7.2 (the fake frame's left margin) =
// 107.2.
constexpr float kShapeLeft = 100, kShapeTop = 50;
// Written back as the edit text colour RGBA {0x00, 0x80, 0xFF, 0xFF}, since the low byte holds
// red, as the hyperlink test checks.
constexpr uint32_t kLinkColor = 0x00FF8000; // blue 0xFF, green 0x80

// Keeps the movie alive together with the range whose visual is placed into it and the tags read
// back from it; the movie is heap-held, so context.Movie keeps pointing at it wherever the struct
// goes.
struct Converted {
  std::unique_ptr<swf::TFlashMovie> movie = std::make_unique<swf::TFlashMovie>(0, 0, 720, 540, 12, true);
  TConversionContext context;
  TTextRange range;
  std::vector<swf::TSWFTag> tags;
};

// Converts the model's frame at the shape origin for slide 2 of 6 with the test link colour,
// places the visual at depth 10, closes one frame and parses the saved bytes, so every test checks
// what reaches the file rather than objects in memory. Missing-font replacement is passed as on
// only for the 2003 generation, which the missing-font test relies on.
std::unique_ptr<Converted> convert(const FakeTextModel& model, TTextDecomposition how = TTextDecomposition::LinesAndRuns,
                                   TGeneration generation = TGeneration::PowerPoint2000, bool embed = false) {
  auto result = std::make_unique<Converted>();
  result->context.Generation = generation;
  test::setSlideNumber(result->context, 2, 6);
  result->context.LinkColor = kLinkColor;
  result->context.Movie = result->movie.get();
  TTextConverter converter(result->context, {embed, generation == TGeneration::PowerPoint2003});
  const auto frame = model.Frame();
  result->range = converter.ConvertText(*frame, *result->movie, kShapeLeft, kShapeTop, how);
  // A conversion without a visual places nothing, and the frame is shown empty.
  if (swf::TFlashSprite* visual = result->range.Visual()) result->movie->PlaceObject(visual, 10);
  result->movie->ShowFrame();
  // Round trip through bytes: only what the writer actually emitted shows up in `tags`.
  result->tags = test::savedTags(*result->movie);
  return result;
}

// The range's smallest pieces in order: runs for LinesAndRuns, single letters without the spaces
// for WordsAndLetters.
std::vector<std::u16string> pieceTexts(const TTextRange& range) {
  std::vector<std::u16string> texts;
  for (const auto& c : range.Chars) texts.push_back(c.Text);
  return texts;
}

// Initial texts of the edit texts in file order; a field without one counts as an empty string, so
// the counts still match the fields.
std::vector<std::string> editTexts(const std::vector<swf::TSWFTag>& tags) {
  std::vector<std::string> texts;
  for (const auto& edit : test::tagsOf<swf::TSWFDefineEditText>(tags)) texts.push_back(edit.InitialText.value_or(""));
  return texts;
}

// `name` labels failures, `build` fills a fresh model, `pieces` lists the expected piece texts.
struct RunCase {
  const char* name;
  std::function<void(FakeTextModel&)> build;
  std::vector<std::u16string> pieces;
};

TEST(TextConversion, RunsSplitAtFormatChangesLinesAndParagraphs) {
  const auto plain = font(20);
  // Any change of bold, italic, colour or size starts a piece; a run of only spaces is dropped
  // unless underlined; a wrap cuts a run at the line end; the "\r" marks never reach a piece, and
  // a paragraph holding only a space gives none.
  const std::vector<RunCase> cases = {
      {"bold change", [&](auto& m) { m.Add(u"Plain ", plain).Add(u"Bold", font(20, 0, true)); }, {u"Plain ", u"Bold"}},
      {"italic change", [&](auto& m) { m.Add(u"A", plain).Add(u"b", font(20, 0, false, true)); }, {u"A", u"b"}},
      {"colour change", [&](auto& m) { m.Add(u"A", plain).Add(u"b", font(20, 0xFF)); }, {u"A", u"b"}},
      {"size change", [&](auto& m) { m.Add(u"A", plain).Add(u"b", font(30)); }, {u"A", u"b"}},
      {"blank run skipped", [&](auto& m) { m.Add(u"A", plain).Add(u"   ", font(20, 0, true)).Add(u"B", plain); }, {u"A", u"B"}},
      {"underlined blank kept", [&](auto& m) { m.Add(u"A", plain).Add(u"  ", font(20, 0, false, false, true)); }, {u"A", u"  "}},
      {"run cut at the line end", [&](auto& m) { m.Add(u"Hello ", plain).Wrap().Add(u"world", plain); }, {u"Hello ", u"world"}},
      {"paragraph breaks cut off", [&](auto& m) { m.Add(u"One\rTwo\r", plain); }, {u"One", u"Two"}},
      {"blank line skipped", [&](auto& m) { m.Add(u"One\r \rTwo", plain); }, {u"One", u"Two"}},
  };
  for (const auto& c : cases) {
    FakeTextModel model(kShapeLeft, kShapeTop);
    c.build(model);
    const auto result = convert(model);
    EXPECT_EQ(pieceTexts(result->range), c.pieces) << c.name;
    // Device-font conversion writes one edit text per piece, so the two counts agree.
    EXPECT_EQ(editTexts(result->tags).size(), c.pieces.size()) << c.name;
  }
}

TEST(TextConversion, DeviceFontTextsCarryFontColourAndSizeAndShareFonts) {
  FakeTextModel model(kShapeLeft, kShapeTop);
  // The first and last runs share size, colour and weight; only the middle one is bold.
  model.Add(u"Red ", font(24, 0x0000FF)).Add(u"bold ", font(24, 0, true)).Add(u"red", font(24, 0x0000FF));
  const auto result = convert(model);
  const auto edits = test::tagsOf<swf::TSWFDefineEditText>(result->tags);
  const auto fonts = test::tagsOf<swf::TSWFDefineFont2>(result->tags);
  ASSERT_EQ(edits.size(), 3u);
  ASSERT_EQ(fonts.size(), 2u) << "the first and last run share one font";
  EXPECT_EQ(edits[0].InitialText, "Red ");
  // 0x0000FF puts 0xFF in the low byte, which is written as red.
  EXPECT_EQ(edits[0].TextColor, (swf::TSWFRGBA{0xFF, 0, 0, 0xFF}));
  // Heights are in twips: 24 pixels × 20 = 480.
  EXPECT_EQ(edits[0].FontHeight, 24 * 20);
  EXPECT_TRUE(edits[0].ReadOnly);
  EXPECT_FALSE(edits[0].UseOutlines) << "a device font";
  EXPECT_EQ(edits[0].FontID, edits[2].FontID);
  for (const auto& f : fonts) {
    EXPECT_EQ(f.FontName, "Arial");
    // A device font lists either no glyphs or glyphs of at most one record each.
    EXPECT_TRUE(f.Glyphs.empty() || std::all_of(f.Glyphs.begin(), f.Glyphs.end(), [](auto& g) { return g.size() <= 1; }))
        << "device fonts carry no outlines";
  }
  // The two fonts differ in boldness, so the bold run got the second one.
  EXPECT_NE(fonts[0].Bold, fonts[1].Bold);
}

TEST(TextConversion, EmbeddedFontsCarryTheUsedGlyphsOnly) {
  FakeTextModel model(kShapeLeft, kShapeTop);
  model.Add(u"abba cab", font(24));
  const auto result = convert(model, TTextDecomposition::LinesAndRuns, TGeneration::PowerPoint2000, true);
  // With embedding on, the run becomes static text with an outline font, and no edit text is
  // written.
  EXPECT_TRUE(test::tagsOf<swf::TSWFDefineEditText>(result->tags).empty());
  const auto texts = test::tagsOf<swf::TSWFDefineText>(result->tags);
  const auto fonts = test::tagsOf<swf::TSWFDefineFont2>(result->tags);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_EQ(fonts.size(), 1u);
  // The code table holds the distinct characters of "abba cab" in ascending order: space, a, b, c.
  EXPECT_EQ(fonts[0].CodeTable, (std::vector<uint16_t>{' ', 'a', 'b', 'c'}));
  ASSERT_EQ(fonts[0].Glyphs.size(), 4u);
  EXPECT_TRUE(fonts[0].Glyphs[0].empty() || fonts[0].Glyphs[0].size() <= 1) << "the space has no outline";
  // Letters with outlines carry more than two records each.
  for (size_t i = 1; i < 4; ++i) EXPECT_GT(fonts[0].Glyphs[i].size(), 2u) << "glyph " << i;
  ASSERT_FALSE(texts[0].Records.empty());
  size_t glyphs = 0;
  for (const auto& r : texts[0].Records) glyphs += r.Glyphs.size();
  // One glyph per character of "abba cab", the space included: 8.
  EXPECT_EQ(glyphs, 8u);
  EXPECT_EQ(texts[0].Records[0].FontID, std::optional<uint16_t>(fonts[0].FontID));
  // 24 pixels × 20 = 480 twips, the same as the device-font height.
  EXPECT_EQ(texts[0].Records[0].TextHeight, 24 * 20);
}

TEST(TextConversion, WordsAndLettersGiveAWordSpriteOfLetterSprites) {
  FakeTextModel model(kShapeLeft, kShapeTop);
  // Each character of this model is size / 2 = 10 pixels wide.
  model.Add(u"Hi yo", font(20));
  const auto result = convert(model, TTextDecomposition::WordsAndLetters);
  // Letters are pieces, spaces are not, though the space still counts in each letter's Index.
  EXPECT_EQ(pieceTexts(result->range), (std::vector<std::u16string>{u"H", u"i", u"y", u"o"}));
  ASSERT_EQ(result->range.Words.size(), 2u);
  EXPECT_EQ(result->range.Words[0].Text, u"Hi ");
  // The second word starts after "Hi ": 100 + 7.2 + 3 × 10 = 137.2.
  EXPECT_EQ(result->range.Words[1].Left, kShapeLeft + 7.2f + 3 * 10);
  EXPECT_EQ(result->range.Chars[2].Word, 1);
  // 'o' is character 4 of "Hi yo", counting from 0 with the space.
  EXPECT_EQ(result->range.Chars[3].Index, 4);
  // ShapeLeft is relative to the shape, not the slide: 7.2 + 4 × 10 = 47.2.
  EXPECT_FLOAT_EQ(result->range.Chars[3].ShapeLeft, 7.2f + 4 * 10);
}

TEST(TextConversion, LinesAreWordRecordsIn2003AndNotIn2000) {
  for (auto generation : {TGeneration::PowerPoint2000, TGeneration::PowerPoint2003}) {
    FakeTextModel model(kShapeLeft, kShapeTop);
    // The wrap puts "Hello " on the first line and "big " plus the bold "world" on the second.
    model.Add(u"Hello ", font(20)).Wrap().Add(u"big ", font(20)).Add(u"world", font(20, 0, true));
    const auto result = convert(model, TTextDecomposition::LinesAndRuns, generation);
    EXPECT_EQ(pieceTexts(result->range), (std::vector<std::u16string>{u"Hello ", u"big ", u"world"}));
    // The 2003 generation groups each line's pieces into a word record; the 2000 generation leaves
    // Words empty.
    if (generation == TGeneration::PowerPoint2000) {
      EXPECT_TRUE(result->range.Words.empty());
      continue;
    }
    ASSERT_EQ(result->range.Words.size(), 2u);
    EXPECT_EQ(result->range.Words[1].Text, u"big world");
    // The second line begins one line height lower: 20 × 1.2 = 24, so 50 + 24 = 74.
    EXPECT_FLOAT_EQ(result->range.Words[1].Top, kShapeTop + 24);
    EXPECT_EQ(result->range.Chars[2].Word, 1);
    // The single paragraph lists both line records.
    EXPECT_EQ(result->range.Paras[0].Words, (std::vector<int>{0, 1}));
  }
}

TEST(TextConversion, ParagraphsAreAssembledOnlyWhenThereAreSeveral) {
  FakeTextModel one(kShapeLeft, kShapeTop);
  one.Add(u"Alone", font(20));
  const auto single = convert(one);
  // One paragraph gets no assembling sprite; the paragraph's own sprite is the visual.
  EXPECT_EQ(single->range.Sprite, nullptr);
  EXPECT_EQ(single->range.Visual(), single->range.Paras[0].Sprite);

  FakeTextModel two(kShapeLeft, kShapeTop);
  automation::ParagraphFormatInfo spaced;
  spaced.SpaceBefore = 0.5f;
  // Format after "First\r" applies to the second paragraph, the one being added.
  two.Add(u"First\r", font(20)).Format(spaced).Add(u"Second", font(20));
  const auto several = convert(two);
  ASSERT_NE(several->range.Sprite, nullptr);
  ASSERT_EQ(several->range.Paras.size(), 2u);
  // Space before is 0.5 × the font size 20 = 10, added to the second paragraph's line height 24:
  // 34.
  EXPECT_FLOAT_EQ(several->range.Paras[1].Height, 24 + 0.5f * 20) << "space before from the second paragraph on";
  // 24 + 24 for the two lines plus the 10 pixels of space before: 58.
  EXPECT_FLOAT_EQ(several->range.Height, 24 + 24 + 10);
  EXPECT_FLOAT_EQ(several->range.Top, kShapeTop);
}

// Paragraph format with one bullet; its colour 0x00FF00 comes out as green {0, 0xFF, 0, 0xFF}, and
// the bullet font name is fixed.
automation::ParagraphFormatInfo bulleted(int type, char16_t character = 0, int style = 0, int number = 0) {
  automation::ParagraphFormatInfo format;
  format.Bullet.Type = type;
  format.Bullet.Character = character;
  format.Bullet.FontName = u"Arial";
  format.Bullet.Style = style;
  format.Bullet.Number = number;
  format.Bullet.ColorRgb = 0x00FF00;
  return format;
}

TEST(TextConversion, BulletsAndNumbersStandBeforeTheFirstRun) {
  struct Case {
    const char* name;
    automation::ParagraphFormatInfo format;
    std::u16string text;
    std::string bullet; // empty: none
  };
  // Style 3 and style 9 with number 2 give "2." and "b)", as in the numbering tests; kNone and
  // kPicture write no bullet text even with a character set.
  const std::vector<Case> cases = {
      {"bullet character", bulleted(automation::bullet_type::kUnnumbered, u'\u2022'), u"Item", "\u2022"},
      {"numbered 2.", bulleted(automation::bullet_type::kNumbered, 0, 3, 2), u"Item", "2."},
      {"numbered b)", bulleted(automation::bullet_type::kNumbered, 0, 9, 2), u"Item", "b)"},
      {"no bullet", bulleted(automation::bullet_type::kNone, u'*'), u"Item", ""},
      {"picture bullet", bulleted(automation::bullet_type::kPicture, u'*'), u"Item", ""},
  };
  for (const auto& c : cases) {
    FakeTextModel model(kShapeLeft, kShapeTop);
    // Five level pairs; the fake model indents a level-1 line by the second value, 27.
    model.Ruler.Levels = {{0, 27}, {36, 63}, {72, 99}, {108, 135}, {144, 171}};
    model.Format(c.format).Add(c.text, font(20));
    const auto result = convert(model);
    const auto texts = editTexts(result->tags);
    if (c.bullet.empty()) {
      EXPECT_EQ(texts, (std::vector<std::string>{"Item"})) << c.name;
      continue;
    }
    ASSERT_EQ(texts.size(), 2u) << c.name;
    EXPECT_EQ(texts[0], c.bullet) << c.name;
    const auto edits = test::tagsOf<swf::TSWFDefineEditText>(result->tags);
    EXPECT_EQ(edits[0].TextColor, (swf::TSWFRGBA{0, 0xFF, 0, 0xFF})) << c.name;
    // The run sprite starts at the first margin; the text keeps its place 27 pixels right of it.
    ASSERT_EQ(result->range.Chars.size(), 1u);
    EXPECT_FLOAT_EQ(result->range.Chars[0].Left, kShapeLeft + 7.2f) << c.name;
    // The run sprite spans the 4 letters of "Item" at 10 pixels each plus the 27-pixel indent
    // before them: 67.
    EXPECT_FLOAT_EQ(result->range.Chars[0].Width, 4 * 10 + 27) << c.name;
    const auto places = test::tagsOf<swf::TSWFPlaceObject2>(result->tags);
    const bool bulletScaled = std::any_of(places.begin(), places.end(), [](const swf::TSWFPlaceObject2& p) {
      // 49152 is 0.75 in the 16.16 fixed-point scale of a place matrix (0.75 × 65536).
      return p.Depth == 5 && p.Matrix && p.Matrix->HasScale && p.Matrix->ScaleX == 49152;
    });
    EXPECT_TRUE(bulletScaled) << c.name << ": the bullet at depth 5, scale 0.75";
  }
}

TEST(TextConversion, SymbolFontBulletsAndRunsAreWrittenAsTheCharactersTheyShow) {
  FakeTextModel model(kShapeLeft, kShapeTop);
  model.Ruler.Levels = {{0, 27}, {36, 63}, {72, 99}, {108, 135}, {144, 171}};
  auto format = bulleted(automation::bullet_type::kUnnumbered, u'n');
  format.Bullet.FontName = u"Wingdings";
  auto symbol = font(20);
  symbol.Name = u"Symbol";
  // The bullet text comes first, then one edit text per run; the font name change splits "Item "
  // from "ab".
  model.Format(format).Add(u"Item ", font(20)).Add(u"ab", symbol);
  const auto result = convert(model);
  EXPECT_EQ(editTexts(result->tags), (std::vector<std::string>{"\u25A0", "Item ", "\u03B1\u03B2"}))
      << "Wingdings n is a black square, Symbol ab alpha beta";
}

TEST(TextConversion, TabsBecomeSpacesAsWideAsTheTabSpacing) {
  // No embedding and no replacement: plain device-font measuring.
  TTextFonts fonts({false, false});
  const TRunFont arial{u"Arial", 20};
  for (double spacing : {36.0, 72.0, 100.0}) {
    // A tab at the start of the text, tried at three tab spacings.
    const std::u16string expanded = ExpandTabs(fonts, arial, u"\tX", spacing);
    ASSERT_EQ(expanded.back(), u'X');
    const std::u16string spaces = expanded.substr(0, expanded.size() - 1);
    // Everything before the X must be spaces.
    ASSERT_EQ(spaces.find_first_not_of(u' '), std::u16string::npos);
    // With n spaces, n − 1 already reach the spacing and n − 2 do not, so the expansion is the
    // fewest spaces that reach the spacing plus one more.
    EXPECT_GE(fonts.TextWidth(arial, spaces.substr(1)), spacing) << spacing;
    EXPECT_LT(fonts.TextWidth(arial, spaces.substr(2)), spacing) << spacing << ": one more space only";
  }
  // Text without a tab comes back unchanged.
  EXPECT_EQ(ExpandTabs(fonts, arial, u"no tab", 72), u"no tab");
}

TEST(TextConversion, HyperlinkRangeGetsALinkColouredButtonWithItsAction) {
  struct Case {
    const char* name;
    automation::ActionSettingInfo click;
    swf::TSWFAction firstAction;
  };
  // A slide jump starts its script by pushing "_global"; a web address opens in "_blank"; a mailto
  // address is fetched with no target window.
  const std::vector<Case> cases = {
      {"slide 5", clickAction(automation::action_type::kHyperlink, u"", u"260,5,Five"),
       swf::TSWFActionPush{{swf::TPushValueInfo::String("_global")}}},
      {"web", clickAction(automation::action_type::kHyperlink, u"http://example.org/"),
       swf::TSWFActionGetUrl{"http://example.org/", "_blank"}},
      {"mail", clickAction(automation::action_type::kHyperlink, u"mailto:a@b.org"), swf::TSWFActionGetUrl{"mailto:a@b.org", ""}},
  };
  for (const auto& c : cases) {
    FakeTextModel model(kShapeLeft, kShapeTop);
    // Only "here" carries the click, in its own colour 0x123456, which the link colour replaces.
    model.Add(u"see ", font(20)).Add(u"here", font(20, 0x123456), c.click);
    const auto result = convert(model);
    const auto buttons = test::tagsOf<swf::TSWFDefineButton2>(result->tags);
    ASSERT_EQ(buttons.size(), 1u) << c.name;
    ASSERT_EQ(buttons[0].CondActions.size(), 1u) << c.name;
    ASSERT_FALSE(buttons[0].CondActions[0].Actions.empty()) << c.name;
    EXPECT_EQ(buttons[0].CondActions[0].Actions.front(), c.firstAction) << c.name;
    EXPECT_EQ(buttons[0].Records.size(), 1u) << c.name << ": the text in every state";
    // 15 sets all four button state bits (up, over, down, hit), so the text shows in each state.
    EXPECT_EQ(buttons[0].Records[0].States, 15) << c.name;
    const auto edits = test::tagsOf<swf::TSWFDefineEditText>(result->tags);
    ASSERT_EQ(edits.size(), 2u) << c.name;
    EXPECT_EQ(edits[1].TextColor, (swf::TSWFRGBA{0x00, 0x80, 0xFF, 0xFF})) << c.name << ": the link colour";
    // The button shows the link's own edit text, the second one written.
    EXPECT_EQ(buttons[0].Records[0].CharacterID, edits[1].CharacterID) << c.name;
    const auto shapes = test::tagsOf<swf::TSWFDefineShape>(result->tags);
    // The link gets an underline although its font has none, so one shape is written.
    EXPECT_EQ(shapes.size(), 1u) << c.name << ": the link underline";
  }
}

TEST(TextConversion, OnlyTheLinkedPartOfARunBecomesALink) {
  FakeTextModel model(kShapeLeft, kShapeTop);
  const auto web = clickAction(automation::action_type::kHyperlink, u"http://example.org/");
  const auto slide = clickAction(automation::action_type::kNextSlide);
  // With RunsFollowFormatOnly the fake frame reports a single run across all four parts.
  model.RunsFollowFormatOnly = true;
  model.Add(u"go ", font(20)).Add(u"web", font(20), web).Add(u"next", font(20), slide).Add(u" end", font(20));
  ASSERT_EQ(model.Frame()->TextRange()->Count(automation::TextUnit::Run), 1) << "one format, one run";
  const auto result = convert(model);
  // The converter still cuts that run wherever the click action changes.
  EXPECT_EQ(pieceTexts(result->range), (std::vector<std::u16string>{u"go ", u"web", u"next", u" end"}));
  // One button for the web link and one for the next-slide action; "go " and " end" stay plain.
  EXPECT_EQ(test::tagsOf<swf::TSWFDefineButton2>(result->tags).size(), 2u);
}

TEST(TextConversion, UnsafeLinkStaysPlainText) {
  FakeTextModel model(kShapeLeft, kShapeTop);
  // A javascript: address produces no button.
  model.Add(u"bad", font(20), clickAction(automation::action_type::kHyperlink, u"javascript:alert(1)"));
  const auto result = convert(model);
  EXPECT_TRUE(test::tagsOf<swf::TSWFDefineButton2>(result->tags).empty());
  // The run is still written, as ordinary text.
  EXPECT_EQ(editTexts(result->tags), (std::vector<std::string>{"bad"}));
}

TEST(TextConversion, UnderlineIsABarUnderTheRunInItsColour) {
  FakeTextModel model(kShapeLeft, kShapeTop);
  // Five characters of size 20, underlined, coloured 0x0000FF.
  model.Add(u"under", font(20, 0x0000FF, false, false, true));
  const auto result = convert(model);
  const auto shapes = test::tagsOf<swf::TSWFDefineShape>(result->tags);
  ASSERT_EQ(shapes.size(), 1u);
  // 20 twips = 1 pixel high for a 20-pixel font.
  EXPECT_EQ(shapes[0].ShapeBounds.Height(), 20) << "1 pixel high below 60 pixels";
  // 5 × 10 pixels = 50, written as 1000 twips.
  EXPECT_EQ(shapes[0].ShapeBounds.Width(), 50 * 20) << "the run's width";
}

TEST(TextConversion, MissingFontsBecomeArialInThe2003GenerationOnly) {
  for (auto generation : {TGeneration::PowerPoint2000, TGeneration::PowerPoint2003}) {
    FakeTextModel model(kShapeLeft, kShapeTop);
    auto f = font(20);
    f.Name = u"No Such Font Qzx";
    model.Add(u"x", f);
    const auto result = convert(model, TTextDecomposition::LinesAndRuns, generation);
    const auto fonts = test::tagsOf<swf::TSWFDefineFont2>(result->tags);
    ASSERT_EQ(fonts.size(), 1u);
    // For an unknown font the 2003 generation writes the helper's default font name; the 2000
    // generation keeps the name as given.
    EXPECT_EQ(fonts[0].FontName, generation == TGeneration::PowerPoint2003 ? "Arial" : "No Such Font Qzx");
  }
  // Replacement is on here, yet this name is written as it stands.
  TTextFonts fonts({false, true});
  EXPECT_EQ(fonts.WrittenName(u"Times New Roman"), u"Times New Roman") << "a metric-compatible stand-in counts";
}

TEST(TextConversion, DamagedSizesArePinnedToTheLargestFontSize) {
  // Two sizes far too large and one negative.
  for (float size : {1e9f, 5000.0f, -3.0f}) {
    FakeTextModel model(kShapeLeft, kShapeTop);
    model.Add(u"x", font(size));
    const auto result = convert(model);
    const auto fonts = test::tagsOf<swf::TSWFDefineFont2>(result->tags);
    const auto edits = test::tagsOf<swf::TSWFDefineEditText>(result->tags);
    ASSERT_EQ(edits.size(), 1u) << size;
    // Large sizes are capped at 65535 twips, since even the largest font size, 4000 pixels × 20 =
    // 80000 twips, exceeds the field; the negative size gives 20 twips, 1 pixel.
    EXPECT_EQ(edits[0].FontHeight, size > 0 ? 65535 : 20) << size << ": 4000 pixels do not fit the field";
  }
}

TEST(TextConversion, EmbedFontsOptionIsOffUnlessStored) {
  // A file named by the process id, removed first so no stored value is read and removed again at
  // the end.
  const auto file = std::filesystem::temp_directory_path() / ("movelle-embed-" + std::to_string(::getpid()) + ".ini");
  std::filesystem::remove(file);
  platform::TOptionsStore store{file.string()};
  // Without a stored value EmbedFonts is off.
  EXPECT_FALSE(TextFontOptionsFrom(store, true).EmbedFonts);
  store.write("EmbedFonts", true, platform::OptionType::Boolean);
  EXPECT_TRUE(TextFontOptionsFrom(store, true).EmbedFonts);
  // ReplaceMissingFonts follows the second argument: false gives false.
  EXPECT_FALSE(TextFontOptionsFrom(store, false).ReplaceMissingFonts);
  std::filesystem::remove(file);
}

TEST(TextConversion, DecompositionChoice) {
  // Words and letters only when the first argument is true and the second at least 1.
  EXPECT_EQ(DecompositionFor2000(false, 1), TTextDecomposition::LinesAndRuns);
  EXPECT_EQ(DecompositionFor2000(true, 0), TTextDecomposition::LinesAndRuns);
  EXPECT_EQ(DecompositionFor2000(true, 1), TTextDecomposition::WordsAndLetters);
  EXPECT_EQ(DecompositionFor2000(true, 2), TTextDecomposition::WordsAndLetters);
  struct Case {
    const char* name;
    std::vector<TTextBuildInfo> effects;
    TTextDecomposition expected;
  };
  // Lines and runs only when there is no effect or every readable effect builds by first-level
  // paragraphs; a whole-object, word or letter build, or effects that are all unreadable, choose
  // words and letters.
  const std::vector<Case> cases = {
      {"no effect", {}, TTextDecomposition::LinesAndRuns},
      {"by first-level paragraphs", {{true, 1, 0}}, TTextDecomposition::LinesAndRuns},
      {"as one object", {{true, 0, 0}}, TTextDecomposition::WordsAndLetters},
      {"by word", {{true, 1, 1}}, TTextDecomposition::WordsAndLetters},
      {"one of two by letter", {{true, 1, 0}, {true, 1, 2}}, TTextDecomposition::WordsAndLetters},
      {"unreadable passed over", {{false, 0, 2}, {true, 1, 0}}, TTextDecomposition::LinesAndRuns},
      {"only unreadable", {{false, 1, 0}}, TTextDecomposition::WordsAndLetters},
  };
  for (const auto& c : cases) EXPECT_EQ(DecompositionFor2003(c.effects), c.expected) << c.name;
}

} // namespace
} // namespace movelle::engine

// The text model on the real presentations of the shared corpus: every file that loads builds
// the text frames of all its pages without a damaged-record problem, and a few files are checked
// for what their texts hold (master styles, margins, numbering, link ranges, fields).
#include "pptfile/group_shape.h"
#include "pptfile/hyperlink.h"
#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "pptfile/text_frame.h"
#include "pptfile/text_styles.h"
#include "corpus_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace movelle::pptfile {
namespace {

using test::kCorpus;

// Runs the text model over the real presentations of the shared corpus in two ways. A
// parameterized suite opens each corpus file, skips it when it does not load, and walks the shapes
// of every master, notes page and slide, recursing into groups through forEachFrame, to check that
// each frame's paragraphs, runs and link ranges agree with its text. The fact tests open one named
// file with open and reach a single shape's frame through frameOf. frameOf throws rather than
// returning null, so a missing shape fails the test with its id instead of crashing. Each fact
// test then compares master styles, margins, wrapping, numbering, links, fields, titles or
// placeholder text against values fixed for that file.
std::unique_ptr<TPresentation> open(const char* name) { return TPresentation::Create((kCorpus / name).string()); }

// Visits a shape's own frame before descending into a group's children, so a group's frame comes
// ahead of its members. A shape without a frame is passed over, but its children are still visited
// when it is a group. Recursion depth follows the nesting of groups.
void forEachFrame(const TShapes& shapes, const std::function<void(const TShape&, const TTextFrame&)>& visit) {
  for (const auto& shape : shapes.Items()) {
    if (shape->TextFrame) visit(*shape, *shape->TextFrame);
    if (const auto* group = dynamic_cast<const TGroupShape*>(shape.get())) forEachFrame(group->Children(), visit);
  }
}

// Looks a shape up by its drawing id on the given page. A page whose Shapes() is null and a shape
// without a text frame both throw, and gtest reports the exception as a failure that names the id.
const TTextFrame& frameOf(TSlide& page, uint32_t shapeId) {
  TShapes* shapes = page.Shapes();
  const TShape* shape = shapes ? shapes->FindById(shapeId) : nullptr;
  if (!shape || !shape->TextFrame) throw std::runtime_error("no text frame on shape " + std::to_string(shapeId));
  return *shape->TextFrame;
}

// The parameter is a corpus file name, joined to kCorpus before opening.
class CorpusText : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusText, EveryTextFrameBuildsWithoutProblems) {
  std::unique_ptr<TPresentation> p;
  // Only ReadError turns into a skip, because loading itself is checked elsewhere; any other
  // exception thrown while opening still fails the test.
  try {
    p = TPresentation::Create((kCorpus / GetParam()).string());
  } catch (const ReadError&) {
    GTEST_SKIP() << "does not load (checked by the corpus load test)";
  }
  // Runs and paragraphs must concatenate exactly to their parent's text, so no character is lost
  // or duplicated between the levels. Every frame also needs at least one paragraph, even an empty
  // one, and HasText must agree with the text being non-empty.
  const auto check = [](const TShape& shape, const TTextFrame& frame) {
    SCOPED_TRACE("shape " + std::to_string(shape.Id));
    EXPECT_EQ(frame.ReadProblem, "");
    // An ASSERT inside this lambda only leaves the lambda, so a frame with no paragraphs stops its
    // own checks while the walk goes on to the next shape.
    ASSERT_FALSE(frame.Paragraphs.empty());
    EXPECT_EQ(frame.HasText, !frame.Text.empty());
    std::u16string joined;
    for (const TParagraph& paragraph : frame.Paragraphs) {
      EXPECT_FALSE(paragraph.Portions.empty());
      joined += paragraph.Text;
      std::u16string runs;
      for (const TPortion& run : paragraph.Portions) runs += run.Text;
      EXPECT_EQ(runs, paragraph.Text) << "the runs cover their paragraph";
    }
    // Paragraph texts are joined with nothing between them, so any separator between two
    // paragraphs must belong to one of the paragraph texts for this to hold.
    EXPECT_EQ(joined, frame.Text) << "the paragraphs cover the text";
    // Only the order of each range is checked here; LinkRangesAndTargets shows that an end may lie
    // one past the text.
    for (const TTextLink& link : frame.Links) EXPECT_LE(link.Begin, link.End);
  };
  // The first Shapes() call absorbs a ReadError from a damaged drawing. The second call must then
  // return the kept shapes, or null, without throwing; otherwise the exception fails the test.
  const auto walk = [&](TSlide& page) {
    try {
      page.Shapes();
    } catch (const ReadError&) {
      // A damaged drawing keeps the shapes before the damage (checked by the shape tests).
    }
    if (TShapes* shapes = page.Shapes()) forEachFrame(*shapes, check);
  };
  // Masters are walked first, then notes pages, then slides. A master that reports its own text
  // styles must also hand out a non-null style set.
  for (const auto& master : p->Model().Masters()) {
    walk(*master);
    if (master->HasOwnTextStyles()) {
      EXPECT_NE(master->TextStyles(), nullptr);
    }
  }
  for (const auto& page : p->Model().NotesPages()) walk(*page);
  for (const auto& slide : p->Model().Slides()) walk(*slide);
}

// Creates one test instance per corpus file, each named by testNameOf from its file name.
INSTANTIATE_TEST_SUITE_P(Corpus, CorpusText, ::testing::ValuesIn(test::corpusFiles()),
                         [](const auto& info) { return test::testNameOf(info.param); });

// The first master's body style has five levels. Their font sizes step down 32, 28, 24, 20, 20,
// and their first-line indents step by 36 points from 0, each with its own left margin.
TEST(CorpusTextFacts, MasterBodyStyleLevelsAndIndents) {
  const auto p = open("slide_master.ppt");
  const TTextStyles* styles = p->Model().Masters().at(0)->TextStyles();
  ASSERT_NE(styles, nullptr);
  const TTextStyle* body = styles->StyleFor(text_type::kBody);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->TextType, 1);
  const struct {
    uint16_t fontSize;
    float firstIndent, leftMargin;
  } levels[] = {{32, 0, 27}, {28, 36, 58}, {24, 72, 90}, {20, 108, 126}, {20, 144, 162}};
  ASSERT_EQ(body->Levels.size(), std::size(levels));
  for (size_t i = 0; i < std::size(levels); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const TParagraph& paragraph = body->Levels[i].Paragraph;
    // Each entry's Level must equal its position in Levels.
    EXPECT_EQ(body->Levels[i].Level, i);
    EXPECT_TRUE(paragraph.HasBullet);
    EXPECT_EQ(paragraph.FirstPortion().LatinFont, u"Arial") << "later levels keep the first level's font";
    EXPECT_EQ(paragraph.FirstPortion().FontSize, levels[i].fontSize);
    // Each ruler level is compared as one TRulerLevel value, first indent and left margin
    // together.
    EXPECT_EQ(body->Ruler.Levels[i], (TRulerLevel{levels[i].firstIndent, levels[i].leftMargin}));
  }
  const TTextStyle* title = styles->StyleFor(text_type::kTitle);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Levels.at(0).Paragraph.FirstPortion().FontSize, 40);
  EXPECT_EQ(title->Levels.at(0).Paragraph.Alignment, 2);

  // The slide texts take their format from these styles.
  const TTextFrame& slideBody = frameOf(*p->Model().Slides().at(0), 7171);
  ASSERT_EQ(slideBody.Paragraphs.size(), 3u);
  EXPECT_EQ(slideBody.Paragraphs[1].IndentLevel, 1u);
  EXPECT_EQ(slideBody.Paragraphs[1].FirstPortion().FontSize, 28);
  EXPECT_EQ(slideBody.Paragraphs[2].FirstPortion().FontSize, 24);
  EXPECT_EQ(slideBody.Paragraphs[2].FirstPortion().LatinFont, u"Arial");
}

TEST(CorpusTextFacts, TextMargins) {
  const auto p = open("text-margins.ppt");
  constexpr float kDefaultSide = 7.2f, kDefaultEdge = 3.6f, kOneCentimetre = 28.3465f;
  const struct {
    uint32_t shapeId;
    float left, top, right, bottom;
  } shapes[] = {
      {2050, kDefaultSide, kOneCentimetre, kDefaultSide, kDefaultEdge},
      {2051, kDefaultSide, kDefaultEdge, kDefaultSide, kOneCentimetre},
      {2052, kOneCentimetre, kDefaultEdge, kDefaultSide, kDefaultEdge},
      {2053, kDefaultSide, kDefaultEdge, kOneCentimetre, kDefaultEdge},
  };
  for (const auto& expected : shapes) {
    SCOPED_TRACE(expected.shapeId);
    const TTextFrame& frame = frameOf(*p->Model().Slides().at(0), expected.shapeId);
    EXPECT_NEAR(frame.LeftMargin, expected.left, 1e-3);
    EXPECT_NEAR(frame.TopMargin, expected.top, 1e-3);
    EXPECT_NEAR(frame.RightMargin, expected.right, 1e-3);
    EXPECT_NEAR(frame.BottomMargin, expected.bottom, 1e-3);
  }
}

// 41246-2.ppt's drawing defaults say "no wrap"; LibreOffice and PowerPoint wrap its slide text all
// the same, so only a shape's own tables (or a placeholder's master) turn wrapping off.
TEST(CorpusTextFacts, WrappingComesFromTheShapesOwnTablesNotTheDrawingDefaults) {
  const auto p = open("41246-2.ppt");
  TSlide& slide10 = *p->Model().Slides().at(9);
  const struct {
    uint32_t shapeId;
    bool wraps;
  } cases[] = {
      {53250, true}, // title placeholder
      {53251, true}, // body placeholder
      {53252, true}, // text rectangle without a wrap of its own
  };
  // All three frames on the tenth slide must wrap, including the rectangle that has no wrap
  // setting of its own.
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.shapeId);
    EXPECT_EQ(frameOf(slide10, expected.shapeId).WordWrap, expected.wraps);
  }
  // A master shape whose own table says "no wrap" keeps it.
  bool found = false;
  // Shape 36873 is looked for in every master because the test does not fix which master holds it.
  // found keeps the check from passing with nothing checked when no master has that shape.
  for (const auto& master : p->Model().Masters()) {
    const TShapes* shapes = master->Shapes();
    const TShape* shape = shapes ? shapes->FindById(36873) : nullptr;
    if (!shape || !shape->TextFrame) continue;
    found = true;
    EXPECT_FALSE(shape->TextFrame->WordWrap);
  }
  EXPECT_TRUE(found);
}

// Each paragraph is compared as a (kind, scheme, start) tuple. The table expects scheme 0 and
// start 1 for every paragraph that is not numbered, including those with a character bullet.
TEST(CorpusTextFacts, AutomaticNumberingSchemesAndStarts) {
  const auto p = open("numbers.ppt");
  const struct {
    size_t slide;
    uint32_t shapeId;
    std::vector<std::tuple<TBulletKind, uint8_t, uint16_t>> paragraphs; // kind, scheme, start
  } texts[] = {
      {0,
       13314,
       {{TBulletKind::Numbered, 3, 4},
        {TBulletKind::None, 0, 1},
        {TBulletKind::Numbered, 9, 3},
        {TBulletKind::Character, 0, 1},
        {TBulletKind::None, 0, 1}}},
      {1,
       14338,
       {{TBulletKind::Numbered, 2, 9},
        {TBulletKind::None, 0, 1},
        {TBulletKind::Numbered, 1, 3},
        {TBulletKind::Character, 0, 1},
        {TBulletKind::None, 0, 1}}},
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text.shapeId);
    const TTextFrame& frame = frameOf(*p->Model().Slides().at(text.slide), text.shapeId);
    ASSERT_EQ(frame.Paragraphs.size(), text.paragraphs.size());
    for (size_t i = 0; i < frame.Paragraphs.size(); ++i) {
      const TParagraph& paragraph = frame.Paragraphs[i];
      // A paragraph with HasBullet false counts as None, whatever BulletKind it still stores.
      const auto kind = paragraph.HasBullet ? paragraph.BulletKind : TBulletKind::None;
      EXPECT_EQ(std::tuple(kind, paragraph.NumberScheme, paragraph.BulletStartNumber), text.paragraphs[i])
          << "paragraph " << i + 1;
    }
  }
}

// Link ranges are checked by their Begin and End indexes into the frame's text and by their target
// name. Take the first link: 25 to 56 spans 31 positions, while its address has 30 characters.
// That is why only target.size() characters from Begin are compared with the address.
TEST(CorpusTextFacts, LinkRangesAndTargets) {
  const auto p = open("WithLinks.ppt");
  const struct {
    size_t slide;
    uint32_t shapeId;
    std::vector<std::tuple<uint32_t, uint32_t, std::u16string>> links; // begin, end, target
  } texts[] = {
      {0, 3074, {{25, 56, u"http://jakarta.apache.org/poi/"}, {57, 78, u"http://slashdot.org/"}}},
      {1, 4098, {{21, 34, u"http://jakarta.apache.org/poi/hssf/"}}},
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text.shapeId);
    const TTextFrame& frame = frameOf(*p->Model().Slides().at(text.slide), text.shapeId);
    ASSERT_EQ(frame.Links.size(), text.links.size());
    for (size_t i = 0; i < frame.Links.size(); ++i) {
      const TTextLink& link = frame.Links[i];
      const auto& [begin, end, target] = text.links[i];
      EXPECT_EQ(link.Begin, begin);
      EXPECT_EQ(link.End, end);
      ASSERT_NE(link.Link, nullptr);
      EXPECT_EQ(link.Link->Name, target);
      ASSERT_LE(link.End, frame.Text.size() + 1) << "a range may take in the text's implicit end";
      // The first two links cover their own address as the text shows it.
      if (text.slide == 0) {
        EXPECT_EQ(frame.Text.substr(link.Begin, target.size()), target);
      }
    }
  }
}

// Each of the three master shapes holds exactly one field, of the expected kind, at position 0 of
// its text.
TEST(CorpusTextFacts, HeaderAndFooterFieldsOfTheMaster) {
  const auto p = open("headers_footers.ppt");
  TMaster& master = *p->Model().Masters().at(0);
  const struct {
    uint32_t shapeId;
    TTextFieldKind kind;
  } fields[] = {{1028, TTextFieldKind::GenericDate}, {1029, TTextFieldKind::Footer}, {1030, TTextFieldKind::SlideNumber}};
  for (const auto& expected : fields) {
    SCOPED_TRACE(expected.shapeId);
    const TTextFrame& frame = frameOf(master, expected.shapeId);
    ASSERT_EQ(frame.Fields.size(), 1u);
    EXPECT_EQ(frame.Fields[0].Kind, expected.kind);
    EXPECT_EQ(frame.Fields[0].Position, 0u);
    EXPECT_EQ(frame.Text, u"*") << "the field stands in for one character";
  }
}

// Slide titles are taken from title-type placeholders. On the third slide, shape 20484 is a centre
// title, and the title keeps the typographic apostrophe U+2019 as stored.
TEST(CorpusTextFacts, TitlesComeFromTitlePlaceholders) {
  const auto p = open("slide_master.ppt");
  EXPECT_EQ(frameOf(*p->Model().Slides().at(2), 20484).TextType, text_type::kCenterTitle);
  EXPECT_EQ(p->Model().Slides().at(2)->Title, u"I\u2019m a slide with a Title layout");
  EXPECT_EQ(p->Model().Slides().at(0)->Title, u"Slide Masters");
}

// Each case opens its own file. Only the start of the text is compared, because the text may run
// on past the quoted part.
TEST(CorpusTextFacts, PlaceholdersWithoutATextIdTakeTheirTextFromTheSlideList) {
  // These body placeholders have no lTxid; their client text box refers to the slide list's text.
  const struct {
    const char* file;
    size_t slide;
    uint32_t shapeId;
    std::u16string text;
  } texts[] = {
      {"56260.ppt", 1, 7169, u"Extensive documentation\rLack of a well planned communication strategy "},
      {"56260.ppt", 2, 8193, u"hard to search\rdifficult to add or edit content\r"},
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(std::string(text.file) + " shape " + std::to_string(text.shapeId));
    const auto p = open(text.file);
    const TTextFrame& frame = frameOf(*p->Model().Slides().at(text.slide), text.shapeId);
    EXPECT_EQ(frame.TextType, text_type::kBody);
    EXPECT_EQ(frame.Text.substr(0, text.text.size()), text.text);
  }
}

// Each case fixes the text type, the first paragraph's alignment and bullet, and its Latin font.
// The font check shows that the centre default replaces only alignment and bullet, not the run
// format inherited from the master.
TEST(CorpusTextFacts, CentreTypesAreCentredWithoutBulletsUnlessTheirOwnFormatSaysOtherwise) {
  const struct {
    const char* file;
    size_t slide;
    uint32_t shapeId;
    uint32_t textType;
    uint8_t alignment;
    bool bullet;
    std::u16string font;
  } texts[] = {
      // Only the master body's format (left, bulleted) is there: the centre default wins.
      {"basic_test_ppt_file.ppt", 0, 2051, text_type::kCenterBody, 2, false, u"Arial"},
      {"basic_test_ppt_file.ppt", 0, 2050, text_type::kCenterTitle, 2, false, u"Arial"},
      {"basic_test_ppt_file.ppt", 1, 5123, text_type::kBody, 1, true, u"Arial"},
      // A title master gives the centre types their own format.
      {"slide_master.ppt", 2, 20485, text_type::kCenterBody, 2, false, u"Courier New"},
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(std::string(text.file) + " shape " + std::to_string(text.shapeId));
    const auto p = open(text.file);
    const TTextFrame& frame = frameOf(*p->Model().Slides().at(text.slide), text.shapeId);
    EXPECT_EQ(frame.TextType, text.textType);
    ASSERT_FALSE(frame.Paragraphs.empty());
    EXPECT_EQ(frame.Paragraphs[0].Alignment, text.alignment);
    EXPECT_EQ(frame.Paragraphs[0].HasBullet, text.bullet);
    EXPECT_EQ(frame.Paragraphs[0].FirstPortion().LatinFont, text.font) << "the inherited run format stays";
  }
}

} // namespace
} // namespace movelle::pptfile

// Text frames of a built presentation: placeholder text taken from the slide's text group by
// its OutlineTextRefAtom index, a text box's own text, the slide title, and the simple drawing
// of a frame's text (alignment, bullet, margins, mask colour, measuring).
#include "pptfile/presentation.h"
#include "pptfile/record_types.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "pptfile/text_format_codec.h"
#include "pptfile/picture_source.h"
#include "pptfile/text_frame.h"
#include "pptfile/text_layout_source.h"
#include "pptfile/text_record_types.h"
#include "swf/metafile/metafile_recording_canvas.h"
#include "document_builder.h"
#include "officeart_builder.h"

#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using namespace test;

// Builds a one-slide presentation in memory from records and checks its text frames and how they
// are drawn. slideWith writes a document whose slide list carries a text group, and a slide whose
// drawing holds the shapes. The BuiltText fixture fills the group with a title text and a
// two-paragraph body text. It adds two placeholders that point into the group by index, a text box
// with its own text, and a non-placeholder that also holds an index. The drawing tests call Draw
// either with the frame's own simple layout, measured at 10 units per character by
// TextRecordingCanvas, or with a fixed TLaidOutText handed in through FixedLayouts, and compare
// the recorded origins, fonts and colours. Several tests change paragraphs in place, which is
// possible because the fixture rebuilds the presentation for every test.
constexpr uint8_t kTitlePlaceholder = 13;
constexpr uint8_t kBodyPlaceholder = 14;

// Every shape gets the same anchor and option record. The placeholder client data is added only
// when a type is given, which is what separates shape 2003 (an index but no placeholder, so no
// text) from 2000.
Bytes textShape(uint32_t id, std::optional<uint8_t> placeholderType, const Bytes& textboxRecords) {
  Bytes clientData = placeholderType ? placeholderData(*placeholderType) : Bytes();
  return shapeContainer({fsp(1, id, 0xA00), fopt({{128, 1}}), clientAnchor(0, 0, 1600, 800), clientData,
                         container(rt::kOfficeArtClientTextbox, {textboxRecords})});
}

Bytes outlineRef(uint32_t index) { return atom(rt::kOutlineTextRefAtom, u32s({index})); }
Bytes header(uint32_t textType) { return atom(rt::kTextHeaderAtom, u32s({textType})); }
Bytes chars(const std::u16string& text) { return atom(rt::kTextCharsAtom, utf16(text)); }

// One slide whose slide list entry holds TextGroup and whose drawing holds Shapes.
std::unique_ptr<TPresentation> slideWith(const Bytes& textGroup, const Bytes& shapes) {
  DocumentStream stream;
  const Bytes slideList = concat({slidePersist(2, 256), textGroup});
  // offsets records the document first and the slide second. The persist directory written after
  // them takes those offsets, the user edit takes the directory's offset, and the current user
  // record takes the edit's offset.
  std::vector<uint32_t> offsets{stream.add(container(
      rt::kDocument,
      {documentAtom(), record(0xF, 0, rt::kSlideListWithText, slideList), atom(rt::kEndDocumentAtom, {})}))};
  offsets.push_back(stream.add(container(rt::kSlide, {drawing(shapes)})));
  const uint32_t directory = stream.add(persistDirectory(1, offsets));
  const uint32_t edit = stream.add(userEdit(0, directory, 1, 3));
  return load(stream.bytes, currentUser(edit));
}

// A paragraph run per text piece (count, level 0, no exception) and no character runs.
Bytes paragraphRuns(std::initializer_list<uint32_t> counts) {
  Bytes out;
  for (uint32_t count : counts) {
    appendU32(out, count);
    appendU16(out, 0);
    // An empty exception writes only its two zero mask words, as in the codec test's first case.
    WriteParagraphException({}, out);
  }
  return atom(rt::kStyleTextPropAtom, out);
}

class BuiltText : public ::testing::Test {
protected:
  void SetUp() override {
    // The title text is the group's entry 0 and the body text entry 1. The paragraph counts 6 and
    // 7 add up to 13, one more than the 12 characters of the body text.
    const Bytes group = concat({header(0), chars(u"Group title"), header(1), chars(u"First\rSecond"),
                                paragraphRuns({6, 7})});
    const Bytes shapes = concat({textShape(2000, kTitlePlaceholder, outlineRef(0)),
                                 textShape(2001, kBodyPlaceholder, outlineRef(1)),
                                 textShape(2002, std::nullopt, concat({header(4), chars(u"Own text")})),
                                 textShape(2003, std::nullopt, outlineRef(0))});
    presentation = slideWith(group, shapes);
    slide = presentation->Model().Slides().at(0).get();
    // An ASSERT in SetUp stops the test before its body runs when the slide has no drawing.
    ASSERT_NE(slide->Shapes(), nullptr);
  }
  // Throws instead of returning a dangling reference when the id has no frame.
  TTextFrame& frame(uint32_t id) {
    TShape* shape = slide->Shapes()->FindById(id);
    if (!shape || !shape->TextFrame) throw std::runtime_error("no text frame");
    return *shape->TextFrame;
  }
  std::unique_ptr<TPresentation> presentation;
  TSlide* slide = nullptr;
};

TEST_F(BuiltText, PlaceholdersTakeTheirTextFromTheSlideListByIndex) {
  const struct {
    uint32_t shapeId;
    uint32_t textType;
    std::u16string text;
    size_t paragraphs;
  } expected[] = {
      {2000, text_type::kTitle, u"Group title", 1},
      {2001, text_type::kBody, u"First\rSecond", 2}, // the second text of the group, not the first
      {2002, text_type::kOther, u"Own text", 1},
      {2003, text_type::kNone, u"", 1}, // only placeholders refer to the text group
  };
  // Shape 2003 refers to entry 0 but is no placeholder, so it gets an empty text that still has
  // one paragraph.
  for (const auto& e : expected) {
    SCOPED_TRACE(e.shapeId);
    const TTextFrame& f = frame(e.shapeId);
    EXPECT_EQ(f.TextType, e.textType);
    EXPECT_EQ(f.Text, e.text);
    EXPECT_EQ(f.HasText, !e.text.empty());
    EXPECT_EQ(f.Paragraphs.size(), e.paragraphs);
    EXPECT_EQ(f.ReadProblem, "");
  }
  EXPECT_EQ(frame(2001).Paragraphs[1].Text, u"Second");
  EXPECT_EQ(slide->Title, u"Group title") << "the body placeholder does not become the title";
}

// Records every text drawn; each character is 10 units wide.
class TextRecordingCanvas : public swf::NullCanvas {
public:
  struct Text {
    swf::PointD origin;
    std::u16string text;
    swf::Font font;
    swf::Rgba colour;
  };
  std::vector<Text> texts;

  // Only the colour is kept from the style.
  void drawText(swf::PointD origin, const std::u16string& text, const swf::Font& font,
                const swf::TextStyle& style) override {
    texts.push_back({origin, text, font, style.colour});
  }
  // The fixed width makes every expected x a plain multiple of 10; the font is ignored.
  double measureText(const std::u16string& text, const swf::Font&) override { return 10.0 * double(text.size()); }
};

TEST_F(BuiltText, DrawingPlacesTheTextByAlignmentInsideTheMargins) {
  TTextFrame& f = frame(2002); // "Own text": 80 units wide; margins round to 7 and 4
  // The rectangle is 200 wide and both side margins are 7, which leaves 186 units for the 80-unit
  // text. Centred, the text starts at 7 + 53 = 60; right-aligned, at 200 - 7 - 80 = 113. The y
  // origin 4 is the top margin.
  const struct {
    std::string name;
    uint8_t alignment;
    bool bullet;
    double x;
  } cases[] = {
      {"left", 1, false, 7},         {"centre", 2, false, 7 + (186 - 80) / 2.0},
      {"right", 3, false, 200 - 7 - 80}, {"justified is drawn left", 4, false, 7},
      {"a bullet moves the text right", 1, true, 20 + 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same frame is changed in every case. BulletKind and BulletChar are set even when
    // HasBullet is false, so only the flag decides whether the '*' is drawn before the text.
    f.Paragraphs.at(0).Alignment = c.alignment;
    f.Paragraphs.at(0).HasBullet = c.bullet;
    f.Paragraphs.at(0).BulletKind = TBulletKind::Character;
    f.Paragraphs.at(0).BulletChar = u'*';
    TextRecordingCanvas canvas;
    swf::RectD rect{0, 0, 200, 100};
    f.Draw(canvas, rect, 0);
    ASSERT_EQ(canvas.texts.size(), c.bullet ? 2u : 1u);
    // back() is the text itself whether or not a bullet was drawn first.
    const auto& text = canvas.texts.back();
    EXPECT_EQ(text.text, u"Own text");
    EXPECT_DOUBLE_EQ(text.origin.x, c.x);
    EXPECT_DOUBLE_EQ(text.origin.y, 4);
    EXPECT_EQ(text.font.height, -18);
    if (c.bullet) {
      EXPECT_EQ(canvas.texts.front().text, u"*");
    }
  }
}

TEST_F(BuiltText, MaskDrawingIsWhiteAndMeasuringDrawsNothing) {
  const TTextFrame& f = frame(2002);
  TextRecordingCanvas canvas;
  swf::RectD rect{0, 0, 200, 100};
  f.Draw(canvas, rect, text_draw::kMaskMode);
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].colour, swf::makeRgba(255, 255, 255));

  // The measuring pass writes its result back into small, which is why the rectangle is not const.
  TextRecordingCanvas measuring;
  swf::RectD small{0, 0, 20, 10};
  f.Draw(measuring, small, text_draw::kMeasureOnly);
  EXPECT_TRUE(measuring.texts.empty());
  // The text wraps to the narrow width: two lines of 18 * 1.2, the wider "text" (40) reaching
  // past the rectangle from the left margin.
  EXPECT_EQ(small.right, 7 + 40);
  EXPECT_DOUBLE_EQ(small.bottom, 4 + 2 * 18 * 1.2);
}

// Hands in a fixed layout for every frame (no pictures).
class FixedLayouts : public TPictureSource, public TTextLayoutSource {
public:
  // Every Layout call returns the one shared layout, whichever frame asks for it. Decode always
  // returns null.
  explicit FixedLayouts(TLaidOutText text) : text_(std::make_shared<TLaidOutText>(std::move(text))) {}
  std::shared_ptr<const swf::Image> Decode(const TPictureAtom&) const override { return nullptr; }
  const TTextLayoutSource* TextLayouts() const override { return this; }
  std::shared_ptr<const TLaidOutText> Layout(const TTextFrame&) const override { return text_; }

private:
  std::shared_ptr<const TLaidOutText> text_;
};

// "Own text" as two runs: "Own " red at 20 pt, "text" a blue superscript.
void twoRuns(TTextFrame& f) {
  TParagraph& paragraph = f.Paragraphs.at(0);
  TPortion own;
  own.Text = u"Own ";
  own.FontSize = 20;
  // 0x0000FF is expected to draw as red and 0xFF0000 as blue, so these colours keep red in the low
  // byte.
  own.Color = 0x0000FF;
  own.LatinFont = u"Times New Roman";
  TPortion text = own;
  text.Start = 5;
  text.Text = u"text";
  text.Color = 0xFF0000;
  text.Bold = true;
  // The 0.3 offset makes the run a superscript, drawn 0.3 * 20 = 6 units higher and at 0.68 of its
  // size.
  text.Offset = 0.3f;
  paragraph.Portions = {own, text};
}

// One line of "Own text": characters 10 wide from x 5, baseline at 30, a piece per run.
TLaidOutText oneLine(bool bullet) {
  TLaidOutLine line;
  line.Length = 8;
  line.Left = 5;
  line.Top = 10;
  line.Width = 80;
  line.Height = 24;
  line.Baseline = 30;
  // Nine edges give the x positions 5, 15, … 85 of the eight characters' boundaries.
  for (int i = 0; i <= 8; ++i) line.Edges.push_back(5 + 10 * i);
  // Two pieces of four characters each span x 5 to 45 and 45 to 85; only the first names a
  // measured face.
  line.Pieces = {{0, 4, 5, 45, "Liberation Serif"}, {4, 4, 45, 85, ""}};
  line.HasBullet = bullet;
  return {{line}};
}

TEST_F(BuiltText, LaidOutTextIsDrawnRunByRunAtTheLaidOutPlaces) {
  TTextFrame& f = frame(2002);
  twoRuns(f);
  const swf::RectD box{100, 50, 300, 150};
  const struct {
    std::string name;
    uint32_t flags;
    swf::Rgba first, second;
  } cases[] = {
      {"each run in its colour", 0, swf::makeRgba(255, 0, 0), swf::makeRgba(0, 0, 255)},
      {"mask mode all white", text_draw::kMaskMode, swf::makeRgba(255, 255, 255), swf::makeRgba(255, 255, 255)},
      {"a shadow pass all in its colour", text_draw::kShadowPass, swf::makeRgba(1, 2, 3), swf::makeRgba(1, 2, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FixedLayouts layouts(oneLine(false));
    TextRecordingCanvas canvas;
    // Origins are taken from box, not rect: x 100 + 5 = 105 and 100 + 45 = 145, with the baseline
    // at 50 + 30 = 80.
    swf::RectD rect{110, 60, 290, 140}; // the text rectangle: placement follows the box
    // Colour (1, 2, 3) is passed to every case but is expected only in the shadow pass.
    f.Draw(canvas, rect, c.flags, swf::makeRgba(1, 2, 3), &layouts, &box);
    ASSERT_EQ(canvas.texts.size(), 2u);
    const auto& own = canvas.texts[0];
    EXPECT_EQ(own.text, u"Own ");
    EXPECT_EQ(own.origin, (swf::PointD{105, 80}));
    EXPECT_EQ(own.font.faceName, "Liberation Serif") << "the face the layout measured";
    EXPECT_EQ(own.font.height, -20);
    EXPECT_EQ(own.font.weight, 400);
    EXPECT_EQ(own.colour, c.first);
    const auto& text = canvas.texts[1];
    EXPECT_EQ(text.text, u"text");
    EXPECT_DOUBLE_EQ(text.origin.x, 145);
    EXPECT_NEAR(text.origin.y, 80 - 0.3 * 20, 1e-5) << "a superscript is raised";
    EXPECT_NEAR(text.font.height, -20 * 0.68, 1e-6) << "and smaller";
    EXPECT_EQ(text.font.faceName, "Times New Roman") << "the run's own font without a measured face";
    EXPECT_EQ(text.font.weight, 700);
    EXPECT_EQ(text.colour, c.second);
  }
}

TEST_F(BuiltText, LaidOutBulletsAreNumberedInTheirScheme) {
  TTextFrame& f = frame(2002);
  twoRuns(f);
  TParagraph& paragraph = f.Paragraphs.at(0);
  paragraph.HasBullet = true;
  const swf::RectD box{100, 50, 300, 150};
  const struct {
    std::string name;
    TBulletKind kind;
    uint8_t scheme;
    std::u16string bullet;
  } cases[] = {
      {"numbered in arabic", TBulletKind::Numbered, 3, u"4."},
      {"numbered in roman", TBulletKind::Numbered, 14, u"(IV)"},
      {"a character", TBulletKind::Character, 0, u"*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    paragraph.BulletKind = c.kind;
    paragraph.NumberScheme = c.scheme;
    paragraph.BulletStartNumber = 4;
    paragraph.BulletChar = u'*';
    paragraph.BulletHasColor = true;
    paragraph.BulletColor = 0x00FF00;
    paragraph.BulletSize = 50;
    TLaidOutText text = oneLine(true);
    text.Lines[0].BulletLeft = -3;
    const FixedLayouts layouts(text);
    TextRecordingCanvas canvas;
    swf::RectD rect = box;
    f.Draw(canvas, rect, 0, 0, &layouts, &box);
    // The bullet is drawn first, then the two runs.
    ASSERT_EQ(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[0].text, c.bullet);
    // x is box left 100 plus BulletLeft -3 = 97. The height -10 is 50 % of the 20-point run, and
    // the bullet is green from BulletColor.
    EXPECT_EQ(canvas.texts[0].origin, (swf::PointD{97, 80})) << "at the laid-out place on the baseline";
    EXPECT_EQ(canvas.texts[0].font.height, -10);
    EXPECT_EQ(canvas.texts[0].colour, swf::makeRgba(0, 255, 0));
  }
}

TEST_F(BuiltText, MeasuringLaidOutTextGrowsToItsLines) {
  const TTextFrame& f = frame(2002);
  TLaidOutText text = oneLine(false);
  text.Lines[0].Width = 400; // wider than the box
  const FixedLayouts layouts(text);
  TextRecordingCanvas canvas;
  const swf::RectD box{100, 50, 300, 150};
  swf::RectD rect = box;
  f.Draw(canvas, rect, text_draw::kMeasureOnly, 0, &layouts, &box);
  EXPECT_TRUE(canvas.texts.empty());
  // The right edge grows to 100 + 5 + 400 = 505. The bottom stays 150 because the single line ends
  // at 50 + 10 + 24 = 84, inside the box.
  EXPECT_EQ(rect, (swf::RectD{100, 50, 505, 150}));
}

TEST_F(BuiltText, ALayoutOfAnotherTextIsNotDrawnOutOfBounds) {
  const TTextFrame& f = frame(2002); // 8 characters
  TLaidOutText text = oneLine(false);
  // A line starting at 5 with length 8 reaches character 13 of an 8-character text.
  text.Lines[0].Start = 5; // reaches past the text's end
  TLaidOutText badEdges = oneLine(false);
  // Three edges are fewer than the line's eight characters need.
  badEdges.Lines[0].Edges.resize(3);
  for (const TLaidOutText& layout : {text, badEdges}) {
    const FixedLayouts layouts(layout);
    TextRecordingCanvas canvas;
    swf::RectD rect{0, 0, 200, 100};
    // These calls pass no box, unlike the other layout tests, and neither layout may draw
    // anything.
    f.Draw(canvas, rect, 0, 0, &layouts);
    EXPECT_TRUE(canvas.texts.empty());
  }
}

} // namespace
} // namespace movelle::pptfile


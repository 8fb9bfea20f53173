// Items of a slide movie beyond the slide's own shapes and pictures as PowerPoint stores them:
// the header and footer items pasted from the master (date, footer, slide number, with the
// slide's own texts), and stored JPEG pictures carried into the movie as they are.
#include "engine_test_support.h"
#include "text_test_support.h"

#include "engine/make_swf.h"
#include "engine/picture_export.h"
#include "engine/stored_jpeg.h"
#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "automation/automation_field_text.h"
#include "automation/automation_slide.h"
#include "pptfile/blip.h"
#include "pptfile/master.h"
#include "pptfile/picture_atom.h"
#include "pptfile/picture_draw.h"
#include "pptfile/picture_format.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "text/utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace movelle::engine::test {
namespace {

namespace automation = platform::automation;

// The slide movies of a presentation converted in advanced mode into `out`.
std::filesystem::path convertAdvanced(const std::string& name, const ScratchFolder& out) {
  auto converter = makeConverter(true);
  EXPECT_TRUE(converter->SetOutputFolder(out.path() / "data"));
  EXPECT_EQ(converter->Convert(std::string(kCorpus) + name), 0) << converter->LastError();
  return out.path() / "data";
}

// One slide's movie built alone (advanced mode) into `out`, after `change` edited the file
// reader's model of the presentation; its path.
std::filesystem::path buildSlideMovie(const std::string& name, int slide, const ScratchFolder& out,
                                      const std::function<void(pptfile::TPresentation&)>& change = {}) {
  SlideBuilderBench bench(std::string(kCorpus) + name, slide, out, change);
  bench.Builder().Convert();
  const auto movie = out.path() / ("Slide" + std::to_string(slide) + ".swf");
  bench.Builder().Finish(movie);
  return movie;
}

std::vector<std::string> editTexts(const std::filesystem::path& movie) {
  std::vector<std::string> texts;
  for (const auto& text : tagsOf<swf::TSWFDefineEditText>(fileTags(movie)))
    if (text.InitialText) texts.push_back(*text.InitialText);
  return texts;
}

std::string todayAsSlideDate(const std::string& name, int slide) {
  auto application = automation::CreateFileApplication();
  auto& presentation = application->Presentations().Open(std::string(kCorpus) + name);
  return text::utf16ToUtf8(presentation.Slide(slide).HeadersFooters().DateAndTime.Text);
}

TEST(HeaderFooterItems, TheMastersDateFooterAndNumberShowTheSlidesOwnTexts) {
  constexpr const char* kToday = "<today>";
  struct Case {
    const char* file;
    int slide;
    std::vector<std::string> texts; // every text of the slide movie, the pasted items last
  };
  const Case cases[] = {
      // Document-wide date (today, format 1), footer and number.
      {"headers_footers.ppt", 1, {kToday, "Global Slide Footer", "1"}},
      // The slide's own fixed date and footer.
      {"headers_footers.ppt", 2, {"custom date format", "per-slide footer", "2"}},
      // A shown date whose fixed text is empty is deleted again; no slide number is shown.
      {"bug58144-headers-footers-2003.ppt", 1, {"Test", "Confidential"}},
      // Settings that show nothing: only the slide's own footer text box.
      {"bug58159_headers-and-footers.ppt", 1, {"Test file", "Has some text in the headers and footers", "Slide footer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " slide " + std::to_string(c.slide));
    ScratchFolder out("header-footer");
    const auto data = convertAdvanced(c.file, out);
    std::vector<std::string> expected = c.texts;
    for (std::string& text : expected)
      if (text == kToday) text = todayAsSlideDate(c.file, c.slide);
    EXPECT_EQ(editTexts(data / ("Slide" + std::to_string(c.slide) + ".swf")), expected);
  }
}

// A frame "Page *" whose "*" is a field, in two runs, the last covering the text's end.
pptfile::TTextFrame pageNumberFrame(pptfile::TShape& shape, pptfile::TTextFieldKind kind) {
  pptfile::TTextFrame frame(shape);
  frame.Text = u"Page *";
  frame.HasText = true;
  pptfile::TParagraph paragraph;
  paragraph.Text = frame.Text;
  paragraph.CharCount = 7;
  pptfile::TPortion words, field;
  words.Text = u"Page ";
  words.CharCount = 5;
  field.Start = 6;
  field.Text = u"*";
  field.CharCount = 2;
  field.Bold = true;
  paragraph.Portions = {words, field};
  frame.Paragraphs = {paragraph};
  frame.Fields = {{.Kind = kind, .Position = 5}};
  frame.Links = {{.Begin = 5, .End = 6}};
  return frame;
}

TEST(HeaderFooterItems, FieldsReadTheirValuesAndTheRunsMoveAlong) {
  struct Case {
    pptfile::TTextFieldKind kind;
    std::u16string text, fieldRun;
  };
  const automation::FieldValues values{u"12", u"1/2/03", u"Head", u""};
  const Case cases[] = {
      {pptfile::TTextFieldKind::SlideNumber, u"Page 12", u"12"},
      {pptfile::TTextFieldKind::DateTime, u"Page 1/2/03", u"1/2/03"},
      {pptfile::TTextFieldKind::GenericDate, u"Page 1/2/03", u"1/2/03"},
      {pptfile::TTextFieldKind::Header, u"Page Head", u"Head"},
      {pptfile::TTextFieldKind::Footer, u"Page ", u""}, // an empty value takes the field away
  };
  // The frame only needs a shape to belong to: any shape of a real presentation.
  auto file = pptfile::TPresentation::Create(std::string(kCorpus) + "headers_footers.ppt", {.ReadTimings = false});
  pptfile::TMaster* master = file->Model().Slides().at(0)->Master();
  ASSERT_TRUE(master && master->Shapes() && !master->Shapes()->Items().empty());
  pptfile::TShape& owner = *master->Shapes()->Items().front();
  for (const Case& c : cases) {
    SCOPED_TRACE(text::utf16ToUtf8(c.text));
    const pptfile::TTextFrame filled = automation::FillFields(pageNumberFrame(owner, c.kind), values);
    EXPECT_EQ(filled.Text, c.text);
    ASSERT_EQ(filled.Paragraphs.size(), 1u);
    const pptfile::TParagraph& paragraph = filled.Paragraphs[0];
    EXPECT_EQ(paragraph.Text, c.text);
    EXPECT_EQ(paragraph.CharCount, c.text.size() + 1);
    ASSERT_EQ(paragraph.Portions.size(), 2u);
    EXPECT_EQ(paragraph.Portions[0].Text, u"Page ");
    EXPECT_EQ(paragraph.Portions[1].Start, 6u);
    EXPECT_EQ(paragraph.Portions[1].Text, c.fieldRun);
    EXPECT_EQ(paragraph.Portions[1].CharCount, c.fieldRun.size() + 1);
    EXPECT_TRUE(paragraph.Portions[1].Bold) << "the field's run keeps its format";
    EXPECT_TRUE(filled.Fields.empty());
    ASSERT_EQ(filled.Links.size(), 1u);
    EXPECT_EQ(filled.Links[0].End - filled.Links[0].Begin, c.fieldRun.size());
  }
}

TEST(StoredJpeg, OnlyAPictureThatNothingChangesIsCarriedAsItIs) {
  struct Case {
    const char* what;
    TPictureLook look;
    bool asItIs;
  };
  const TPictureLook plain{.PictureType = pptfile::kPictureJpeg};
  auto with = [&](auto change) {
    TPictureLook look = plain;
    change(look);
    return look;
  };
  const Case cases[] = {
      {"plain JPEG", plain, true},
      {"PNG", with([](TPictureLook& l) { l.PictureType = pptfile::kPicturePng; }), false},
      {"bitmap", with([](TPictureLook& l) { l.PictureType = pptfile::kPictureBitmap; }), false},
      {"cropped", with([](TPictureLook& l) { l.Cropped = true; }), false},
      {"recoloured", with([](TPictureLook& l) { l.Recoloured = true; }), false},
      {"transparent colour", with([](TPictureLook& l) { l.TransparentColour = true; }), false},
      {"half transparent", with([](TPictureLook& l) { l.FillTransparency = 0.5; }), false},
      {"rotated", with([](TPictureLook& l) { l.Rotation = 90; }), false},
      {"flipped", with([](TPictureLook& l) { l.Flipped = true; }), false},
      {"outlined", with([](TPictureLook& l) { l.Outlined = true; }), false},
      {"shadowed", with([](TPictureLook& l) { l.Shadowed = true; }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowsStoredJpegAsItIs(c.look), c.asItIs) << c.what;
}

TEST(StoredJpeg, SlideMoviesCarryUnchangedJpegsByteForByte) {
  using Change = std::function<void(pptfile::TShape&)>;
  struct Case {
    const char* what;
    int shape; // of slide 1 of 42520.ppt, from 1; a JPEG picture
    Change change;
    bool asItIs;
  };
  const Case cases[] = {
      {"as stored", 1, {}, true},
      {"as stored", 2, {}, true},
      {"as stored", 3, {}, true},
      // A changed picture is drawn: the movie shows what the change makes of it.
      {"cropped", 1, [](pptfile::TShape& s) { s.PictureFormat->CropLeft = 0.25f; }, false},
      {"greyscale", 2, [](pptfile::TShape& s) { s.PictureFormat->ColorMode = pptfile::TPictureFormat::Greyscale; }, false},
      {"transparent colour", 3, [](pptfile::TShape& s) { s.PictureFormat->HasTransparentColor = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", shape " + std::to_string(c.shape));
    auto shapeOf = [&](const pptfile::TPresentation& file) -> pptfile::TShape& {
      return *file.Model().Slides().at(0)->Shapes()->Items().at(size_t(c.shape) - 1);
    };
    ScratchFolder out("stored-jpeg");
    const auto movie = buildSlideMovie("42520.ppt", 1, out, [&](pptfile::TPresentation& file) {
      if (c.change) c.change(shapeOf(file));
    });
    std::vector<std::vector<uint8_t>> jpegs;
    for (const auto& tag : tagsOf<swf::TSWFDefineBitsJPEG2>(fileTags(movie))) jpegs.push_back(tag.JPEGData);

    auto file = pptfile::TPresentation::Create(std::string(kCorpus) + "42520.ppt", {.ReadTimings = false});
    const pptfile::TShape& shape = shapeOf(*file);
    ASSERT_TRUE(shape.PictureFormat);
    const pptfile::TPictureAtom* stored = pptfile::PictureOf(*shape.PictureFormat, file->PictureStore());
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->PictureType(), pptfile::kPictureJpeg);
    const bool carried = std::find(jpegs.begin(), jpegs.end(), stored->Data()) != jpegs.end();
    EXPECT_EQ(carried, c.asItIs);
  }
}

// Slide 1 of 54541_cropped_bitmap.ppt: shape 9 is a group turned by 12.6 degrees holding two
// groups turned by 313.2 and 33 degrees. The slide as the file reader draws it (movelle render)
// shows the group's ink within x 479 to 706 and y 190 to 440.
TEST(TurnedGroup, KeepsTheTurnsOfItsInnerGroups) {
  ScratchFolder out("turned-group");
  SlideBuilderBench bench(std::string(kCorpus) + "54541_cropped_bitmap.ppt", 1, out);
  swf::TFlashMovie movie(0, 0, 720, 540, 12, true);
  automation::Shape& group = bench.Slide().Shapes().Item(9);
  ASSERT_EQ(group.Type(), automation::shape_type::kGroup);
  ASSERT_NE(group.Rotation(), 0);
  const auto record = bench.Builder().ConvertShape(group, 10, &movie, bench.Page());
  ASSERT_NE(record->Visual, nullptr);
  // Drawn as it stands (its inner groups turned within it) and placed unturned.
  EXPECT_EQ(record->Rotation, 0);
  EXPECT_LE(record->X, 479);
  EXPECT_LE(record->Y, 190);
  EXPECT_GE(record->X + record->Width, 706);
  EXPECT_GE(record->Y + record->Height, 440);
  // The picture is the turned drawing's extent, not a box around an unturned picture turned again.
  EXPECT_LE(record->Width, 300);
  EXPECT_LE(record->Height, 300);
}

} // namespace
} // namespace movelle::engine::test

// The automation interface on real presentations: slide layouts and placeholder types, headers
// and footers, shape types, auto shape types, rotation and flips, text and the hyperlinks of
// text runs, frozen in tables of expected values.
#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"

#include <gtest/gtest.h>

namespace movelle::platform::automation {
namespace {

// Relative to the directory the test binary runs from.
const std::string kCorpus = "../shared/corpus/ppt/";

// Returns the reference that the application's collection hands out, so it is only usable while
// the application lives.
Presentation& open(Application& application, const std::string& name) {
  return application.Presentations().Open(kCorpus + name);
}

// The shape of that id on the slide or in one of its groups; fails the test when absent.
Shape* findShape(Shapes& shapes, int id) {
  // Items count from 1 to Count, and a group is searched depth-first as soon as it is met, so the
  // first match in slide order wins; a null result means the id is on neither the slide nor any
  // nested group, and callers turn that into a failure with ASSERT_NE.
  for (int n = 1; n <= shapes.Count(); ++n) {
    Shape& shape = shapes.Item(n);
    if (shape.Id() == id) return &shape;
    if (shape.Type() == shape_type::kGroup)
      if (Shape* found = findShape(shape.GroupItems(), id)) return found;
  }
  return nullptr;
}

TEST(AutomationCorpus, LayoutsPlaceholdersAndTextOfTheBasicFile) {
  struct Case {
    int slide;
    int layout;
    std::vector<int> placeholderTypes;
    std::vector<std::u16string> texts;
  };
  // Expected texts join paragraphs with '\r'; placeholderTypes and texts follow the Shapes item
  // order.
  const Case cases[] = {
      {1, slide_layout::kTitle, {placeholder_type::kCenterTitle, placeholder_type::kSubtitle},
       {u"This is a test title", u"This is a test subtitle\rThis is on page 1"}},
      {2, slide_layout::kText, {placeholder_type::kTitle, placeholder_type::kBody},
       {u"This is the title on page 2", u"This is page two\rIt has several blocks of text\rNone of them have formatting"}},
  };
  auto application = CreateFileApplication();
  Presentation& presentation = open(*application, "basic_test_ppt_file.ppt");
  // ASSERT stops here because the cases index slides 1 and 2 and would throw on a shorter file.
  ASSERT_EQ(presentation.SlideCount(), 2);
  // Page sizes are in points: 720 x 540.
  EXPECT_EQ(presentation.PageSetup().SlideWidth, 720);
  EXPECT_EQ(presentation.PageSetup().SlideHeight, 540);
  for (const Case& c : cases) {
    SCOPED_TRACE("slide " + std::to_string(c.slide));
    Slide& slide = presentation.Slide(c.slide);
    EXPECT_EQ(slide.Layout(), c.layout);
    Shapes& shapes = slide.Shapes();
    // ASSERT because the loop indexes both expected vectors by n - 1 and would read past them if
    // the counts differ.
    ASSERT_EQ(shapes.Count(), static_cast<int>(c.placeholderTypes.size()));
    for (int n = 1; n <= shapes.Count(); ++n) {
      Shape& shape = shapes.Item(n);
      EXPECT_EQ(shape.Type(), shape_type::kPlaceholder);
      EXPECT_EQ(shape.PlaceholderType(), c.placeholderTypes[static_cast<size_t>(n - 1)]);
      ASSERT_TRUE(shape.HasTextFrame());
      EXPECT_EQ(shape.TextFrame().TextRange()->Text(), c.texts[static_cast<size_t>(n - 1)]);
    }
    EXPECT_TRUE(shapes.HasTitle());
    // The title is matched to the first item by id.
    EXPECT_EQ(shapes.Title().Id(), shapes.Item(1).Id());
  }
}

TEST(AutomationCorpus, TextRangesDivideIntoParagraphsWordsRunsAndCharacters) {
  auto application = CreateFileApplication();
  Presentation& presentation = open(*application, "basic_test_ppt_file.ppt");
  auto body = presentation.Slide(2).Shapes().Item(2).TextFrame().TextRange();
  // Paragraphs end at '\r': the body holds two, so there are three paragraphs, and the last has no
  // trailing '\r'.
  ASSERT_EQ(body->Count(TextUnit::Paragraph), 3);
  EXPECT_EQ(body->Item(TextUnit::Paragraph, 2)->Text(), u"It has several blocks of text\r");
  EXPECT_EQ(body->Item(TextUnit::Paragraph, 3)->Text(), u"None of them have formatting");
  auto second = body->Item(TextUnit::Paragraph, 2);
  // Start is 1-based: the first paragraph, "This is page two\r", is 17 characters long, so the
  // second begins at 18.
  EXPECT_EQ(second->Start(), 18);
  // Words keep their trailing space or '\r', e.g. "It " and "text\r", so "It has several blocks of
  // text\r" splits into six.
  ASSERT_EQ(second->Count(TextUnit::Word), 6);
  EXPECT_EQ(second->Item(TextUnit::Word, 1)->Text(), u"It ");
  EXPECT_EQ(second->Item(TextUnit::Word, 6)->Text(), u"text\r");
  // 29 visible characters plus the '\r' make 30.
  EXPECT_EQ(second->Count(TextUnit::Character), 30);
  EXPECT_EQ(second->Item(TextUnit::Character, 1)->Text(), u"I");
  // Only at least one run is required; the exact count is not fixed here.
  EXPECT_GE(body->Count(TextUnit::Run), 1);
  // Paragraph 4 of 3 and word 0 both fail, so Item accepts only 1 to Count for these units.
  EXPECT_THROW(body->Item(TextUnit::Paragraph, 4), AutomationError);
  EXPECT_THROW(body->Item(TextUnit::Word, 0), AutomationError);
  EXPECT_GT(body->Font().Size, 0);
  EXPECT_FALSE(body->Font().Name.empty());
}

TEST(AutomationCorpus, HeadersAndFooters) {
  struct Case {
    int slide;
    bool dateVisible;
    bool useFormat;
    std::u16string fixedDate; // when not UseFormat
    std::u16string footer;
    bool slideNumber;
  };
  const Case cases[] = {
      {1, true, true, u"", u"Global Slide Footer", true},
      {2, true, false, u"custom date format", u"per-slide footer", true},
  };
  auto application = CreateFileApplication();
  Presentation& presentation = open(*application, "headers_footers.ppt");
  for (const Case& c : cases) {
    SCOPED_TRACE("slide " + std::to_string(c.slide));
    const HeadersFootersInfo settings = presentation.Slide(c.slide).HeadersFooters();
    EXPECT_EQ(settings.DateAndTime.Visible, c.dateVisible);
    EXPECT_EQ(settings.DateAndTime.UseFormat, c.useFormat);
    // With UseFormat the text is today's date, so only its m/d/yy form, which has a '/', can be
    // checked; otherwise the stored fixed text must come back unchanged.
    if (c.useFormat) {
      EXPECT_EQ(settings.DateAndTime.Format, date_format::kMdyy);
      EXPECT_NE(settings.DateAndTime.Text.find(u'/'), std::u16string::npos) << "today's date as m/d/yy";
    } else {
      EXPECT_EQ(settings.DateAndTime.Text, c.fixedDate);
    }
    // Both slides show a footer, slide 1 the presentation-wide text and slide 2 its own.
    EXPECT_TRUE(settings.FooterVisible);
    EXPECT_EQ(settings.FooterText, c.footer);
    EXPECT_EQ(settings.SlideNumberVisible, c.slideNumber);
  }
}

TEST(AutomationCorpus, ShapeTypesRotationAndFlips) {
  struct Case {
    const char* file;
    int slide;
    int id;
    int type;
    int autoShapeType;
    float rotation;
    bool flipH, flipV;
  };
  // The cases cover a turned shape, each flip alone and both together, and a line, whose
  // AutoShapeType is kMixed; the media, OLE and placeholder shapes report a rectangle.
  const Case cases[] = {
      {"41246-2.ppt", 2, 78857, shape_type::kAutoShape, 41 /* bent arrow */, 127, false, false},
      {"41246-2.ppt", 8, 51205, shape_type::kAutoShape, 3 /* trapezoid */, 0, false, true},
      {"52244.ppt", 1, 2054, shape_type::kAutoShape, auto_shape_type::kRectangle, 0, true, true},
      {"42474-2.ppt", 4, 7176, shape_type::kLine, kMixed, 90, false, true},
      {"54541_cropped_bitmap2.ppt", 1, 3083, shape_type::kAutoShape, auto_shape_type::kRectangle, 326, false, false},
      {"sound.ppt", 1, 4098, shape_type::kMedia, auto_shape_type::kRectangle, 0, false, false},
      {"ppt_with_embeded.ppt", 1, 1028, shape_type::kEmbeddedOleObject, auto_shape_type::kRectangle, 0, false, false},
      {"basic_test_ppt_file.ppt", 1, 2050, shape_type::kPlaceholder, auto_shape_type::kRectangle, 0, false, false},
  };
  auto application = CreateFileApplication();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " shape " + std::to_string(c.id));
    // Each case opens its file again, and the Close at the end keeps the collection from growing
    // across cases; an ASSERT failure returns before reaching it.
    Presentation& presentation = open(*application, c.file);
    Shape* shape = findShape(presentation.Slide(c.slide).Shapes(), c.id);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Type(), c.type);
    EXPECT_EQ(shape->AutoShapeType(), c.autoShapeType);
    // Rotation is compared within 0.01 degree rather than exactly.
    EXPECT_NEAR(shape->Rotation(), c.rotation, 0.01);
    EXPECT_EQ(shape->HorizontalFlip(), c.flipH);
    EXPECT_EQ(shape->VerticalFlip(), c.flipV);
    application->Presentations().Close(presentation);
  }
}

TEST(AutomationCorpus, MediaAndActionsOfShapes) {
  auto application = CreateFileApplication();
  Presentation& sound = open(*application, "sound.ppt");
  Shape& media = sound.Slide(1).Shapes().Item(1);
  EXPECT_EQ(media.MediaType(), media_type::kSound);
  EXPECT_EQ(media.ActionSettings().Click.Action, action_type::kPlay);
  EXPECT_EQ(media.ActionSettings().Over.Action, action_type::kNone);

  Presentation& links = open(*application, "customGeo.ppt");
  struct Case {
    int slide, id;
    std::u16string address;
  };
  // Both are pictures on slide 26 linking to external addresses, so the address is filled and the
  // sub-address stays empty.
  const Case cases[] = {{26, 57348, u"http://ohio.gov/"}, {26, 57349, u"http://www.ode.state.oh.us/gd/gd.aspx"}};
  for (const Case& c : cases) {
    // findShape searches groups too, so a picture is found whether or not it sits inside a group.
    Shape* shape = findShape(links.Slide(c.slide).Shapes(), c.id);
    ASSERT_NE(shape, nullptr) << c.id;
    EXPECT_EQ(shape->Type(), shape_type::kPicture);
    const ActionSettingsInfo settings = shape->ActionSettings();
    EXPECT_EQ(settings.Click.Action, action_type::kHyperlink);
    EXPECT_EQ(settings.Click.Hyperlink.Address, c.address);
    EXPECT_EQ(settings.Click.Hyperlink.SubAddress, u"");
  }
}

TEST(AutomationCorpus, HyperlinksOfTextRuns) {
  struct Case {
    int slide;
    // Every run with an action: its text and the link's address; the other runs have none.
    std::vector<std::pair<std::u16string, std::u16string>> links;
  };
  const Case cases[] = {
      {1, {{u"http://jakarta.apache.org/poi/\r", u"http://jakarta.apache.org/poi/"},
           {u"http://slashdot.org/\r", u"http://slashdot.org/"}}},
      {2, {{u"Jakarta HSSF", u"http://jakarta.apache.org/poi/hssf/"}}},
  };
  auto application = CreateFileApplication();
  Presentation& presentation = open(*application, "WithLinks.ppt");
  for (const Case& c : cases) {
    SCOPED_TRACE("slide " + std::to_string(c.slide));
    // On both slides the linked text is in the second shape.
    auto text = presentation.Slide(c.slide).Shapes().Item(2).TextFrame().TextRange();
    std::vector<std::pair<std::u16string, std::u16string>> links;
    // Runs are walked in order, and only those with a click action are collected, so the final
    // comparison fails on any missing, extra or reordered linked run.
    for (int n = 1; n <= text->Count(TextUnit::Run); ++n) {
      // A run that reaches the end of its paragraph includes the '\r', as the slide 1 expectations
      // show.
      auto run = text->Item(TextUnit::Run, n);
      const ActionSettingsInfo settings = run->ActionSettings();
      // No run on these slides may have a mouse-over action.
      EXPECT_EQ(settings.Over.Action, action_type::kNone);
      if (settings.Click.Action == action_type::kNone) continue;
      EXPECT_EQ(settings.Click.Action, action_type::kHyperlink);
      EXPECT_EQ(settings.Click.Hyperlink.SubAddress, u"");
      links.emplace_back(run->Text(), settings.Click.Hyperlink.Address);
    }
    EXPECT_EQ(links, c.links);
  }
}

} // namespace
} // namespace movelle::platform::automation

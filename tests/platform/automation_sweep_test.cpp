// Every corpus presentation that the file reader loads opens through the automation interface,
// and every question asked of its slides, notes pages, masters and shapes is answered or
// refused with AutomationError; nothing crashes, and a file that cannot be loaded is refused
// with its name.
#include "platform/automation_application.h"
#include "platform/automation_enums.h"
#include "platform/automation_error.h"

#include "../pptfile/corpus_files.h"

#include <gtest/gtest.h>

#include <functional>

namespace movelle::platform::automation {
namespace {

using pptfile::test::corpusFiles;
using pptfile::test::kCorpus;

// Asks a question the file may not be able to answer.
void ask(const std::function<void()>& question) {
  // Only AutomationError is caught, so any other exception still escapes and fails the test. A
  // refusal must also carry a non-empty message.
  try {
    question();
  } catch (const AutomationError& error) {
    EXPECT_NE(std::string(error.what()), "");
  }
}

void walkText(TextFrame& frame) {
  // The whole text walk sits inside one ask, so the first refusal ends the walk of this frame.
  ask([&] {
    auto range = frame.TextRange();
    (void)range->Text();
    (void)range->Font();
    (void)range->ParagraphFormat();
    (void)frame.Ruler();
    for (TextUnit unit : {TextUnit::Paragraph, TextUnit::Word, TextUnit::Run, TextUnit::Character}) {
      const int count = range->Count(unit);
      // Items are numbered from 1. At most 200 per unit are visited, to bound the time spent on
      // long text.
      for (int i = 1; i <= count && i <= 200; ++i) {
        auto part = range->Item(unit, i);
        (void)part->Font();
        (void)part->ParagraphFormat();
        (void)part->ActionSettings();
        (void)part->IndentLevel();
        // A part may end at most one past the end of its range. For a range with Start 1 and
        // Length 10, Start plus Length of each part may reach 12.
        EXPECT_LE(part->Start() + part->Length(), range->Start() + range->Length() + 1);
      }
    }
  });
}

void walkShapes(Shapes& shapes, int depth) {
  // The ASSERT returns only from this call, so a group nested 40 deep stops that branch without
  // ending the walk of its siblings.
  ASSERT_LT(depth, 40);
  for (int n = 1; n <= shapes.Count(); ++n) {
    Shape& shape = shapes.Item(n);
    // The check relies on every shape type lying between kAutoShape and kTable.
    EXPECT_GE(shape.Type(), shape_type::kAutoShape);
    EXPECT_LE(shape.Type(), shape_type::kTable);
    (void)shape.AutoShapeType();
    (void)shape.Name();
    EXPECT_GE(shape.Rotation(), 0.0f);
    EXPECT_LT(shape.Rotation(), 360.0f);
    (void)shape.HorizontalFlip();
    (void)shape.Line();
    (void)shape.Fill();
    (void)shape.Adjustments();
    (void)shape.Tags();
    // Each of these may be refused depending on the kind of shape, so each is asked on its own and
    // one refusal does not skip the rest.
    ask([&] { (void)shape.PlaceholderType(); });
    ask([&] { (void)shape.MediaType(); });
    ask([&] { (void)shape.LinkSourceFullName(); });
    ask([&] { (void)shape.SoundFormat(); });
    ask([&] { (void)shape.ActionSettings(); });
    if (shape.HasTextFrame()) walkText(shape.TextFrame());
    // Groups recurse with depth plus one, so nested groups are walked down to the limit above.
    if (shape.Type() == shape_type::kGroup) walkShapes(shape.GroupItems(), depth + 1);
  }
}

class AutomationSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(AutomationSweep, EveryShapeAnswersOrRefuses) {
  const std::string path = (kCorpus / GetParam()).string();
  auto application = CreateFileApplication();
  Presentation* presentation = nullptr;
  try {
    // If opening fails, the message must contain the corpus file name, and the test ends without
    // walking anything.
    presentation = &application->Presentations().Open(path);
  } catch (const AutomationError& error) {
    // Encrypted, damaged and older files are refused with the file's name.
    EXPECT_NE(std::string(error.what()).find(GetParam()), std::string::npos) << error.what();
    return;
  }
  (void)presentation->PageSetup();
  (void)presentation->Tags();
  // The master's shapes are walked from depth 0. A refusal anywhere in the master ends only the
  // master walk.
  ask([&] { walkShapes(presentation->SlideMaster().Shapes(), 0); });
  ask([&] { (void)presentation->HeadersFooters(); });
  for (int n = 1; n <= presentation->SlideCount(); ++n) {
    Slide& slide = presentation->Slide(n);
    // Slides are numbered from 1, and each slide's own index must match its position.
    EXPECT_EQ(slide.SlideIndex(), n);
    ask([&] { (void)slide.Layout(); });
    ask([&] { (void)slide.DesignIndex(); });
    ask([&] { (void)slide.SlideShowTransition(); });
    ask([&] { (void)slide.HeadersFooters(); });
    ask([&] { (void)slide.ColorScheme(); });
    ask([&] { (void)slide.Background().Fill(); });
    ask([&] { walkShapes(slide.NotesPage().Shapes(), 0); });
    ask([&] { walkShapes(slide.Shapes(), 0); });
  }
}

// Produces one test per corpus file, named by testNameOf from the file name.
INSTANTIATE_TEST_SUITE_P(Corpus, AutomationSweep, ::testing::ValuesIn(corpusFiles()),
                         [](const auto& info) { return pptfile::test::testNameOf(info.param); });

} // namespace
} // namespace movelle::platform::automation

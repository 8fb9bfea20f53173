// Every corpus presentation that the file reader loads opens through the automation interface,
// and every question asked of its slides, notes pages, masters and shapes is answered or
// refused with AutomationError naming what was asked; nothing crashes, and a file that cannot
// be loaded is refused with its name.
#include "automation/automation_application.h"
#include "automation/automation_error.h"

#include "../pptfile/corpus_files.h"
#include "automation_walk.h"

#include <gtest/gtest.h>

namespace movelle::platform::automation {
namespace {

using pptfile::test::corpusFiles;
using pptfile::test::kCorpus;

class AutomationSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(AutomationSweep, EveryQuestionIsAnsweredOrRefused) {
  const std::string path = (kCorpus / GetParam()).string();
  auto application = CreateFileApplication();
  Presentation* presentation = nullptr;
  try {
    presentation = &application->Presentations().Open(path);
  } catch (const AutomationError& error) {
    // Encrypted, damaged and older files are refused with the file's name.
    EXPECT_NE(std::string(error.what()).find(GetParam()), std::string::npos) << error.what();
    return;
  }
  test::walkPresentation(*presentation, [](const AutomationError& error) {
    EXPECT_FALSE(error.Object().empty());
    EXPECT_FALSE(error.Operation().empty());
  });
}

// Whether a question is refused because the thing asked for is not there (not because the file
// cannot be read).
bool refusedAsMissing(const std::function<void()>& question, const std::string& reason) {
  try {
    question();
  } catch (const AutomationError& error) {
    return std::string(error.what()).find(reason) != std::string::npos;
  }
  return false;
}

// The finders the converter asks instead of catching a refusal agree with the accessors.
TEST_P(AutomationSweep, FindersSayNoneExactlyWhereTheAccessorsRefuseAsMissing) {
  auto application = CreateFileApplication();
  Presentation* presentation = nullptr;
  try {
    presentation = &application->Presentations().Open((kCorpus / GetParam()).string());
  } catch (const AutomationError&) {
    return;
  }
  for (int n = 1; n <= presentation->SlideCount(); ++n) {
    Slide& slide = presentation->Slide(n);
    bool background = false, notes = false;
    try {
      background = slide.FindBackground() != nullptr;
      notes = slide.FindNotesPage() != nullptr;
    } catch (const AutomationError&) {
      continue; // a page that cannot be read: both refuse alike
    }
    EXPECT_EQ(!background, refusedAsMissing([&] { slide.Background(); }, "no background shape")) << n;
    EXPECT_EQ(!notes, refusedAsMissing([&] { slide.NotesPage(); }, "no notes page")) << n;
    test::ask([&] {
      test::forEachShape(slide.Shapes(), [&](Shape& shape) {
        EXPECT_EQ(!shape.IsLinked(), refusedAsMissing([&] { shape.LinkSourceFullName(); }, "not linked"))
            << n << " " << shape.Id();
      });
    }, [](const AutomationError&) {}); // shapes that cannot be read are the walk's matter
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, AutomationSweep, ::testing::ValuesIn(corpusFiles()),
                         [](const auto& info) { return pptfile::test::testNameOf(info.param); });

} // namespace
} // namespace movelle::platform::automation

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

INSTANTIATE_TEST_SUITE_P(Corpus, AutomationSweep, ::testing::ValuesIn(corpusFiles()),
                         [](const auto& info) { return pptfile::test::testNameOf(info.param); });

} // namespace
} // namespace movelle::platform::automation

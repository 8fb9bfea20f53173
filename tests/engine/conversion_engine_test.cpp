// The engine object the command line creates: refusals go to its message callback (or are
// raised without one), and two engines share neither callbacks nor the cancel flag.
#include "engine_test_support.h"
#include "engine/facade.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace movelle::engine::test {
namespace {

// Each of the three callbacks only increments `calls`, which is captured by reference, so any
// progress report shows as a nonzero count; the counter must outlive the returned callbacks.
TProgressCallbacks allCallbacks(int& calls) {
  return {[&calls](bool, int) { ++calls; }, [&calls](bool, int) { ++calls; },
          [&calls](bool, const std::u16string&) { ++calls; }};
}

// Each case is checked twice: with a message callback, the refusal text goes to it and
// ConvertPresentation returns false; with the callback cleared, the same text comes back as a
// std::runtime_error.
TEST(ConversionEngine, RefusesWithTheWindowsMessage) {
  ScratchFolder out("engine-refusals");
  const std::string presentation = std::string(kCorpus) + "slide_master.ppt";
  { std::ofstream(out.path() / "a-file") << "x"; }
  int calls = 0;
  // The first two cases show the order of the checks: with no callbacks the bar-maximum callback
  // is named, and with only the position callback empty, that one is named.
  struct Case {
    const char* what;
    TProgressCallbacks progress;
    std::string file;
    std::filesystem::path folder;
    std::string message;
  } const cases[] = {
      {"no callbacks", {}, presentation, out.path() / "data", "Please set the required Callback Function: SetBarMax!"},
      {"no position callback", {[](bool, int) {}, {}, [](bool, const std::u16string&) {}}, presentation,
       out.path() / "data", "Please set the required Callback Function: SetBarPos!"},
      {"missing file", allCallbacks(calls), (out.path() / "none.ppt").string(), out.path() / "data",
       "Please select the target PowerPoint file!"},
      {"a folder as file", allCallbacks(calls), out.path().string(), out.path() / "data",
       "Please select the target PowerPoint file!"},
      {"folder below a file", allCallbacks(calls), presentation, out.path() / "a-file" / "data",
       "Please specify the output path!"},
  };
  for (const Case& c : cases) {
    // A fresh engine per case, so nothing set by the previous case carries over.
    TConversionEngine engine;
    engine.Progress = c.progress;
    std::string shown;
    engine.Message = [&shown](const std::string& message) { shown = message; };
    EXPECT_FALSE(engine.ConvertPresentation(c.file, c.folder)) << c.what;
    EXPECT_EQ(shown, c.message) << c.what;

    // With no message callback, the engine has nowhere to show the refusal, so the loop expects it
    // to be thrown.
    engine.Message = {};
    try {
      engine.ConvertPresentation(c.file, c.folder);
      ADD_FAILURE() << c.what << ": no exception without a message callback";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.message) << c.what;
    }
  }
  // The three cases that had every callback never reported progress, so each refusal came before
  // any work started.
  EXPECT_EQ(calls, 0);
}

TEST(ConversionEngine, TwoEnginesShareNeitherCallbacksNorTheCancelFlag) {
  ensureGuiApplication();
  ScratchFolder out("engine-two");
  TConversionEngine idle, working;
  int idleCalls = 0, workingCalls = 0;
  idle.Progress = allCallbacks(idleCalls);
  working.Progress = allCallbacks(workingCalls);
  // Either engine reporting any message fails the test, so a refusal in the working run cannot
  // pass unnoticed.
  idle.Message = working.Message = [](const std::string& message) { ADD_FAILURE() << message; };

  // Only the idle engine is cancelled; the next two checks show the flag lives in each engine's
  // own converter.
  idle.Cancel();
  EXPECT_TRUE(idle.Converter().CancelFlag().load());
  EXPECT_FALSE(working.Converter().CancelFlag().load());

  ASSERT_TRUE(working.ConvertPresentation(std::string(kCorpus) + "slide_master.ppt", out.path() / "deck" / "data"));
  EXPECT_EQ(working.LastResult(), 0) << working.Converter().LastError();
  EXPECT_GT(workingCalls, 0);
  EXPECT_EQ(idleCalls, 0);
  EXPECT_TRUE(std::filesystem::exists(out.path() / "deck" / "data" / "Slide1.swf"));
  EXPECT_TRUE(idle.Converter().CancelFlag().load()); // the other run did not clear it
}

} // namespace
} // namespace movelle::engine::test

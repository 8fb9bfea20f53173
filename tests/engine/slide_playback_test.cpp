// A converted slide played in Ruffle (headless Chromium) shows the slide: the movie is not blank.
#include "engine_test_support.h"

#include "../player/ruffle_harness.h"

#include <gtest/gtest.h>

namespace movelle::engine::test {
namespace {

TEST(SlidePlayback, AConvertedSlideIsNotBlankInRuffle) {
  if (const auto reason = movelle::test::RuffleUnavailableReason()) GTEST_SKIP() << *reason;
  struct Case {
    const char* file;
    bool advanced;
  };
  const Case cases[] = {{"slide_master.ppt", true}, {"basic_test_ppt_file.ppt", false}};
  for (const Case& c : cases) {
    ScratchFolder out(std::string("play-") + (c.advanced ? "advanced" : "normal"));
    auto converter = makeConverter(c.advanced);
    ASSERT_TRUE(converter->SetOutputFolder(out.path() / "data"));
    ASSERT_EQ(converter->Convert(std::string(kCorpus) + c.file), 0) << converter->LastError();
    movelle::test::RuffleRequest request;
    request.swf = (out.path() / "data" / "Slide1.swf").string();
    request.frames = 2;
    request.regions.push_back({0, 0, converter->SlideWidth(), converter->SlideHeight()});
    const auto run = movelle::test::PlayInRuffle(request);
    ASSERT_TRUE(run.loaded) << run.json;
    EXPECT_TRUE(run.errors.empty()) << run.json;
    ASSERT_EQ(run.regionInk.size(), 1u) << run.json;
    // A blank movie has every pixel in one colour; a slide has its text and pictures.
    EXPECT_GT(run.regionInk[0], 500) << c.file << ": " << run.json;
  }
}

} // namespace
} // namespace movelle::engine::test

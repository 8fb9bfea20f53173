// Effects as a viewer sees them: the gallery movie of one effect per family, stopped at its
// first, middle and last frame in Ruffle (headless Chromium), shows the part of the test
// picture the effect's formulas leave visible.
#include "../player/ruffle_harness.h"

#include "effects/effect_gallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace movelle::effects {
namespace {

using Color = std::array<int, 4>;
constexpr Color kWhite{255, 255, 255, 255};
// The test picture's quarters, away from its lettering.
constexpr Color kRed{220, 60, 60, 255}, kGreen{60, 170, 80, 255}, kBlue{60, 90, 210, 255};

struct Probe {
  int x, y;
  Color expected;
};

struct Sample {
  const char* what;
  int type, code, step; // over 12 frames at 12 frames per second
  std::vector<Probe> probes;
};

// Stage points of the placed picture (at 260, 220, 200 × 100): red quarter (280, 235), green
// quarter (440, 235), blue quarter (280, 305).
const Sample kSamples[] = {
    {"fly from the left, start: off the slide", 2, 3, 0, {{280, 235, kWhite}, {50, 235, kWhite}}},
    // x = 6 × 460 / 12 − 200 = 30.
    {"fly from the left, middle", 2, 3, 6, {{50, 235, kRed}, {280, 235, kWhite}}},
    {"fly from the left, end", 2, 3, 12, {{280, 235, kRed}, {440, 235, kGreen}}},
    {"wipe from the left, start: nothing", 22, 2, 0, {{280, 235, kWhite}, {440, 235, kWhite}}},
    {"wipe from the left, middle: the left half", 22, 2, 6, {{280, 235, kRed}, {280, 305, kBlue}, {440, 235, kWhite}}},
    {"wipe from the left, end", 22, 2, 12, {{280, 235, kRed}, {440, 235, kGreen}}},
    {"zoom in, start: nothing", 23, 1, 0, {{280, 235, kWhite}, {360, 270, kWhite}}},
    // Half size about the centre: 310..410 × 245..295.
    {"zoom in, middle", 23, 1, 6, {{320, 253, kRed}, {280, 235, kWhite}, {440, 305, kWhite}}},
    {"zoom in, end", 23, 1, 12, {{280, 235, kRed}, {280, 305, kBlue}}},
    {"fade, start: transparent", 10, 0, 0, {{280, 235, kWhite}}},
    {"fade, middle: half through", 10, 0, 6, {{280, 235, {238, 158, 158, 255}}}},
    {"fade, end", 10, 0, 12, {{280, 235, kRed}, {440, 235, kGreen}}},
};

TEST(EffectPlayback, FamiliesShowWhatTheirFormulasLeaveVisibleAtStartMiddleAndEnd) {
  if (auto reason = test::RuffleUnavailableReason()) GTEST_SKIP() << *reason;
  const auto folder = std::filesystem::temp_directory_path() / ("movelle_effect_playback_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::vector<test::RuffleRequest> requests;
  for (size_t i = 0; i < std::size(kSamples); ++i) {
    const Sample& s = kSamples[i];
    const auto file = folder / ("sample" + std::to_string(i) + ".swf");
    MakeGalleryMovie(s.type, false, s.code, {.FramesPerSecond = 12, .Seconds = 1.0, .StopAtStep = s.step})
        ->SaveToFile(file);
    test::RuffleRequest request{.swf = file.string()};
    // The movie stops on the sampled frame; play a little past it.
    request.timeMs = int((6 + s.step) * 1000 / 12) + 700;
    for (const auto& p : s.probes) request.probes.push_back({p.x, p.y});
    requests.push_back(request);
  }
  const auto runs = test::PlayAllInRuffle(requests);
  ASSERT_EQ(runs.size(), std::size(kSamples));
  for (size_t i = 0; i < runs.size(); ++i) {
    const Sample& s = kSamples[i];
    const auto& run = runs[i];
    ASSERT_TRUE(run.loaded) << s.what << "\n" << run.json;
    EXPECT_TRUE(run.errors.empty()) << s.what << "\n" << run.json;
    EXPECT_TRUE(run.warnings.empty()) << s.what << "\n" << run.json;
    ASSERT_EQ(run.probes.size(), s.probes.size()) << s.what;
    for (size_t p = 0; p < s.probes.size(); ++p) {
      ASSERT_TRUE(run.probes[p]) << s.what;
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR((*run.probes[p])[size_t(c)], s.probes[p].expected[size_t(c)], 24)
            << s.what << " at " << s.probes[p].x << "," << s.probes[p].y << " channel " << c;
    }
  }
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace movelle::effects

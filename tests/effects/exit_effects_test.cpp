// Exits: the entrance played backwards, the exits with motions of their own, and the object
// gone from its depth after the last frame.
#include "effects/effect_generators.h"
#include "effects/entrance_masks.h"
#include "effects_test_support.h"

#include <gtest/gtest.h>

namespace movelle::effects {
namespace {

using test::EffectBench;

// Fly out to the right: 100 at k = 0, 410 at k = 5 (as the fly-in from the right at k = 5), and
// 720, the slide's right edge, at k = 10, where the depth is emptied.
TEST(ExitEffect, FlyOutRunsToTheSlideEdgeAndIsRemovedThere) {
  struct Case { int k; int32_t x; bool standing; } cases[] = {{0, 100, true}, {5, 410, true}, {10, 720, false}};
  for (const auto& c : cases) {
    EffectBench bench(10, c.k);
    bench.Effect.Direction = 1;
    swf::TFlashPlaceObject* place = GenerateExit(2, bench.Effect);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->Place().Matrix->TranslateX, c.x * 20) << c.k;
    EXPECT_EQ(bench.Occupied(5), c.standing) << c.k;
  }
}

TEST(ExitEffect, WipeOutShrinksTheTopPartUpwards) {
  EffectBench bench(10, 3);
  bench.Effect.Direction = 3;
  // k' = 7: the top 70 pixels.
  const std::vector<MaskFigure> topPart{MaskRect{0, 0, 200, 70}};
  // The exit's mask is the entrance mask taken at the reversed step; after generating the exit at
  // k = 3, the object must still be at depth 5.
  EXPECT_EQ(EntranceMask(22, bench.Effect, EffectStep{3, 10, 3}.Reversed())->Mask.Figures, topPart);
  GenerateExit(22, bench.Effect);
  EXPECT_TRUE(bench.Occupied(5));
}

// Sling (type 43) is tried at several frame counts and every frame of each; whenever a colour
// transform is written, its alpha add must lie in −255 to 255. Placements without one are skipped.
TEST(ExitEffect, SlingNeverWritesAnAlphaTermOutOfRange) {
  for (int n : {3, 4, 5, 7, 8, 11})
    for (int k = 0; k <= n; ++k) {
      EffectBench bench(n, k);
      GenerateExit(43, bench.Effect);
      const auto& color = bench.LastPlacement()->Place().ColorTransform;
      if (!color) continue;
      EXPECT_GE(color->AddA, -255) << n << " " << k;
      EXPECT_LE(color->AddA, 255) << n << " " << k;
    }
}

// Swivel out with only 1, 2 or 4 frames must still place the object at every frame, and its
// horizontal scale must stay within ±3.
TEST(ExitEffect, ShortSwivelTurnsWithoutDividingByZero) {
  for (int n : {1, 2, 4}) {
    for (int k = 0; k <= n; ++k) {
      EffectBench bench(n, k);
      bench.Effect.Direction = 1;
      GenerateExit(19, bench.Effect);
      const auto* place = bench.LastPlacement();
      ASSERT_NE(place, nullptr);
      // The turn overshoots by whole frames, as a long swivel does, but stays bounded.
      EXPECT_LE(std::abs(test::ScaleOf(place->Place().Matrix->ScaleX)), 3.0) << n << " " << k;
    }
  }
}

// Disappear over zero frames returns no placement, records none, and empties depth 5 at once.
TEST(ExitEffect, DisappearRemovesInItsOnlyFrame) {
  EffectBench bench(0, 0);
  EXPECT_EQ(GenerateExit(1, bench.Effect), nullptr);
  EXPECT_FALSE(bench.Occupied(5));
  EXPECT_EQ(bench.Placements().size(), 0u);
}

// The fade is handed the fly-out's placement: it changes that placement's alpha and returns it,
// while the fly-out alone handles the removal, so only one placement is recorded.
TEST(ExitEffect, DefaultFadeOutChangesTheFlyOutsPlacementAndLeavesTheRemovalToIt) {
  EffectBench bench(10, 4);
  bench.Effect.Direction = 3;
  swf::TFlashPlaceObject* fly = GenerateExit(2, bench.Effect);
  TAnEffect fade = bench.Effect;
  fade.Placement = fly;
  EXPECT_EQ(GenerateExit(10, fade), fly);
  EXPECT_EQ(fly->Place().ColorTransform->MultA, 154); // round(256 − 256 × 4 / 10)
  EXPECT_EQ(fly->Place().Matrix->TranslateX, -20 * 20); // k' = 6: 6 × 300 / 10 − 200
  EXPECT_EQ(bench.Placements().size(), 1u);
}

// Ease out (type 29) at k = 5 is placed at x = 75 with alpha add −127; light speed (type 32) at
// its last frame ends beyond the slide and leaves depth 5 empty.
TEST(ExitEffect, EaseOutAndLightSpeedFollowTheirOwnFormulas) {
  EffectBench ease(10, 5);
  GenerateExit(29, ease.Effect);
  EXPECT_EQ(ease.LastPlacement()->Place().Matrix->TranslateX, 75 * 20);
  EXPECT_EQ(ease.LastPlacement()->Place().ColorTransform->AddA, -127);
  EffectBench speed(10, 10);
  GenerateExit(32, speed.Effect);
  // x1 = 100 + 60, D = 620: 160 + round(620 + 160 − 0) = 940.
  EXPECT_EQ(speed.LastPlacement()->Place().Matrix->TranslateX, 940 * 20);
  EXPECT_FALSE(speed.Occupied(5));
}

// The direction code each type is tried with.
int codeFor(int type) {
  switch (type) {
  case 2: case 7: return 6;
  case 21: return 4;
  case 12: case 16: case 17: case 18: case 22: case 23: return 3;
  default: return 1;
  }
}

// Every listed exit type runs over frames 0 to 7 of 7; ShowFrame after each call advances the
// movie so the next frame builds on it, and after the last frame depth 5 must be empty.
TEST(ExitEffect, EveryExitLeavesNothingAtItsDepthAfterItsLastFrame) {
  const int types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 26, 28,
                       29, 30, 31, 32, 33, 34, 36, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50, 53};
  for (int type : types) {
    EffectBench bench(7, 0);
    bench.Effect.Direction = codeFor(type);
    for (int frame = 0; frame <= 7; ++frame) {
      bench.Effect.Frame = frame;
      GenerateExit(type, bench.Effect);
      // Before the last frame the object must stand at depth 5, except at frame 0 and for
      // disappear (type 1), which removes it at once.
      if (frame < 7 && type != 1) EXPECT_TRUE(bench.Occupied(5) || frame == 0) << "type " << type << " frame " << frame;
      bench.Movie->ShowFrame();
    }
    EXPECT_FALSE(bench.Occupied(5)) << "type " << type;
  }
}

} // namespace
} // namespace movelle::effects

// From PowerPoint's effect description to generator and direction code, for both object models.
#include "effects/effect_dispatch.h"
#include "effects_test_support.h"

#include <gtest/gtest.h>

namespace movelle::effects {
namespace {

// Each row maps an effect type and direction value to the code its generator expects. For type 21
// the code comes from the amount instead: 3.0 gives 3 and 8.2 gives 8. The rows expect 0 for 5.0,
// for the pair 2/16 and for type 31.
TEST(EffectDispatch, DirectionValuesBecomeTheGeneratorsCodes) {
  struct Case { int type, direction; float amount; int code; } cases[] = {
      {2, 1, 0, 4}, {2, 2, 0, 1}, {2, 4, 0, 3}, {2, 9, 0, 7}, {7, 8, 0, 8}, {3, 16, 0, 1}, {19, 17, 0, 2},
      {4, 19, 0, 1}, {13, 20, 0, 2}, {12, 1, 0, 3}, {16, 24, 0, 3}, {16, 25, 0, 2}, {17, 16, 0, 1}, {17, 2, 0, 5},
      {18, 9, 0, 1}, {18, 8, 0, 4}, {21, 0, 3.0f, 3}, {21, 0, 8.2f, 8}, {21, 0, 5.0f, 0}, {22, 4, 0, 2},
      {23, 33, 0, 2}, {23, 34, 0, 5}, {23, 32, 0, 6}, {2, 16, 0, 0}, {31, 1, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(DirectionCode(c.type, c.direction, c.amount), c.code) << c.type << "/" << c.direction;
}

// Types 10, 24 and 27, a missing type and type 0 without the motion flag all fall back to
// generator 10, and exit rows keep the Exit family. The motion flag selects MotionPath whatever
// the exit flag says, and the given type is kept.
TEST(EffectDispatch, TypesWithoutAGeneratorFadeAndPathsGoToThePathGenerator) {
  struct Case { std::optional<int> type; bool exit, motion; EffectFamily family; int generator; } cases[] = {
      {10, false, false, EffectFamily::Entrance, 10}, {24, true, false, EffectFamily::Exit, 10},
      {27, false, false, EffectFamily::Entrance, 10}, {std::nullopt, false, false, EffectFamily::Entrance, 10},
      {0, false, true, EffectFamily::MotionPath, 0},  {0, false, false, EffectFamily::Entrance, 10},
      {100, true, true, EffectFamily::MotionPath, 100}, {22, true, false, EffectFamily::Exit, 22}};
  for (const auto& c : cases) {
    const EffectChoice choice = ChooseEffect(c.type, c.exit, 0, 0, c.motion);
    EXPECT_EQ(choice.Family, c.family);
    EXPECT_EQ(choice.Type, c.generator);
  }
  // Type 7 with 2 as its third argument is expected to carry an ExtraDuration of 1.0.
  EXPECT_EQ(ChooseEffect(7, false, 2, 0, false).ExtraDuration, 1.0f);
}

// Values of the older object model map to a generator type and direction code. 9999, absent from
// the table, falls back to type 10 with code 0, and every row is an entrance.
TEST(EffectDispatch, EntryEffectValuesOfTheOlderObjectModel) {
  struct Case { int value, type, code; } cases[] = {
      {257, 1, 0},   {770, 3, 2},    {1025, 5, 1},  {2306, 14, 2}, {2565, 18, 2}, {2568, 18, 4}, {2817, 22, 4},
      {2820, 22, 3}, {3073, 4, 2},   {3331, 2, 1},  {3336, 2, 8},  {3337, 12, 2}, {3344, 7, 2},  {3349, 23, 2},
      {3351, 50, 0}, {3356, 19, 1},  {3586, 16, 1}, {3842, 11, 0}, {9999, 10, 0}};
  for (const auto& c : cases) {
    const EffectChoice choice = ChooseEntryEffect2000(c.value);
    EXPECT_EQ(choice.Type, c.type) << c.value;
    EXPECT_EQ(choice.Code, c.code) << c.value;
    EXPECT_EQ(choice.Family, EffectFamily::Entrance);
  }
  // 3843 must set Duration to 1.5 and 3342 an ExtraDuration of 1.0, checked apart from the table.
  EXPECT_EQ(ChooseEntryEffect2000(3843).Duration, 1.5f);
  EXPECT_EQ(ChooseEntryEffect2000(3342).ExtraDuration, 1.0f);
}

TEST(EffectDispatch, RunningAChoiceSetsCodeAndDuration) {
  test::EffectBench bench(10, 15); // past a 1 s window, inside the crawl's 2 s one
  EffectChoice crawl = ChooseEffect(7, false, 4, 0, false);
  swf::TFlashPlaceObject* place = RunEffect(crawl, bench.Effect);
  ASSERT_NE(place, nullptr);
  // From the left over 20 frames, at k = 15: 15 × 300 / 20 − 200.
  EXPECT_EQ(place->Place().Matrix->TranslateX, 25 * 20);
  // A dissolve of an object without area appears.
  test::EffectBench flat(10, 5);
  // With zero height the object has no area. The dissolve choice still returns a placement, while
  // the motion-path choice for the same effect returns null.
  flat.Effect.Height = 0;
  EXPECT_NE(RunEffect(ChooseEffect(9, false, 0, 0, false), flat.Effect), nullptr);
  EXPECT_EQ(RunEffect(ChooseEffect(0, false, 0, 0, true), flat.Effect), nullptr);
}

} // namespace
} // namespace movelle::effects

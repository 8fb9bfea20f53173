// Transform entrances: the placement (scale, translation, alpha) of frames at k = 0, a middle
// frame and k = N, as the effects' formulas give them for a 200 × 100 object at (100, 50) on a
// 720 × 540 slide over N = 10 frames.
#include "effects/effect_generators.h"
#include "effects_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace movelle::effects {
namespace {

using test::EffectBench;

// One table row: effect type and direction code, frame k of the 10, the expected scale on each
// axis, the expected translation in pixels, and the expected alpha add term, where an empty
// optional means no colour transform or an add term of zero.
struct PoseCase {
  const char* name;
  int type, code, k;
  double scaleX, scaleY;
  int32_t x, y;
  std::optional<int32_t> alphaAdd;
};

// Worked rows for the 200 × 100 object at (100, 50): fly from left starts one width off the left
// edge at −200 and covers 300 pixels, so k = 5 gives −200 + 5 × 300 / 10 = −50. Fly from right
// runs from 100 to the slide's right edge at 720, so k = 5 gives 100 + 620 / 2 = 410. Ascend
// starts 40 pixels low, so k = 5 gives 90 − 20 = 70. Stretch across keeps the centre at x = 200,
// so half the width gives 200 − 50 = 150.
const PoseCase kPoseCases[] = {
    {"fly from left, start", 2, 3, 0, 1, 1, -200, 50, {}},
    {"fly from left, middle", 2, 3, 5, 1, 1, -50, 50, {}},
    {"fly from left, end", 2, 3, 10, 1, 1, 100, 50, {}},
    {"fly from right, middle", 2, 1, 5, 1, 1, 410, 50, {}},
    {"fly from top, middle", 2, 4, 5, 1, 1, 100, -25, {}},
    {"fly from bottom right, middle", 2, 8, 5, 1, 1, 410, 295, {}},
    {"stretch across, middle", 17, 1, 5, 0.5, 1, 150, 50, {}},
    {"stretch across, end", 17, 1, 10, 1, 1, 100, 50, {}},
    {"stretch from bottom, middle", 17, 2, 5, 1, 0.5, 100, 100, {}},
    {"stretch from right, middle", 17, 5, 5, 0.5, 1, 200, 50, {}},
    {"zoom in, middle", 23, 1, 5, 0.5, 0.5, 150, 75, {}},
    {"zoom from screen centre, middle", 23, 2, 5, 0.5, 0.5, 230, 160, {}},
    {"zoom in slightly, start", 23, 3, 0, 0.5, 0.5, 125, 62, {}},
    {"zoom out, middle (12.5 rounds to 12)", 23, 4, 5, 1.5, 1.5, 50, 38, {}},
    {"zoom from bottom, middle", 23, 5, 5, 1.5, 1.5, 50, 320, {}},
    {"zoom out slightly, middle", 23, 6, 5, 1.1, 1.1, 90, 23, {}},
    {"zoom out, end", 23, 4, 10, 1, 1, 100, 50, {}},
    {"swivel, start", 19, 1, 0, 0, 1, 200, 50, {}},
    {"swivel, middle (mirrored)", 19, 1, 5, -1, 1, 300, 50, {}},
    {"swivel, end", 19, 1, 10, 1, 1, 100, 50, {}},
    {"ascend, start", 39, 0, 0, 1, 1, 100, 90, -255},
    {"ascend, middle", 39, 0, 5, 1, 1, 100, 70, -128},
    {"ascend, end", 39, 0, 10, 1, 1, 100, 50, -1},
    {"descend, middle", 42, 0, 5, 1, 1, 100, 30, -128},
    {"faded zoom, middle", 48, 0, 5, 0.5, 0.5, 150, 75, -128},
    {"glide, middle", 49, 0, 5, 0.5, 1, 112, 50, -128},
    {"expand, middle", 50, 0, 5, 0.875, 1, 112, 50, -128},
    {"stretchy, middle", 45, 0, 5, 1.125, 1, 88, 50, -128},
    {"fold, middle", 53, 0, 5, 1.5, 0.5, 50, 320, -128},
    {"rise up, middle", 34, 0, 5, 1, 1, 100, 234, -128},
    {"rise up, end", 34, 0, 10, 1, 1, 100, 50, -1},
    {"credits, middle", 28, 0, 5, 1, 1, 100, 220, {}},
    {"credits, end", 28, 0, 10, 1, 1, 100, 50, {}},
    {"thin line, start", 36, 0, 0, 1.5, 1.0 / 18, -100, 97, {}},
    {"thin line, end", 36, 0, 10, 1, 1, 100, 50, {}},
    {"light speed, start", 32, 0, 0, 1, 1, -200, 50, {}},
    {"float, end", 30, 0, 10, 1, 1, 100, 50, -1},
    {"boomerang, end", 25, 0, 10, 1, 1, 100, 50, {}},
    {"bounce, start", 26, 0, 0, 1, 1, 0, -150, {}},
    {"bounce, end", 26, 0, 10, 1, 1, 100, 50, {}},
    {"zip, end", 46, 0, 10, 1, 1, 100, 50, -1},
    {"appear", 1, 0, 5, 1, 1, 100, 50, {}},
};

// Cases are named by what they show, in test names and failure messages.
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; each test instance gets its row from kPoseCases.
class EntranceTransform : public testing::TestWithParam<PoseCase> {};

TEST_P(EntranceTransform, PlacesTheObjectAsTheFormulaSays) {
  const PoseCase& c = GetParam();
  // Ten frames with the bench positioned at frame k of the row.
  EffectBench bench(10, c.k);
  bench.Effect.Direction = c.code;
  GenerateEntrance(c.type, bench.Effect);
  // The generator's return value is not used here; the pose is read from the newest placement the
  // bench has recorded, which must exist and carry a matrix.
  const swf::TFlashPlaceObject* place = bench.LastPlacement();
  ASSERT_NE(place, nullptr);
  ASSERT_TRUE(place->Place().Matrix);
  const swf::TSWFMatrix& m = *place->Place().Matrix;
  // A zero scale is written as the smallest one, which shows the same (nothing).
  EXPECT_NEAR(test::ScaleOf(m.ScaleX), c.scaleX, 1e-4);
  EXPECT_NEAR(test::ScaleOf(m.ScaleY), c.scaleY, 1e-4);
  EXPECT_NE(m.ScaleX, 0);
  // Translations are stored in twips, 20 per pixel, so 100 pixels is expected as 2000.
  EXPECT_EQ(m.TranslateX, c.x * 20);
  EXPECT_EQ(m.TranslateY, c.y * 20);
  const auto& color = place->Place().ColorTransform;
  // Rows that expect an alpha add term need a colour transform; for the rest, having none and
  // having an add term of 0 are treated the same.
  if (c.alphaAdd) {
    ASSERT_TRUE(color);
    EXPECT_EQ(color->AddA, *c.alphaAdd);
  } else {
    EXPECT_TRUE(!color || color->AddA == 0);
  }
}

// Test names are built from the case names with every character other than a letter or digit
// dropped, so "fly from left, start" becomes "flyfromleftstart"; these names must stay distinct.
INSTANTIATE_TEST_SUITE_P(Table, EntranceTransform, testing::ValuesIn(kPoseCases),
                         [](const testing::TestParamInfo<PoseCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Where the placement's matrix puts the object's centre.
std::pair<double, double> centreOf(const swf::TSWFMatrix& m, double w, double h) {
  const double x = w / 2 * 20, y = h / 2 * 20;
  return {(test::ScaleOf(m.ScaleX) * x + test::ScaleOf(m.SkewY) * y + m.TranslateX) / 20,
          (test::ScaleOf(m.SkewX) * x + test::ScaleOf(m.ScaleY) * y + m.TranslateY) / 20};
}

// For each of types 31, 44 and 33 and every frame from 1 to 10, the centre must stay at (200,
// 100); the 1.5-pixel tolerance absorbs the rounding of translation and scale.
TEST(EntranceTransformTurn, GrowAndTurnSpinnerAndPinwheelTurnAboutTheObjectsCentre) {
  for (int type : {31, 44, 33})
    for (int k = 1; k <= 10; ++k) {
      EffectBench bench(10, k);
      GenerateEntrance(type, bench.Effect);
      const auto& m = *bench.LastPlacement()->Place().Matrix;
      auto [cx, cy] = centreOf(m, 200, 100);
      EXPECT_NEAR(cx, 200, 1.5) << "type " << type << " k " << k;
      EXPECT_NEAR(cy, 100, 1.5) << "type " << type << " k " << k;
    }
}

TEST(EntranceTransformTurn, GrowAndTurnStartsTurnedAQuarterAndFaded) {
  EffectBench bench(10, 5);
  GenerateEntrance(31, bench.Effect);
  const auto* place = bench.LastPlacement();
  const auto& m = *place->Place().Matrix;
  // Half-way: scale 0.5, turned by 45 degrees, alpha add −round(127).
  EXPECT_NEAR(std::hypot(test::ScaleOf(m.ScaleX), test::ScaleOf(m.SkewX)), 0.5, 1e-3);
  EXPECT_NEAR(std::fabs(test::ScaleOf(m.SkewX)), 0.5 * std::sqrt(0.5), 1e-3);
  EXPECT_EQ(place->Place().ColorTransform->AddA, -127);
}

// Fly from left (type 2) runs first; the fade (type 10) is handed the fly's placement and must
// return that same placement rather than emit a second one.
TEST(EntranceTransformReuse, FlyAndFadeOfOneObjectShareOnePlacement) {
  EffectBench bench(10, 5);
  bench.Effect.Direction = 3;
  swf::TFlashPlaceObject* fly = GenerateEntrance(2, bench.Effect);
  ASSERT_NE(fly, nullptr);
  // The copy keeps the same frame and object, so both effects describe the same moment.
  TAnEffect fade = bench.Effect;
  fade.Placement = fly;
  EXPECT_EQ(GenerateEntrance(10, fade), fly);
  ASSERT_EQ(bench.Placements().size(), 1u);
  // The fly's translation from k = 5 survives the fade, and the fade's alpha multiplier at
  // half-way is 128 of 256.
  EXPECT_EQ(fly->Place().Matrix->TranslateX, -50 * 20);
  EXPECT_EQ(fly->Place().ColorTransform->MultA, 128);
}

// A zoom handed the fly's placement overwrites its matrix with zoom-in's pose (x = 150 at k = 5)
// and leaves the movie's object list at the same length.
TEST(EntranceTransformReuse, ATransformWithAGivenPlacementChangesItAndAddsNoTag) {
  EffectBench bench(10, 5);
  bench.Effect.Direction = 3;
  swf::TFlashPlaceObject* fly = GenerateEntrance(2, bench.Effect);
  const size_t objects = bench.Movie->ObjectList().size();
  TAnEffect zoom = bench.Effect;
  zoom.Placement = fly;
  zoom.Direction = 1;
  EXPECT_EQ(GenerateEntrance(23, zoom), fly);
  EXPECT_EQ(bench.Movie->ObjectList().size(), objects);
  EXPECT_EQ(fly->Place().Matrix->TranslateX, 150 * 20);
  // Zoom "out slightly" changes it but hands nothing on.
  zoom.Direction = 6;
  EXPECT_EQ(GenerateEntrance(23, zoom), nullptr);
}

// Frame 11 of 10 lies past the effect's window; with a delay of 0.5 set, frame 3 also falls
// outside it. Neither call returns a placement or adds an object to the movie.
TEST(EntranceTransformWindow, OutsideTheWindowNothingIsEmitted) {
  EffectBench bench(10, 11);
  const size_t objects = bench.Movie->ObjectList().size();
  EXPECT_EQ(GenerateEntrance(2, bench.Effect), nullptr);
  bench.Effect.Frame = 3;
  bench.Effect.Delay = 0.5f;
  EXPECT_EQ(GenerateEntrance(2, bench.Effect), nullptr);
  EXPECT_EQ(bench.Movie->ObjectList().size(), objects);
}

// Direction code 9 matches no case of fly, stretch, zoom or swivel, so the placement keeps the
// object's own pose: 2000 twips is x = 100, and 65536 is a scale of 1.0 in 16.16 fixed point.
TEST(EntranceTransformWindow, UnknownDirectionLeavesTheBasePlacement) {
  EffectBench bench(10, 5);
  bench.Effect.Direction = 9;
  for (int type : {2, 17, 23, 19}) {
    GenerateEntrance(type, bench.Effect);
    const auto& m = *bench.LastPlacement()->Place().Matrix;
    EXPECT_EQ(m.TranslateX, 2000) << type;
    EXPECT_EQ(m.ScaleX, 65536) << type;
  }
}

// Flash once (type 11) leaves depth 5 empty once its last frame is reached, while half-way it is
// still there.
TEST(EntranceTransformWindow, FlashOnceIsGoneAfterItsWindow) {
  EffectBench bench(10, 10);
  GenerateEntrance(11, bench.Effect);
  EXPECT_FALSE(bench.Occupied(5));
  EffectBench middle(10, 5);
  GenerateEntrance(11, middle.Effect);
  EXPECT_TRUE(middle.Occupied(5));
}

} // namespace
} // namespace movelle::effects

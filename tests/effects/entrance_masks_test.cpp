// Masked entrances: the mask outlines of frames at k = 0, a middle frame and k = N for a
// 200 × 100 object over N = 10 frames, and how masked placements are made and shared.
#include "effects/effect_generators.h"
#include "effects/entrance_masks.h"
#include "effects_test_support.h"
#include "swf/movie/flash_sprite.h"

#include <gtest/gtest.h>

namespace movelle::effects {
namespace {

using test::EffectBench;

// One row of the table: effect type, direction code and step k over N = 10, the figures the mask
// must hold in the object's own coordinates, and whether it must report the whole box.
struct MaskCase {
  const char* name;
  int type, code, k;
  std::vector<MaskFigure> figures;
  bool whole = false;
};

// All rows use the bench's 200 × 100 object. A wipe from the left at k = 5 opens 5/10 of the
// width, 100 pixels, and box in pairs the full box with a 100 × 50 inner rectangle. The pie radius
// 112 is the centre-to-corner distance √(100² + 50²) ≈ 111.8, and an unknown wipe direction gives
// no figures and no whole box.
const MaskCase kMaskCases[] = {
    {"wipe from left, start", 22, 2, 0, {MaskRect{0, 0, 0, 100}}},
    {"wipe from left, middle", 22, 2, 5, {MaskRect{0, 0, 100, 100}}},
    {"wipe from left, end", 22, 2, 10, {MaskRect{0, 0, 200, 100}}, true},
    {"wipe from bottom, middle", 22, 1, 5, {MaskRect{0, 50, 200, 50}}},
    {"wipe from top, middle", 22, 3, 5, {MaskRect{0, 0, 200, 50}}},
    {"wipe from right, middle", 22, 4, 5, {MaskRect{100, 0, 100, 100}}},
    {"box out, middle", 4, 2, 5, {MaskRect{50, 25, 100, 50}}},
    {"box in, middle", 4, 1, 5, {MaskRect{0, 0, 200, 100}, MaskRect{50, 25, 100, 50}}},
    {"split horizontal in, middle", 16, 1, 5, {MaskRect{0, 0, 200, 25}, MaskRect{0, 75, 200, 25}}},
    {"split vertical in, middle", 16, 2, 5, {MaskRect{0, 0, 50, 100}, MaskRect{150, 0, 50, 100}}},
    {"split horizontal out, middle", 16, 3, 5, {MaskRect{0, 25, 200, 50}}},
    {"split vertical out, start", 16, 4, 0, {MaskRect{100, 0, 0, 100}}},
    {"circle out, middle (29.5 rounds to 30)", 6, 2, 5, {MaskEllipse{30, 14, 141, 71}}},
    {"circle in, start", 6, 1, 0, {MaskRect{-42, -20, 283, 141}, MaskEllipse{-42, -20, 283, 141}}},
    {"diamond out, middle", 8, 2, 5, {MaskDiamond{0, 0, 200, 100}}},
    {"plus in, middle", 13, 1, 5,
     {MaskRect{0, 0, 50, 25}, MaskRect{150, 0, 50, 25}, MaskRect{0, 75, 50, 25}, MaskRect{150, 75, 50, 25}}},
    {"plus out, end", 13, 2, 10,
     {MaskRect{0, 0, 200, 100}, MaskRect{0, 0, 0, 0}, MaskRect{200, 0, 0, 0}, MaskRect{0, 100, 0, 0},
      MaskRect{200, 100, 0, 0}},
     true},
    {"wedge, middle", 20, 0, 5, {MaskPie{100, 50, 112, 180, 179.99}}},
    {"wheel of 3 spokes, middle", 21, 3, 5,
     {MaskPie{100, 50, 112, -90, 60}, MaskPie{100, 50, 112, 30, 60}, MaskPie{100, 50, 112, 150, 60}}},
    {"peek from below, middle", 12, 1, 5, {MaskRect{0, 0, 200, 50}}},
    {"ease in, middle", 29, 0, 5, {MaskRect{100, 0, 100, 100}}},
    {"unknown wipe direction: empty", 22, 7, 5, {}},
};

// Cases are named by what they show, in test names and failure messages.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class EntranceMaskTable : public testing::TestWithParam<MaskCase> {};

// The mask for step k of 10 is built with the row's direction code, and both its figures and its
// Whole flag must match the row.
TEST_P(EntranceMaskTable, OutlinesFollowTheFormula) {
  const MaskCase& c = GetParam();
  EffectBench bench(10, c.k);
  bench.Effect.Direction = c.code;
  auto frame = EntranceMask(c.type, bench.Effect, {c.k, 10, c.k});
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Mask.Figures, c.figures);
  EXPECT_EQ(frame->Mask.Whole, c.whole);
}

// gtest accepts only letters, digits and underscores in test names, so each name is the case name
// with every other character dropped.
INSTANTIATE_TEST_SUITE_P(Table, EntranceMaskTable, testing::ValuesIn(kMaskCases),
                         [](const testing::TestParamInfo<MaskCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// For a 100 × 60 object the middle frame's inner rectangle is half each side, 50 × 30, centred at
// (25, 15). The first figure is the outer box.
TEST(EntranceMask, BoxInOfA100By60BoxLeavesA50By30HoleAtTheMiddleFrame) {
  EffectBench bench(10, 5);
  bench.Effect.Width = 100;
  bench.Effect.Height = 60;
  bench.Effect.Direction = 1;
  auto frame = EntranceMask(4, bench.Effect, {5, 10, 5});
  ASSERT_EQ(frame->Mask.Figures.size(), 2u);
  EXPECT_EQ(frame->Mask.Figures[1], MaskFigure(MaskRect{25, 15, 50, 30}));
}

// At step 5 of 10, peek (type 12) with direction 1 places the object at Y 100, the bench's 50 plus
// half its height, and with direction 4 at X 200, 100 plus half its width. Ease in (type 29)
// places it at X 75.
TEST(EntranceMask, PeekAndEaseInMoveTheMaskedObject) {
  EffectBench bench(10, 5);
  bench.Effect.Direction = 1;
  EXPECT_EQ(EntranceMask(12, bench.Effect, {5, 10, 5})->Place.Y, 100);
  bench.Effect.Direction = 4;
  EXPECT_EQ(EntranceMask(12, bench.Effect, {5, 10, 5})->Place.X, 200);
  EXPECT_EQ(EntranceMask(29, bench.Effect, {5, 10, 5})->Place.X, 75);
}

TEST(EntranceMask, StripsRunDiagonallyAndCheckerboardCellsOpenTogether) {
  EffectBench bench(10, 5);
  bench.Effect.Direction = 4; // from the left, strip 0 at the top; strips of (100 + 12 − 4) / 12 = 9 pixels
  auto strips = EntranceMask(18, bench.Effect, {5, 10, 5})->Mask.Figures;
  ASSERT_EQ(strips.size(), 12u);
  // Eleven strips of 9 pixels cover 99 rows, leaving a last strip 1 pixel high at y 99. It has
  // opened only 51 of 200 pixels against the first strip's 150.
  EXPECT_EQ(strips.front(), MaskFigure(MaskRect{0, 0, 150, 9}));
  EXPECT_EQ(strips.back(), MaskFigure(MaskRect{0, 99, 51, 1}));
  bench.Effect.Direction = 1; // 7 cells of 29 pixels a row, each open 14.5 → 14 pixels
  auto cells = EntranceMask(5, bench.Effect, {5, 10, 5})->Mask.Figures;
  EXPECT_EQ(cells.front(), MaskFigure(MaskRect{0, 0, 14, 10}));
  EXPECT_EQ(cells[7], MaskFigure(MaskRect{14, 10, 14, 10})); // the second row is shifted half a cell
}

// Random bars (type 14) over a one-pixel row must keep something placed at depth 5 in every frame
// from k = 0 to 10.
TEST(EntranceMask, RandomBarsOfARowOfOnePixelShowItInEveryFrame) {
  for (int k = 0; k <= 10; ++k) {
    EffectBench bench(10, k);
    bench.Effect.Height = 1;
    bench.Effect.Direction = 1;
    GenerateEntrance(14, bench.Effect);
    EXPECT_TRUE(bench.Occupied(5)) << k;
  }
}

// Rows are counted as the summed heights of the mask's rectangles. One row is shown already at k =
// 0, and at k = N the mask reports Whole instead.
TEST(EntranceMask, RandomBarsShowAGrowingFixedSetOfRows) {
  EffectBench bench(10, 0);
  bench.Effect.Direction = 1;
  auto rows = [&](int k) {
    int shown = 0;
    for (const auto& f : RandomBarsMask(bench.Effect, {k, 10, k}).Figures) shown += std::get<MaskRect>(f).H;
    return shown;
  };
  EXPECT_EQ(rows(0), 1);
  EXPECT_EQ(rows(5), 9 * 5 + 1); // (count − 1) div N per frame
  EXPECT_TRUE(RandomBarsMask(bench.Effect, {10, 10, 10}).Whole);
}

// Each figure must be a MaskRect, or std::get throws bad_variant_access.
int cellArea(const MaskFigures& mask) {
  int area = 0;
  for (const auto& f : mask.Figures) area += std::get<MaskRect>(f).W * std::get<MaskRect>(f).H;
  return area;
}

// Identity fixes which cells open: the same identity gives the same figures, and a changed Effect
// member gives different ones.
TEST(EntranceMask, DissolveIsTheSameForOneEffectAndNeverDrawsMoreThanTheBox) {
  EffectBench bench(10, 0);
  bench.Effect.Identity = {3, 7, 1};
  const MaskFigures first = DissolveMask(bench.Effect, {4, 10, 4});
  EXPECT_EQ(DissolveMask(bench.Effect, {4, 10, 4}).Figures, first.Figures);
  TAnEffect other = bench.Effect;
  other.Identity.Effect = 2;
  EXPECT_NE(DissolveMask(other, {4, 10, 4}).Figures, first.Figures);
  // Ten cells of one pixel over 13 frames: 12 × round(10 / 13) = 12 cells would be more.
  TAnEffect small = bench.Effect;
  small.Width = 10;
  small.Height = 1;
  EXPECT_EQ(cellArea(DissolveMask(small, {12, 13, 12})), 10);
  // The cells of a frame stay shown in the next.
  const MaskFigures later = DissolveMask(bench.Effect, {6, 10, 6});
  EXPECT_GT(cellArea(later), cellArea(first));
}

// A 2,000,000-pixel box must not yield one figure per row or cell. Dissolve stays within 216
// figures, and random bars across a 2,000,000-wide box within 1024.
TEST(EntranceMask, DissolveOfAHugeBoxStaysBounded) {
  EffectBench bench(10, 0);
  bench.Effect.Width = 1;
  bench.Effect.Height = 2000000;
  EXPECT_LE(DissolveMask(bench.Effect, {5, 10, 5}).Figures.size(), 216u);
  bench.Effect.Direction = 2;
  bench.Effect.Width = 2000000;
  EXPECT_LE(RandomBarsMask(bench.Effect, {5, 10, 5}).Figures.size(), 1024u);
}

// Sums such as X + Width exceed the int32 range here. Every masked type listed, and type 2, must
// run without throwing.
TEST(MaskedPlacement, AnObjectFarBeyondAnySlideIsPlacedWithoutOverflow) {
  EffectBench bench(10, 5);
  bench.Effect.X = 2000000000;
  bench.Effect.Left = -2000000000;
  bench.Effect.Width = INT32_MAX;
  bench.Effect.Height = INT32_MAX;
  for (int type : {3, 4, 5, 6, 8, 13, 16, 18, 20, 22}) {
    bench.Effect.Direction = 1;
    EXPECT_NO_THROW(GenerateEntrance(type, bench.Effect)) << type;
  }
  EXPECT_NO_THROW(GenerateEntrance(2, bench.Effect));
}

// At step 5 of a wipe from the left, the placed sprite holds the mask first with ClipDepth 2, and
// then the object named "mc_Gif". The mask is 100 × 100 pixels in twips, half of the 200-wide
// object, and the sprite sits at X 100 pixels.
TEST(MaskedPlacement, ShowsTheObjectInASpriteUnderItsMask) {
  EffectBench bench(10, 5);
  bench.Effect.Direction = 2;
  swf::TFlashPlaceObject* place = GenerateEntrance(22, bench.Effect);
  ASSERT_NE(place, nullptr);
  auto* sprite = dynamic_cast<swf::TFlashSprite*>(place->Visual());
  ASSERT_NE(sprite, nullptr);
  auto* maskPlace = dynamic_cast<swf::TFlashPlaceObject*>(sprite->ObjectList()[0].get());
  auto* objectPlace = dynamic_cast<swf::TFlashPlaceObject*>(sprite->ObjectList()[1].get());
  EXPECT_EQ(maskPlace->Place().ClipDepth, 2);
  EXPECT_EQ(objectPlace->Visual(), bench.Object);
  EXPECT_EQ(objectPlace->Place().Name, "mc_Gif");
  auto* mask = dynamic_cast<swf::TFlashShape*>(maskPlace->Visual());
  EXPECT_EQ(mask->Bounds, swf::TSWFRect::FromBounds(0, 0, 100 * 20, 100 * 20));
  EXPECT_EQ(place->Place().Matrix->TranslateX, 100 * 20);
}

// At k = 0 nothing is covered, so no placement is returned, depth 5 stays empty and the bench
// object remains the only shape. At k = N the object itself is placed, unmasked.
TEST(MaskedPlacement, NothingCoveredTakesTheObjectOffAndAWholeBoxNeedsNoMask) {
  EffectBench start(10, 0);
  start.Effect.Direction = 2;
  EXPECT_EQ(GenerateEntrance(22, start.Effect), nullptr);
  EXPECT_FALSE(start.Occupied(5));
  EXPECT_EQ(start.Movie->Shapes().Count(), 1u); // no empty mask shape was made
  EffectBench end(10, 10);
  end.Effect.Direction = 2;
  swf::TFlashPlaceObject* place = GenerateEntrance(22, end.Effect);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Visual(), end.Object);
}

// A second call for the same frame adds no shape or sprite. Moving on to frame 6 adds exactly one
// new mask shape.
TEST(MaskedPlacement, IdenticalMasksShareTheirShapeAndSprite) {
  EffectBench bench(10, 5);
  bench.Effect.Direction = 1;
  GenerateEntrance(4, bench.Effect);
  const size_t shapes = bench.Movie->Shapes().Count(), sprites = bench.Movie->Sprites().Count();
  GenerateEntrance(4, bench.Effect);
  EXPECT_EQ(bench.Movie->Shapes().Count(), shapes);
  EXPECT_EQ(bench.Movie->Sprites().Count(), sprites);
  bench.Effect.Frame = 6;
  GenerateEntrance(4, bench.Effect);
  EXPECT_EQ(bench.Movie->Shapes().Count(), shapes + 1);
}

// Taking character ids until CurrentObjID passes 65535 uses up SWF's 16-bit id range. The masked
// placement then falls back to the object itself.
TEST(MaskedPlacement, AMaskWithNoIdentifierLeftShowsTheObjectUnmasked) {
  EffectBench bench(10, 5);
  while (bench.Movie->CurrentObjID() <= 65535) bench.Movie->TakeCharacterID();
  bench.Effect.Direction = 2;
  swf::TFlashPlaceObject* place = GenerateEntrance(22, bench.Effect);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->Visual(), bench.Object);
}

} // namespace
} // namespace movelle::effects

// The decoding budget of a presentation: what fits is taken, nothing past it; store entries that
// name one picture share it, and pictures past the budget are left out saying why.
#include "pptfile/decode_budget.h"
#include "pptfile/presentation.h"
#include "picture_bomb_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using namespace test;
using ::testing::HasSubstr;

// 1 MiB = 1048576 bytes.
constexpr uint32_t kMiB = 1 << 20;

// Trace with a 10-byte budget: 4 is taken, leaving 6; 7 is refused and nothing changes; 6 is
// taken, leaving 0; 0 still fits; 1 is refused.
TEST(DecodeBudget, TakesWhatFitsAndNothingPastIt) {
  TDecodeBudget budget({.MaxBytes = 10, .MaxPixels = 100});
  const struct {
    uint64_t bytes;
    bool taken;
    uint64_t left;
  } steps[] = {{4, true, 6}, {7, false, 6}, {6, true, 0}, {0, true, 0}, {1, false, 0}};
  for (const auto& step : steps) {
    EXPECT_EQ(budget.TakeBytes(step.bytes), step.taken) << step.bytes;
    EXPECT_EQ(budget.BytesLeft(), step.left) << step.bytes;
  }
  EXPECT_TRUE(budget.TakePixels(100)) << "pixels are counted apart from bytes";
  EXPECT_FALSE(budget.TakePixels(1));
  // RefusePixels both returns a message and records one refusal line.
  EXPECT_THAT(budget.RefusePixels("a stored png picture", 7), HasSubstr("decoding budget"));
  ASSERT_EQ(budget.Refusals().size(), 1u);
  EXPECT_THAT(budget.Refusals()[0], HasSubstr("a stored png picture left out"));
}

// Forty store entries share one 2 MiB picture. Charging the 8 MiB budget once leaves 6 MiB;
// charging each entry would exhaust the budget after four.
TEST(DecodeBudget, EntriesNamingOnePictureShareItsBytes) {
  const PictureBomb bomb = buildPictureBomb(40, 1, 2 * kMiB);
  const auto p = TPresentation::CreateFromBytes(bomb.file, {.DecodeLimits = {.MaxBytes = 8 * kMiB}}, "bomb.ppt");
  const auto& items = p->PictureStore().Items();
  ASSERT_EQ(items.size(), 40u);
  for (const TPictureAtom& item : items) {
    EXPECT_EQ(item.Identity(), items[0].Identity());
    EXPECT_GE(item.Data().size(), 2 * kMiB) << item.Problem();
  }
  EXPECT_EQ(p->DecodeBudget().BytesLeft(), 6 * kMiB) << "inflated once for all forty entries";
  EXPECT_TRUE(p->DecodeBudget().Refusals().empty());
}

// Six 1 MiB pictures against 3.5 MiB: the first three take 3 MiB, and the 0.5 MiB left fits none
// of the other three, so each is refused.
TEST(DecodeBudget, PicturesPastTheBudgetAreLeftOutSayingWhy) {
  const PictureBomb bomb = buildPictureBomb(6, 6, kMiB);
  const auto p = TPresentation::CreateFromBytes(bomb.file, {.DecodeLimits = {.MaxBytes = 3 * kMiB + kMiB / 2}},
                                                "bomb.ppt");
  const auto& items = p->PictureStore().Items();
  ASSERT_EQ(items.size(), 6u);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    if (i < 3) {
      EXPECT_GE(items[i].Data().size(), kMiB) << items[i].Problem();
    } else {
      EXPECT_TRUE(items[i].Data().empty());
      EXPECT_THAT(items[i].Problem(), HasSubstr("decoding budget"));
    }
  }
  EXPECT_EQ(p->DecodeBudget().Refusals().size(), 3u) << "one line per picture left out";
  EXPECT_THAT(p->DecodeBudget().Refusals()[0], HasSubstr("a stored wmf picture left out"));
}

} // namespace
} // namespace movelle::pptfile

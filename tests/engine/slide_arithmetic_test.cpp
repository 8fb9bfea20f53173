// The numbers a slide movie is built from: preview fit, end pause, advance timing, rotated
// placement, callout widening and rounding.
#include "engine/callout_bounds.h"
#include "engine/preview_layout.h"
#include "engine/rotated_placement.h"
#include "engine/slide_timing.h"

#include <gtest/gtest.h>

namespace movelle::engine {
namespace {

TEST(PreviewLayout, FitsTheSlideIntoTheBoxByItsLongerSide) {
  struct Case {
    int width, height;
    TPreviewLayout expected;
  };
  const Case cases[] = {
      {720, 540, {0, 0, 140, 105}},   // 4:3 fills the box
      {960, 540, {0, 13, 140, 79}},   // 16:9: 140 x 79, centred vertically
      {540, 720, {30, 0, 79, 105}},   // portrait: 105 high, centred (30.5 rounds to even)
      {1000, 100, {0, 46, 140, 14}},  // a banner (45.5 rounds to even)
      {0, 0, {0, 0, 140, 105}},       // no area: the whole box
      {100000, 1, {0, 52, 140, 1}},   // never below one pixel
  };
  for (const Case& c : cases) {
    const TPreviewLayout got = PreviewLayoutOf(c.width, c.height);
    EXPECT_EQ(got.X, c.expected.X) << c.width << "x" << c.height;
    EXPECT_EQ(got.Y, c.expected.Y) << c.width << "x" << c.height;
    EXPECT_EQ(got.Width, c.expected.Width) << c.width << "x" << c.height;
    EXPECT_EQ(got.Height, c.expected.Height) << c.width << "x" << c.height;
  }
}

TEST(SlideTiming, EndPauseGrowsWithTheSlideAndTheFrameRate) {
  struct Case {
    int frames, rate, expected;
  };
  const Case cases[] = {
      {360, 12, 72},   // 30 s: 30 x 0.15 = 4.5, at least 6 s
      {720, 24, 204},  // 30 s at 24: 4.5 + round(4) = 8.5 s
      {0, 12, 72},     // an empty slide still pauses 6 s
      {120, 12, 72},   // 10 s: 5 s, below 6
      {240, 12, 72},   // 20 s: 5 s
      {1200, 12, 120}, // 100 s: 10 s
      {2400, 12, 144}, // 200 s: 12 s
      {6000, 12, 240}, // 500 s: 20 s
      {7200, 12, 240}, // beyond 500 s: 20 s
      {180, 18, 144},  // 10 s at 18: 5 + round(3) = 8 s
      {300, 30, 300},  // 10 s at 30: 5 + round(5) = 10 s
      {0, 0, 0},       // no frame rate, no pause
  };
  for (const Case& c : cases) EXPECT_EQ(EndPauseFrames(c.frames, c.rate), c.expected) << c.frames << "@" << c.rate;
}

TEST(SlideTiming, AdvanceOnTimeAddsOnlyTheMissingFrames) {
  EXPECT_EQ(AdvanceTimeFrames(10, 12, 5), 50);
  EXPECT_EQ(AdvanceTimeFrames(100, 12, 5), 0);
  EXPECT_EQ(AdvanceTimeFrames(0, 24, 0.5), 12);
}

TEST(SlideTiming, RoundingIsToNearestWithTiesToEven) {
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {1e300, 2147483647}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
}

TEST(RotatedPlacement, TheImageCornerTurnsAroundTheShapeCentre) {
  struct Case {
    double degrees;
    TRotatedPlacement expected;
  };
  // A 100 x 50 image whose box stands at (200, 100); its centre is (250, 125).
  const Case cases[] = {
      {90, {275, 75, 50, 100, 50, 0}},       // corner top right of the box
      {180, {300, 150, 100, 50, 100, 50}},   // corner bottom right
      {270, {225, 175, 50, 100, 0, 100}},    // corner bottom left
      {-90, {225, 175, 50, 100, 0, 100}},    // negative angles count from 360
      {45, {232, 72, 106, 106, 35, 0}},
      {300, {203, 156, 93, 112, 0, 87}},
  };
  for (const Case& c : cases) {
    const TRotatedPlacement got = RotatePlacement(200, 100, 100, 50, c.degrees);
    EXPECT_EQ(got.X, c.expected.X) << c.degrees;
    EXPECT_EQ(got.Y, c.expected.Y) << c.degrees;
    EXPECT_EQ(got.Width, c.expected.Width) << c.degrees;
    EXPECT_EQ(got.Height, c.expected.Height) << c.degrees;
    EXPECT_EQ(got.OffsetX, c.expected.OffsetX) << c.degrees;
    EXPECT_EQ(got.OffsetY, c.expected.OffsetY) << c.degrees;
  }
}

TEST(CalloutBounds, ThePointerTipWidensTheBox) {
  struct Case {
    std::vector<float> adjustments;
    TBox expected;
  };
  const TBox box{100, 200, 50, 40};
  const Case cases[] = {
      {{0.5f, 0.5f}, box},                    // tip inside
      {{-0.5f, 0.5f}, {75, 200, 75, 40}},     // left of the box
      {{1.5f, 0.5f}, {100, 200, 75, 40}},     // right of it
      {{0.5f, -1.0f}, {100, 160, 50, 80}},    // above
      {{0.5f, 2.0f}, {100, 200, 50, 80}},     // below
      {{0.5f}, box},                          // too few adjustments
  };
  for (const Case& c : cases) EXPECT_EQ(WidenCalloutBounds(box, c.adjustments), c.expected);
  EXPECT_TRUE(IsCalloutType(105));
  EXPECT_TRUE(IsCalloutType(124));
  EXPECT_FALSE(IsCalloutType(1));
  EXPECT_FALSE(IsCalloutType(125));
}

} // namespace
} // namespace movelle::engine

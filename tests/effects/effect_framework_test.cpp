// The frame window, its rounding, path numbers and motion paths.
#include "effects/effect_math.h"
#include "effects/frame_window.h"
#include "effects/motion_path.h"
#include "effects/path_numbers.h"

#include <gtest/gtest.h>

#include <locale>

namespace movelle::effects {
namespace {

// At 10 frames per second, the window runs from frame 5 to frame 15 inclusive, so N + 1 frames get
// a step. K counts from the window's start: frame 10 gives K = 5.
TEST(EffectFrameWindow, EdgesOfTheWindowAreInsideAndTheirNeighboursOutside) {
  TAnEffect e;
  e.FrameRate = 10;
  e.Delay = 0.5f;    // S = 5
  e.Duration = 1.0f; // N = 10
  struct Case { int32_t frame; bool inside; int32_t k; } cases[] = {
      {4, false, 0}, {5, true, 0}, {10, true, 5}, {15, true, 10}, {16, false, 0}};
  for (const auto& c : cases) {
    e.Frame = c.frame;
    auto step = StepOf(e);
    // ASSERT rather than EXPECT, so that a missing step stops before step-> is dereferenced.
    ASSERT_EQ(step.has_value(), c.inside) << "frame " << c.frame;
    if (step) {
      EXPECT_EQ(step->K, c.k);
      EXPECT_EQ(step->N, 10);
    }
  }
}

// The start frame is the delay times the frame rate, rounded as the EffectMath test below requires
// and clamped at zero.
TEST(EffectFrameWindow, DelayRoundsToNearestAndNeverBelowZero) {
  struct Case { float delay; int32_t rate; int32_t start; } cases[] = {
      {0.04f, 12, 0}, // 0.48 rounds down
      {0.125f, 12, 2}, // 1.5 rounds to even
      {0.2083f, 12, 2}, // 2.4996
      {-1.0f, 12, 0}, // a negative start counts from 0
  };
  for (const auto& c : cases) {
    TAnEffect e;
    e.Delay = c.delay;
    e.FrameRate = c.rate;
    EXPECT_EQ(FrameWindow::Of(e).Start, c.start) << c.delay;
  }
}

// Even a zero duration yields a step. That single frame is already the last, and reversing it
// keeps K at 0.
TEST(EffectFrameWindow, AnEmptyWindowIsOneFinalFrame) {
  TAnEffect e;
  e.Duration = 0;
  auto step = StepOf(e);
  ASSERT_TRUE(step);
  EXPECT_TRUE(step->Last());
  EXPECT_EQ(step->Reversed().K, 0);
}

// Ties go to the even neighbour (2.5 gives 2, −1.5 gives −2), values beyond int32 clamp to its
// limits, and NaN gives 0.
TEST(EffectMath, RoundingIsToNearestWithTiesToEvenAndSaturates) {
  struct Case { double x; int32_t rounded; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {12.5, 12}, {2.4999, 2}, {1e300, INT32_MAX}, {-1e300, INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(RoundEven(c.x), c.rounded) << c.x;
  EXPECT_EQ(RoundEven(std::nan("")), 0);
}

// A comma is accepted as the decimal point. Empty text, a lone sign, trailing characters, an
// overflowing exponent, "nan" and a doubled point each give no value.
TEST(PathNumbers, ParseWithPointOrCommaAndRejectOtherText) {
  EXPECT_EQ(ParsePathNumber("0.5"), 0.5);
  EXPECT_EQ(ParsePathNumber("0,5"), 0.5);
  EXPECT_EQ(ParsePathNumber("-4.72222E-6"), -4.72222E-6);
  EXPECT_EQ(ParsePathNumber("1.38889e-6"), 1.38889E-6);
  for (const char* bad : {"", "-", "0.5x", "1e999", "nan", "0..5"}) EXPECT_FALSE(ParsePathNumber(bad)) << bad;
}

// A user locale whose decimal separator is "," changes nothing.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(PathNumbers, AGlobalLocaleWithCommaDecimalsDoesNotChangeTheResult) {
  // The comma locale is installed globally, and the previous one is restored before any
  // expectation, so a failure cannot leave it in place for other tests.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const auto value = ParsePathNumber("0.25");
  // The path parser must also read "0.5" as a half under this locale. The expected x of 560 is the
  // same as in the plain MotionPath case.
  const auto path = ParseMotionPath("M 0 0 L 0.5 0 E", {720, 540, 100, 50, 200, 100}, false);
  std::locale::global(previous);
  EXPECT_EQ(value, 0.25);
  ASSERT_EQ(path.Count(), 2);
  EXPECT_EQ(path.Points[1], (TPathPoint{560, 100}));
}

TEST(MotionPath, PointsAreSlideFractionsFromTheObjectsCentre) {
  // Points start at the object's centre, (100 + 200 / 2, 50 + 100 / 2) = (200, 100), and add slide
  // fractions: 0.5 × 720 + 200 = 560.
  const PathFrame frame{720, 540, 100, 50, 200, 100};
  const TMotionPath plain = ParseMotionPath("M 0 0 L 0.5 0 E", frame, false);
  EXPECT_TRUE(plain.Parsed);
  EXPECT_EQ(plain.Points, (std::vector<TPathPoint>{{200, 100}, {560, 100}}));
  // With the return flag the path comes back to its start, here repeating the first point at the
  // end.
  const TMotionPath back = ParseMotionPath("M 0 0 L 0.5 0 E", frame, true);
  EXPECT_EQ(back.Points, (std::vector<TPathPoint>{{200, 100}, {560, 100}, {200, 100}}));
  // Curve controls are points too; the text after E is not read; an exponent's e stays a number.
  const TMotionPath curve = ParseMotionPath("M 0 0 C 0.1 0 0.2 0 0.3 1E-6 E 9 9", frame, false);
  EXPECT_EQ(curve.Count(), 4);
  // 0.3 × 720 + 200 = 416, and 1E-6 × 540 is too small to move y from 100.
  EXPECT_EQ(curve.Points[3], (TPathPoint{416, 100}));
}

// The thrown PathError must quote the offending token. FAIL catches the case where nothing is
// thrown.
TEST(MotionPath, ABadNumberIsAnErrorNamingIt) {
  try {
    ParseMotionPath("M 0 0 L 0.5 0..1 E", {720, 540, 0, 0, 10, 10}, false);
    FAIL() << "no error";
  } catch (const PathError& error) {
    EXPECT_NE(std::string(error.what()).find("\"0..1\""), std::string::npos) << error.what();
  }
}

TEST(MotionPath, FollowingSpreadsFramesOverSegmentsOrSkipsPoints) {
  TMotionPath path;
  path.Points = {{0, 0}, {100, 0}, {100, 100}};
  // Fewer points than frames: 10 div 3 = 3 frames per segment.
  struct Case { int32_t k, n; TPathPoint at; } cases[] = {
      {0, 10, {0, 0}}, {1, 10, {33, 0}}, {3, 10, {100, 0}}, {4, 10, {100, 33}}, {10, 10, {100, 100}},
      // More points than frames: every second point, the last segment at the end.
      {0, 2, {100, 100}}, {1, 2, {100, 100}}, {2, 2, {100, 100}}};
  // With 10 frames, frame 1 is a third of the way along the first segment, 100 / 3 = 33, and frame
  // 4 is a third into the second. Frame 10 ends on the last point.
  for (const auto& c : cases) EXPECT_EQ(FollowPath(path, c.k, c.n), c.at) << c.k << "/" << c.n;
  // A single point leaves no segment to follow, so FollowPath must throw.
  path.Points.resize(1);
  EXPECT_THROW(FollowPath(path, 0, 10), PathError);
}

} // namespace
} // namespace movelle::effects

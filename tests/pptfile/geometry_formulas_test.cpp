// The legacy formula language of custom geometry: every operation, references to other
// formulas, the coordinate space and adjust values, each formula computed once, cycles and
// non-finite results giving 0.
#include "pptfile/geometry_formulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace movelle::pptfile {
namespace {

// The low bits of the flags pick the operation, and kRef1..kRef3 make the matching parameter a
// reference instead of a literal. A reference with kFormulaRef set names a formula by its low
// bits. In the references test, 320 to 323 are the space's edges and 327 onwards the adjust
// values.
constexpr uint16_t kRef1 = 0x2000, kRef2 = 0x4000, kRef3 = 0x8000;
constexpr uint16_t kFormulaRef = 0x400;

// Stores a signed literal as a 16-bit parameter, so -7 goes in as 0xFFF9 and the abs case reads it
// back as -7.
uint16_t lit(int v) { return static_cast<uint16_t>(static_cast<int16_t>(v)); }

struct OpCase {
  const char* name;
  uint16_t op;
  int p1, p2, p3;
  double expected;
};

// Sum is p1 + p2 - p3 (5 + 3 - 2 = 6) and product p1 * p2 / p3 (6 * 4 / 3 = 8; a literal 0 or 1
// divisor leaves 24). Mod is sqrt(3^2 + 4^2) = 5, and the if case returns p2 only when p1 > 0.
// Angles are degrees (10 * sin 30 = 5). Ellipse is 10 * sqrt(1 - (3/5)^2) = 8, and sqrtDifference
// is sqrt(5^2 - 3^2) = 4.
const OpCase kOps[] = {
    {"sum", 0, 5, 3, 2, 6},
    {"sumAlias", 14, 5, 3, 2, 6},
    {"product", 1, 6, 4, 3, 8},
    {"productLiteralZeroDivisor", 1, 6, 4, 0, 24},
    {"productLiteralUnitDivisor", 1, 6, 4, 1, 24},
    {"mid", 2, 4, 6, 0, 5},
    {"abs", 3, -7, 0, 0, 7},
    {"min", 4, 3, -2, 0, -2},
    {"max", 5, 3, -2, 0, 3},
    {"ifPositive", 6, 1, 10, 20, 10},
    {"ifZeroTakesThird", 6, 0, 10, 20, 20},
    {"ifNegativeTakesThird", 6, -1, 10, 20, 20},
    {"mod", 7, 3, 4, 0, 5},
    {"atan2Degrees", 8, 1, 1, 0, 45},
    {"sin", 9, 10, 30, 0, 5},
    {"cos", 10, 10, 60, 0, 5},
    {"cosAtan2", 11, 10, 4, 3, 10 * std::cos(std::atan2(4.0, 3.0))},
    {"sinAtan2", 12, 10, 4, 3, 10 * std::sin(std::atan2(4.0, 3.0))},
    {"sqrt", 13, 16, 0, 0, 4},
    {"ellipse", 15, 3, 5, 10, 8},
    {"tan", 16, 10, 45, 0, 10},
    {"sqrtDifference", 128, 3, 0, 5, 4},
    {"rotateXNoAngle", 129, 11800, 10800, 0, 11800},
    {"rotateXQuarter", 129, 11800, 10800, 90, 10800},
    {"rotateYNoAngle", 130, 10800, 11800, 0, 11800},
    {"unknownOperation", 99, 1, 2, 3, 0},
};

class FormulaOperation : public ::testing::TestWithParam<OpCase> {};

TEST_P(FormulaOperation, EvaluatesItsResult) {
  const OpCase& c = GetParam();
  TCustomGeometry geometry;
  geometry.Formulas = {{c.op, lit(c.p1), lit(c.p2), lit(c.p3)}};
  TShapeFormulas formulas(geometry);
  EXPECT_NEAR(formulas.Evaluate(0).Value, c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ops, FormulaOperation, ::testing::ValuesIn(kOps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Formulas, ReferencesReachFormulasCoordinateSpaceAndAdjustValues) {
  TCustomGeometry geometry;
  geometry.GeoLeft = 100;
  geometry.GeoRight = 500;
  geometry.GeoTop = 7;
  geometry.GeoBottom = 9;
  geometry.Adjusts[0] = 1000;
  geometry.Adjusts[9] = 3;
  // f1 = f0 (600) + adjust 1 (1000) - adjust 10 (3) = 1597. Markers record which edges fed a value
  // and reach f1 through its reference to f0. Unset adjusts, unknown references and formulas
  // beyond the list read 0.
  geometry.Formulas = {
      {kRef1 | kRef2, 322, 320, 0},                       // 0: GeoRight + GeoLeft = 600
      {kRef1 | kRef2 | kRef3, kFormulaRef | 0, 327, 336}, // 1: f0 + adjust1 - adjust10 = 1597
      {kRef1 | kRef2, 328, 999, 0},                       // 2: unset adjust2 + unknown reference = 0
      {kRef1, kFormulaRef | 40, 5, 0},                    // 3: a formula beyond the list is 0, + 5
      {kRef1 | kRef2, 321, 323, 0},                       // 4: GeoTop + GeoBottom
  };
  TShapeFormulas formulas(geometry);
  EXPECT_EQ(formulas.Evaluate(0).Value, 600);
  EXPECT_EQ(formulas.Evaluate(0).Markers, formula_marker::kGeoLeft | formula_marker::kGeoRight);
  EXPECT_EQ(formulas.Evaluate(1).Value, 1597);
  EXPECT_EQ(formulas.Evaluate(1).Markers, formula_marker::kGeoLeft | formula_marker::kGeoRight)
      << "markers pass through references";
  EXPECT_EQ(formulas.Evaluate(2).Value, 0);
  EXPECT_EQ(formulas.Evaluate(3).Value, 5);
  EXPECT_EQ(formulas.Evaluate(4).Markers, formula_marker::kGeoTop | formula_marker::kGeoBottom);
  EXPECT_EQ(formulas.Evaluate(70).Value, 0) << "beyond the list";
}

TEST(Formulas, EachFormulaIsComputedOnce) {
  // Each formula adds the previous one to itself: evaluated without keeping results this takes
  // 2^200 steps.
  TCustomGeometry geometry;
  geometry.Formulas.push_back({0, 1, 0, 0});
  for (uint16_t i = 1; i < 200; ++i)
    geometry.Formulas.push_back({kRef1 | kRef2, static_cast<uint16_t>(kFormulaRef | (i - 1)),
                                 static_cast<uint16_t>(kFormulaRef | (i - 1)), 0});
  TShapeFormulas formulas(geometry);
  const double value = formulas.Evaluate(199).Value;
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_GT(value, 0);
  // Computations counts formulas actually evaluated. After one call it is 200, and re-evaluating
  // 199 or evaluating 50 adds none. f199 is 2^199, still finite.
  EXPECT_EQ(formulas.Computations(), 200u);
  formulas.Evaluate(199);
  formulas.Evaluate(50);
  EXPECT_EQ(formulas.Computations(), 200u);
}

TEST(Formulas, ACycleEvaluatesToZero) {
  TCustomGeometry geometry;
  geometry.Formulas = {
      {kRef1, kFormulaRef | 0, 5, 0},         // 0: itself + 5
      {kRef1, kFormulaRef | 2, 1, 0},         // 1: f2 + 1
      {kRef1, kFormulaRef | 1, 1, 0},         // 2: f1 + 1
  };
  TShapeFormulas formulas(geometry);
  // The self-reference reads 0, giving 5. Evaluating f1 starts f2, whose reference back to f1
  // reads 0 while f1 is in progress, so f2 = 1 and f1 = 2.
  EXPECT_EQ(formulas.Evaluate(0).Value, 5) << "the reference to itself reads 0";
  EXPECT_EQ(formulas.Evaluate(1).Value, 2) << "f2 sees f1 as 0 while f1 is being evaluated";
}

TEST(Formulas, NonFiniteAndHugeResultsStayBounded) {
  TCustomGeometry geometry;
  geometry.Adjusts[0] = 0;
  geometry.Formulas = {
      {1 | kRef3, 5, 5, 327},                   // 0: division by a referenced zero
      {13, lit(-4), 0, 0},                      // 1: square root of a negative value
      {15, 3, 0, 10},                           // 2: ellipse with a zero radius
      {128, 10, 0, 2},                          // 3: square root of a negative difference
      {1, 30000, 30000, 0},                     // 4: 9e8
  };
  for (uint16_t i = 5; i < 40; ++i)             // repeated squaring of the previous result
    geometry.Formulas.push_back({1 | kRef1 | kRef2, static_cast<uint16_t>(kFormulaRef | (i - 1)),
                                 static_cast<uint16_t>(kFormulaRef | (i - 1)), 1});
  TShapeFormulas formulas(geometry);
  // Formulas 0 to 3 would be non-finite: 5 * 5 / 0, sqrt(-4), a zero-radius ellipse, and sqrt(2^2
  // - 10^2). Each must read 0.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(formulas.Evaluate(i).Value, 0) << i;
  // f4 is 30000 * 30000 with a literal 0 divisor, so 9e8. Each of f5..f39 squares its predecessor
  // over a literal 1, yet f39 must stay finite and within 1e9.
  const double huge = formulas.Evaluate(39).Value;
  EXPECT_TRUE(std::isfinite(huge));
  EXPECT_LE(std::fabs(huge), 1e9);
}

} // namespace
} // namespace movelle::pptfile

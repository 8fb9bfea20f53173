// Arrow heads at a line's ends: each style's figure, sized by the line's width and the stored
// width and length, the line cut back under triangle and stealth heads, heads at the right end
// and pointing out of the line (also along curves), and no heads on closed figures.
#include "pptfile/line_arrows.h"

#include <gtest/gtest.h>

#include <string>

namespace movelle::pptfile {
namespace {

constexpr double kHairlineBase = 70 * 72.0 / 2540; // a thin line's heads are sized as 0.7 mm

swf::DrawPath lineFrom(swf::PointD a, swf::PointD b) {
  swf::DrawPath path;
  path.moveTo(a);
  path.lineTo(b);
  return path;
}

std::string describe(const swf::RectD& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

void expectRect(const swf::RectD& actual, const swf::RectD& expected) {
  EXPECT_NEAR(actual.left, expected.left, 1e-6) << describe(actual);
  EXPECT_NEAR(actual.top, expected.top, 1e-6) << describe(actual);
  EXPECT_NEAR(actual.right, expected.right, 1e-6) << describe(actual);
  EXPECT_NEAR(actual.bottom, expected.bottom, 1e-6) << describe(actual);
}

TEST(LineArrows, EachStyleAtTheEndOfAHorizontalLine) {
  const double b = kHairlineBase, m = 3 * b; // medium width and length of a thin line's head
  struct Case {
    const char* name;
    TArrowHead head;
    double lineWidth;
    swf::RectD filled, stroked; // empty when there is none
    double lineEnd;             // where the line now ends
  };
  const Case cases[] = {
      {"triangle: tip on the end, the line cut back to its middle", {1, 1, 1}, 0.75, {100 - m, 50 - m / 2, 100, 50 + m / 2}, {}, 100 - m / 2},
      {"stealth: the line ends in its notch", {2, 1, 1}, 0.75, {100 - m, 50 - m / 2, 100, 50 + m / 2}, {}, 100 - 0.55 * m},
      {"diamond about the end", {3, 1, 1}, 0.75, {100 - m / 2, 50 - m / 2, 100 + m / 2, 50 + m / 2}, {}, 100},
      {"oval about the end", {4, 1, 1}, 0.75, {100 - m / 2, 50 - m / 2, 100 + m / 2, 50 + m / 2}, {}, 100},
      {"open: two strokes to the tip", {5, 1, 1}, 0.75, {}, {100 - m, 50 - m / 2, 100, 50 + m / 2}, 100 - 0.375},
      {"a later style draws as open", {7, 1, 1}, 0.75, {}, {100 - m, 50 - m / 2, 100, 50 + m / 2}, 100 - 0.375},
      {"narrow and long", {1, 0, 2}, 0.75, {100 - 5 * b, 50 - b, 100, 50 + b}, {}, 100 - 2.5 * b},
      {"wide and short", {1, 2, 0}, 0.75, {100 - 2 * b, 50 - 2.5 * b, 100, 50 + 2.5 * b}, {}, 100 - b},
      {"a wide line's head grows with it", {1, 1, 1}, 6, {82, 41, 100, 59}, {}, 91},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TArrowedPath arrowed = WithArrowHeads(lineFrom({0, 50}, {100, 50}), {}, c.head, c.lineWidth);
    EXPECT_EQ(arrowed.FilledHeads.empty(), c.filled == swf::RectD{});
    if (!arrowed.FilledHeads.empty()) expectRect(arrowed.FilledHeads.controlBounds(), c.filled);
    EXPECT_EQ(arrowed.StrokedHeads.empty(), c.stroked == swf::RectD{});
    if (!arrowed.StrokedHeads.empty()) expectRect(arrowed.StrokedHeads.controlBounds(), c.stroked);
    expectRect(arrowed.Line.controlBounds(), {0, 50, c.lineEnd, 50});
  }
}

TEST(LineArrows, HeadsPointOutOfTheLineAtBothEnds) {
  const double m = 3 * kHairlineBase;
  // A vertical line drawn upwards: the start head hangs below its start, the end head above.
  const TArrowedPath vertical = WithArrowHeads(lineFrom({10, 100}, {10, 0}), {1, 1, 1}, {1, 1, 1}, 0.75);
  expectRect(vertical.FilledHeads.controlBounds(), {10 - m / 2, 0, 10 + m / 2, 100});
  expectRect(vertical.Line.controlBounds(), {10, m / 2, 10, 100 - m / 2});

  // A curve ending downwards at (100, 100): the head follows the last control point's direction.
  swf::DrawPath curve;
  curve.moveTo({0, 0});
  curve.cubicTo({100, 0}, {100, 50}, {100, 100});
  const TArrowedPath curved = WithArrowHeads(curve, {}, {1, 1, 1}, 0.75);
  expectRect(curved.FilledHeads.controlBounds(), {100 - m / 2, 100 - m, 100 + m / 2, 100});
  ASSERT_EQ(curved.Line.elements().size(), 2u);
  EXPECT_NEAR(curved.Line.elements()[1].points[2].y, 100 - m / 2, 1e-9);
  EXPECT_NEAR(curved.Line.elements()[1].points[1].y, 50 - m / 2, 1e-9) << "its control point moves along";

  // An arc becomes curves and gets its head too.
  swf::DrawPath arc;
  arc.moveTo({100, 50});
  arc.arcTo({0, 0, 100, 100}, 0, 90);
  EXPECT_FALSE(WithArrowHeads(arc, {}, {1, 1, 1}, 0.75).FilledHeads.empty());
}

TEST(LineArrows, ClosedFiguresAndLinesWithoutLengthGetNoHeads) {
  swf::DrawPath closed;
  closed.addRectangle({0, 0, 50, 50});
  const swf::DrawPath point = lineFrom({5, 5}, {5, 5});
  for (const swf::DrawPath& path : {closed, point}) {
    const TArrowedPath arrowed = WithArrowHeads(path, {1, 1, 1}, {1, 1, 1}, 0.75);
    EXPECT_TRUE(arrowed.FilledHeads.empty());
    EXPECT_TRUE(arrowed.StrokedHeads.empty());
    EXPECT_EQ(arrowed.Line.controlBounds(), path.controlBounds());
  }
}

TEST(LineArrows, AShortLineIsNeverCutPastItsOtherEnd) {
  // A 2 point line with a triangle (about 3 points cut back) keeps a tenth of its length.
  const TArrowedPath arrowed = WithArrowHeads(lineFrom({0, 0}, {2, 0}), {}, {1, 1, 1}, 0.75);
  expectRect(arrowed.Line.controlBounds(), {0, 0, 0.2, 0});
}

} // namespace
} // namespace movelle::pptfile

// Font scales of the Flash canvas: a requested character width stretches the text.
#include "swf/flash_canvas/flash_canvas_fonts.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

TEST(CanvasFonts, RequestedWidthStretchesWithoutMeasuringItselfAgain) {
  CanvasFonts fonts(nullptr);
  Font font;
  font.height = -20;
  const double natural = fonts.scaleOf(font).em * 0.5;
  struct Case { double width; double stretch; };
  for (const Case c : {Case{0, 1.0}, Case{natural, 1.0}, Case{natural * 2, 2.0}, Case{natural / 4, 0.25}}) {
    font.width = c.width;
    EXPECT_NEAR(fonts.scaleOf(font).stretch, c.stretch, 1e-9) << c.width;
  }
  font.width = natural * 2;
  EXPECT_NEAR(fonts.measure(u"ab", font), 2 * natural * 2, 1e-9);
}

} // namespace
} // namespace movelle::swf

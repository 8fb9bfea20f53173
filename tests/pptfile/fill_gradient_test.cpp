// Linear shade fills: where the gradient starts and ends for each angle, and where the focus puts
// the colours (checked against LibreOffice's pictures of customGeo.ppt and 41246-2.ppt).
#include "pptfile/fill_format.h"
#include "pptfile/fill_paint.h"

#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

const swf::RectD kBox{0, 0, 200, 100};
constexpr uint32_t kFore = 0x0000FF, kBack = 0x00FF00;

TEST(LinearShadeFill, AngleAndFocusPlaceTheColours) {
  const struct {
    const char* name;
    float angle;
    int32_t focus;
    swf::PointD start, end;
    std::vector<std::pair<double, uint32_t>> stops; // position, stored colour
  } cases[] = {
      {"angle 0, focus 100: fore at the top", 0, 100, {100, 0}, {100, 100}, {{0, kFore}, {1, kBack}}},
      {"angle 180: fore at the bottom", 180, 100, {100, 100}, {100, 0}, {{0, kFore}, {1, kBack}}},
      {"angle 90: from the left", 90, 0, {0, 50}, {200, 50}, {{0, kBack}, {1, kFore}}},
      {"focus 50: back in the middle", 0, 50, {100, 0}, {100, 100}, {{0, kFore}, {0.5, kBack}, {1, kFore}}},
      {"negative focus exchanges the colours", 0, -100, {100, 0}, {100, 100}, {{0, kBack}, {1, kFore}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TFillFormat fill;
    fill.Type = TFillFormat::Gradient;
    fill.GradientKind = 1;
    fill.Angle = c.angle;
    fill.Focus = c.focus;
    fill.ForeColor = kFore;
    fill.BackColor = kBack;
    const auto brush = GradientBrush(fill, kBox, 0);
    ASSERT_TRUE(brush);
    EXPECT_NEAR(brush->gradientStart.x, c.start.x, 1e-6);
    EXPECT_NEAR(brush->gradientStart.y, c.start.y, 1e-6);
    EXPECT_NEAR(brush->gradientEnd.x, c.end.x, 1e-6);
    EXPECT_NEAR(brush->gradientEnd.y, c.end.y, 1e-6);
    ASSERT_EQ(brush->stops.size(), c.stops.size());
    for (size_t i = 0; i < c.stops.size(); ++i) {
      EXPECT_NEAR(brush->stops[i].offset, c.stops[i].first, 1e-9) << i;
      EXPECT_EQ(brush->stops[i].colour & 0xFFFFFFu, c.stops[i].second) << i; // opaque: only the colour
    }
  }
}

} // namespace
} // namespace movelle::pptfile

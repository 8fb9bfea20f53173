// Text measured in the installed stand-ins of a presentation's fonts: advances of the
// metric-compatible fonts, bold and fallbacks, line heights and the substitution log.
#include "automation/text_measurer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace movelle::platform {
namespace {

// Widths and line heights are in points, and 0.01 pt absorbs rounding in the font metrics.
constexpr float kTolerance = 0.01f;

TEST(AutomationTextMeasurer, AdvancesOfTheStandInFonts) {
  struct Case {
    const char* name;
    std::u16string font;
    std::u16string text;
    float size;
    bool bold;
    float width;
  };
  const Case cases[] = {
      {"Arial through Liberation Sans", u"Arial", u"Hello", 10, false, 22.788f},
      {"Liberation Sans itself", u"Liberation Sans", u"Hello", 10, false, 22.788f},
      {"bold is wider", u"Arial", u"Hello", 10, true, 24.448f},
      {"scales with the size", u"Arial", u"Hello", 20, false, 45.576f},
      {"Times New Roman through Liberation Serif", u"Times New Roman", u"Hello", 10, false, 22.217f},
      {"Courier New: every character 0.6 em", u"Courier New", u"Hello", 10, false, 30},
      {"Calibri through Carlito", u"Calibri", u"Hello", 10, false, 21.069f},
      {"Cambria through Caladea", u"Cambria", u"Hello", 10, false, 21.587f},
      {"an ideograph missing from the font is a whole em", u"Arial", u"\u8868", 10, false, 10},
      {"breaks take no room", u"Arial", u"\r\n", 10, false, 0},
      {"a character outside the basic plane that no font has: one half em", u"Arial", u"\U0001D400", 10, false, 5},
  };
  SystemTextMeasurer measurer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fifth argument is held false for every case here.
    EXPECT_NEAR(measurer.Width(c.text, c.font, c.size, c.bold, false), c.width, kTolerance);
  }
}

// A line is never shorter than 1.2 em: Arial at 10 pt gives 12, Carlito's own height exceeds that,
// and an unknown font at 20 pt gives 24.
TEST(AutomationTextMeasurer, LinesAreAtLeastSingleSpacing) {
  SystemTextMeasurer measurer;
  EXPECT_NEAR(measurer.LineHeight(u"Arial", 10), 12, kTolerance) << "Liberation Sans is shorter than 1.2 em";
  EXPECT_NEAR(measurer.LineHeight(u"Calibri", 10), 12.207f, kTolerance) << "Carlito is taller";
  EXPECT_NEAR(measurer.LineHeight(u"No Such Font Anywhere", 20), 24, kTolerance) << "its stand-in's height";
}

// The log callback receives one message per substituted font, however often or in whatever style
// that font is asked for.
TEST(AutomationTextMeasurer, EachSubstitutionIsLoggedOnce) {
  std::vector<std::string> log;
  SystemTextMeasurer measurer([&](const std::string& message) { log.push_back(message); });
  // Three rounds of regular and bold widths plus a line height all go through the same Arial
  // substitution.
  for (int i = 0; i < 3; ++i) {
    (void)measurer.Width(u"a", u"Arial", 12, false, false);
    (void)measurer.Width(u"a", u"Arial", 12, true, true);
    (void)measurer.LineHeight(u"Arial", 30);
  }
  (void)measurer.Width(u"a", u"Liberation Sans", 12, false, false);
  // Asking for Liberation Sans by name is no substitution and adds nothing, so exactly one message
  // remains.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "font \"Arial\" is replaced by \"Liberation Sans\" for measuring text");
}

} // namespace
} // namespace movelle::platform

// Number texts of numbered paragraphs in each generation, and roman numerals.
#include "engine/text_bullet_text.h"
#include "engine/text_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace movelle::engine {
namespace {

TEST(TextNumbering, NumberTextByStyleAndGeneration) {
  constexpr auto k2000 = TGeneration::PowerPoint2000;
  constexpr auto k2003 = TGeneration::PowerPoint2003;
  struct Case {
    TGeneration generation;
    int style, number;
    std::u16string expected;
  };
  // Style 0 counts lower-case letters from 'a', so 27 gives 'a' + 26 = '{'. The 2000 generation
  // gives nothing for styles 5 and 18, the 2003 generation nothing for styles 2 and 6 or number 0;
  // 2003 style 18 uses its own characters up to 10 and digits from 11. Numbers of 0x10000 or -200
  // give an empty text.
  const std::vector<Case> cases = {
      {k2000, 0, 1, u"a."},        {k2000, 0, 27, u"{."},     {k2000, 1, 3, u"C."},
      {k2000, 2, 12, u"12)"},      {k2000, 3, 7, u"7."},      {k2000, 6, 4, u"iv."},
      {k2000, 7, 14, u"XIV."},     {k2000, 9, 2, u"b)"},      {k2000, 18, 1, u""},
      {k2000, 5, 1, u""},          {k2003, 0, 1, u"a."},      {k2003, 2, 12, u""},
      {k2003, 6, 4, u""},          {k2003, 7, 0, u""},        {k2003, 7, 40, u"XXXX."},
      {k2003, 18, 1, u"\u2460"},   {k2003, 18, 10, u"\u2469"}, {k2003, 18, 11, u"11"},
      {k2003, 38, 205, u"\u4E8C\uFF2F\u4E94."},
      {k2000, 0, 0x10000, u""},    {k2000, 0, -200, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberText(c.generation, c.style, c.number), c.expected)
        << (c.generation == k2000 ? "2000" : "2003") << " style " << c.style << " number " << c.number;
}

TEST(TextNumbering, RomanNumeralsCountTensThenTheRest) {
  // Tens are repeated X's before the rest, so 40 is XXXX, not XL; 0 and negatives give nothing.
  const std::vector<std::pair<int, std::u16string>> cases = {
      {1, u"I"}, {4, u"IV"}, {9, u"IX"}, {10, u"X"}, {11, u"XI"}, {14, u"XIV"}, {20, u"XX"}, {40, u"XXXX"},
      {0, u""},  {-3, u""},
  };
  for (const auto& [number, expected] : cases) EXPECT_EQ(RomanNumeral(number), expected) << number;
  EXPECT_EQ(RomanNumeral(1000000), u"1000000") << "a damaged number does not make a million letters";
}

TEST(TextNumbering, RoundingTiesToEvenAndStaysInRange) {
  // Halves go to the even neighbour, values beyond int clamp to INT_MAX or INT_MIN, infinity gives
  // INT_MAX and NaN gives 0.
  const std::vector<std::pair<double, int>> cases = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3},
      {1e30, INT_MAX}, {-1e30, INT_MIN}, {std::nan(""), 0}, {INFINITY, INT_MAX},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(RoundEven(value), expected) << value;
}

} // namespace
} // namespace movelle::engine

// Bullet numbers: the number written in each stored numbering scheme, and how numbered
// paragraphs count down a frame (continuing, restarting, levels).
#include "pptfile/text_bullet_number.h"

#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

// Each row gives a scheme, a number and its expected text. 27 in scheme 0 wraps to "aa.", while 0
// and 4000 fall back to plain digits, and the unknown scheme 255 gives digits with a period.
TEST(BulletNumber, EachSchemeWritesTheNumberInItsForm) {
  const struct {
    uint8_t scheme;
    uint32_t number;
    std::u16string text;
  } cases[] = {
      {0, 1, u"a."},     {0, 27, u"aa."},   {1, 3, u"C."},     {2, 4, u"4)"},      {3, 12, u"12."},
      {4, 4, u"(iv)"},   {5, 9, u"ix)"},    {6, 14, u"xiv."},  {7, 1994, u"MCMXCIV."}, {8, 2, u"(b)"},
      {9, 26, u"z)"},    {10, 1, u"(A)"},   {11, 2, u"B)"},    {12, 7, u"(7)"},    {13, 5, u"5"},
      {14, 3, u"(III)"}, {15, 40, u"XL)"},  {16, 2, u"2."},    {255, 8, u"8."},    {6, 0, u"0."},
      {0, 0, u"0."},     {7, 4000, u"4000."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scheme) + " " + std::to_string(c.number));
    EXPECT_EQ(BulletNumberText(c.scheme, c.number), c.text);
  }
}

// A paragraph's expected number is 0 when it is unnumbered. Level, scheme and start are all passed
// on every call to Next.
TEST(BulletNumber, NumberedParagraphsCountOnWithinTheirLevel) {
  struct Paragraph {
    uint32_t level;
    bool numbered;
    uint8_t scheme;
    uint32_t start;
    uint32_t expected;
  };
  const struct {
    const char* name;
    std::vector<Paragraph> paragraphs;
  } cases[] = {
      {"a list counts up from its start", {{0, true, 3, 1, 1}, {0, true, 3, 1, 2}, {0, true, 3, 1, 3}}},
      {"a start number other than 1", {{0, true, 3, 5, 5}, {0, true, 3, 5, 6}}},
      {"an unnumbered paragraph restarts", {{0, true, 3, 1, 1}, {0, false, 3, 1, 0}, {0, true, 3, 1, 1}}},
      {"a deeper level does not break the count", {{0, true, 3, 1, 1}, {1, true, 0, 1, 1}, {1, true, 0, 1, 2},
                                                    {0, true, 3, 1, 2}}},
      {"a shallower paragraph restarts the deeper count", {{1, true, 3, 1, 1}, {0, false, 3, 1, 0}, {1, true, 3, 1, 1}}},
      {"another scheme restarts", {{0, true, 3, 1, 1}, {0, true, 0, 1, 1}}},
      {"a huge level is held in bounds", {{4000000000u, true, 3, 1, 1}, {4000000000u, true, 3, 1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh counter for each case keeps counts from carrying between cases.
    TBulletCounter counter;
    // The paragraphs go through one counter in order, so each expected number depends on the calls
    // before it.
    for (const Paragraph& p : c.paragraphs) EXPECT_EQ(counter.Next(p.level, p.numbered, p.scheme, p.start), p.expected);
  }
}

} // namespace
} // namespace movelle::pptfile

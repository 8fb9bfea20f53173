// The tables that turn the file's numbers into PowerPoint's: auto shape types, placeholder
// types, slide layouts, date formats and word boundaries.
#include "automation/automation_date_format.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"
#include "automation/automation_text_words.h"
#include "automation/automation_type_maps.h"

#include <gtest/gtest.h>

namespace movelle::platform::automation {
namespace {

// Lines and connectors (20, 32, 38) answer kMixed rather than a shape type. Freeform and WordArt
// answer kNotPrimitive, while picture frames and text boxes count as plain rectangles; the other
// cases map one stored number to one automation number.
TEST(AutomationTables, AutoShapeTypeOfStoredShapeType) {
  struct Case {
    uint16_t stored;
    int expected;
  };
  const Case cases[] = {
      {1, 1},     // rectangle
      {2, 5},     // rounded rectangle
      {3, 9},     // ellipse -> oval
      {5, 7},     // isosceles triangle
      {12, 92},   // star -> 5-point star
      {13, 33},   // arrow -> right arrow
      {15, 51},   // home plate -> pentagon arrow
      {56, 12},   // pentagon -> regular pentagon
      {61, 105},  // wedge rectangle callout -> rectangular callout
      {106, 108}, // cloud callout
      {41, 118},  // callout 1 -> line callout 2 without border
      {180, 109}, // border callout 90 -> line callout 1
      {110, 63},  // flowchart decision
      {176, 62},  // flowchart alternate process
      {189, 125}, // action button blank -> custom
      {193, 130}, // action button forward
      {194, 129}, // action button back
      {0, auto_shape_type::kNotPrimitive},  // freeform
      {20, kMixed},                         // line
      {32, kMixed},                         // straight connector
      {38, kMixed},                         // curved connector
      {75, auto_shape_type::kRectangle},    // picture frame
      {202, auto_shape_type::kRectangle},   // text box
      {136, auto_shape_type::kNotPrimitive}, // WordArt
  };
  // The loop checks every case instead of stopping at the first mismatch, and the streamed stored
  // type names the row that failed.
  for (const Case& c : cases) EXPECT_EQ(AutoShapeTypeOf(c.stored), c.expected) << "stored type " << c.stored;
}

// Several stored types collapse onto one result: 1, 11 and 13 all give title, and 2, 12 and 14 all
// give body. Stored 0 and the out-of-table values 27 and 255 give 0.
TEST(AutomationTables, PlaceholderTypeOfStoredType) {
  struct Case {
    uint8_t stored;
    int expected;
  };
  const Case cases[] = {
      {0, 0},
      {1, placeholder_type::kTitle},        {2, placeholder_type::kBody},
      {7, placeholder_type::kDate},         {8, placeholder_type::kSlideNumber},
      {9, placeholder_type::kFooter},       {10, placeholder_type::kHeader},
      {11, placeholder_type::kTitle},       // a notes page's slide image
      {12, placeholder_type::kBody},        {13, placeholder_type::kTitle},
      {14, placeholder_type::kBody},        {15, placeholder_type::kCenterTitle},
      {16, placeholder_type::kSubtitle},    {17, placeholder_type::kVerticalTitle},
      {18, placeholder_type::kVerticalBody}, {19, placeholder_type::kObject},
      {20, placeholder_type::kChart},       {21, placeholder_type::kTable},
      {22, placeholder_type::kBitmap},      {23, placeholder_type::kOrgChart},
      {24, placeholder_type::kMediaClip},   {25, placeholder_type::kVerticalObject},
      {26, placeholder_type::kPicture},     {27, 0}, {255, 0},
  };
  // The cast makes a uint8_t print as a number rather than as a character in the failure message.
  for (const Case& c : cases) EXPECT_EQ(PlaceholderTypeOf(c.stored), c.expected) << "stored type " << int(c.stored);
}

// SlideLayoutOf picks the layout from both inputs: geometry 1 with a title (13) and a body (14) is
// the text layout, but with 20 in place of 14 it is the chart layout. The order of placeholders
// also counts, since geometry 8 with 14 then 20 is text and chart, while 20 then 14 is chart and
// text.
TEST(AutomationTables, SlideLayoutOfGeometryAndPlaceholders) {
  struct Case {
    uint8_t geometry;
    // Brace-initialising a std::array zero-fills the slots that are not given, so {13, 14} passes
    // 13, 14 and then six zeros, and {} passes eight zeros.
    std::array<uint8_t, 8> placeholders;
    int expected;
  };
  const Case cases[] = {
      {0, {15, 16}, slide_layout::kTitle},
      {1, {13, 14}, slide_layout::kText},
      {1, {13, 20}, slide_layout::kChart},
      {1, {13, 21}, slide_layout::kTable},
      {1, {13, 23}, slide_layout::kOrgChart},
      {1, {13, 19}, slide_layout::kObject},
      {1, {13, 18}, slide_layout::kVerticalText},
      {7, {13}, slide_layout::kTitleOnly},
      {8, {13, 14, 14}, slide_layout::kTwoColumnText},
      {8, {13, 14, 20}, slide_layout::kTextAndChart},
      {8, {13, 20, 14}, slide_layout::kChartAndText},
      {8, {13, 14, 22}, slide_layout::kTextAndClipArt},
      {8, {13, 24, 14}, slide_layout::kMediaClipAndText},
      {8, {13, 19, 19}, slide_layout::kTwoObjects},
      {9, {13, 14, 19}, slide_layout::kTextOverObject},
      {9, {13, 19, 14}, slide_layout::kObjectOverText},
      {10, {13, 14, 19, 19}, slide_layout::kTextAndTwoObjects},
      {11, {13, 19, 19, 14}, slide_layout::kTwoObjectsAndText},
      {13, {13, 19, 19, 14}, slide_layout::kTwoObjectsOverText},
      {14, {13, 19, 19, 19, 19}, slide_layout::kFourObjects},
      {15, {19}, slide_layout::kLargeObject},
      {16, {}, slide_layout::kBlank},
      {17, {17, 18}, slide_layout::kVerticalTitleAndText},
      {18, {17, 18, 20}, slide_layout::kVerticalTitleAndTextOverChart},
  };
  // The cast prints the geometry byte as a number.
  for (const Case& c : cases)
    EXPECT_EQ(SlideLayoutOf(c.geometry, c.placeholders), c.expected) << "geometry " << int(c.geometry);
}

// One fixed moment is formatted with each of the thirteen formats, which mix numeric and
// spelled-out dates with 24-hour and 12-hour times; an hour of 14 must show as 2 PM in formats 9,
// 12 and 13.
TEST(AutomationTables, DateFormats) {
  const DateTime when{2007, 1, 5, 14, 7, 9, 5}; // Friday 5 January 2007, 14:07:09
  const std::pair<int, std::u16string> cases[] = {
      {1, u"1/5/07"},
      {2, u"Friday, January 05, 2007"},
      {3, u"5 January 2007"},
      {4, u"January 5, 2007"},
      {5, u"5-Jan-07"},
      {6, u"January 07"},
      {7, u"Jan-07"},
      {8, u"1/5/07 14:07"},
      {9, u"1/5/07 2:07 PM"},
      {10, u"14:07"},
      {11, u"14:07:09"},
      {12, u"2:07 PM"},
      {13, u"2:07:09 PM"},
  };
  for (const auto& [format, text] : cases) EXPECT_EQ(FormatDateTime(format, when), text) << "format " << format;
  // Hour 0 at 00:05 must read 12:05 AM, not 0:05, in the 12-hour format.
  EXPECT_EQ(FormatDateTime(12, {2007, 1, 5, 0, 5, 0, 5}), u"12:05 AM");
  // 0 and 14, the numbers just outside 1 to 13, are refused with AutomationError instead of
  // producing text.
  EXPECT_THROW(FormatDateTime(0, when), AutomationError);
  EXPECT_THROW(FormatDateTime(14, when), AutomationError);
}

TEST(AutomationTables, WordsKeepTheirTrailingSpacesAndBreaks) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> words;
  };
  const Case cases[] = {
      {u"", {}},
      {u"one", {u"one"}},
      {u"one two  three", {u"one ", u"two  ", u"three"}},
      {u"end.\rNext", {u"end.\r", u"Next"}},
      {u"a\r\rb", {u"a\r", u"\r", u"b"}},
      {u"  lead", {u"  ", u"lead"}},
      {u"\u4E2D\u6587 ok", {u"\u4E2D", u"\u6587 ", u"ok"}},
      {u"x\u3042y", {u"x", u"\u3042", u"y"}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> words;
    // SplitWords yields (start, length) pairs, so rebuilding the substrings checks offsets and
    // lengths together; empty text yields no pairs.
    for (const auto& [start, length] : SplitWords(c.text)) words.push_back(c.text.substr(start, length));
    EXPECT_EQ(words, c.words);
  }
}

} // namespace
} // namespace movelle::platform::automation

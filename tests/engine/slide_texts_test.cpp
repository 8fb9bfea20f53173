// Tag values and titles as the player shows them.
#include "engine/slide_texts.h"

#include <gtest/gtest.h>

namespace movelle::engine {
namespace {

TEST(SlideTexts, TagValuesAreCleanedForThePlayer) {
  struct Case {
    std::u16string value;
    bool isTitle;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"one\vtwo", false, u"one\r\ntwo"},
      {u"what??now", false, u"what now"},
      {u"????", false, u"  "},
      {u"Title\vsplit\v", true, u"Titlesplit"},
      {u"keep ?? in titles", true, u"keep ?? in titles"},
      {u"", false, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanTagValue(c.value, c.isTitle), c.expected);
}

} // namespace
} // namespace movelle::engine

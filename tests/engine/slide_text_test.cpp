// Text of slide shapes written by the slide builder as movie text over the shape's body, read
// back: device-font texts or texts with embedded outlines as the EmbedFonts setting asks, and
// the hyperlinks of text runs as buttons that open their addresses.
#include "engine_test_support.h"
#include "text_test_support.h"

#include <gtest/gtest.h>

namespace movelle::engine::test {
namespace {

// What the single-record buttons of text links open.
std::vector<std::string> textLinkAddresses(const std::vector<swf::TSWFTag>& tags) {
  std::vector<std::string> opened;
  for (const auto& button : tagsOf<swf::TSWFDefineButton2>(tags)) {
    if (button.Records.size() != 1) continue;
    for (const auto& condition : button.CondActions)
      for (const auto& action : condition.Actions)
        if (const auto* url = std::get_if<swf::TSWFActionGetUrl>(&action)) {
          EXPECT_EQ(url->Target, "_blank");
          opened.push_back(url->Url);
        }
  }
  return opened;
}

class SlideText : public ::testing::TestWithParam<bool> {};

TEST_P(SlideText, WithLinksTextBecomesMovieTextWithLinkButtons) {
  const bool embed = GetParam();
  ScratchFolder out(embed ? "text-embedded" : "text-device");
  auto converter = makeConverter(true);
  converter->Settings().EmbedFonts = embed;
  ASSERT_TRUE(converter->SetOutputFolder(out.path() / "data"));
  ASSERT_EQ(converter->Convert(std::string(kCorpus) + "WithLinks.ppt"), 0) << converter->LastError();
  const std::vector<std::vector<std::string>> expected = {
      {"http://jakarta.apache.org/poi/", "http://slashdot.org/"},
      {"http://jakarta.apache.org/poi/hssf/"},
  };
  for (size_t s = 0; s < expected.size(); ++s) {
    SCOPED_TRACE("slide " + std::to_string(s + 1));
    const auto tags = fileTags(out.path() / "data" / ("Slide" + std::to_string(s + 1) + ".swf"));
    EXPECT_EQ(textLinkAddresses(tags), expected[s]);
    const size_t statics = tagsOf<swf::TSWFDefineText>(tags).size();
    const size_t edits = tagsOf<swf::TSWFDefineEditText>(tags).size();
    if (embed) {
      EXPECT_GT(statics, 0u);
      EXPECT_EQ(edits, 0u);
    } else {
      EXPECT_EQ(statics, 0u);
      EXPECT_GT(edits, 0u) << "device fonts are named by read-only edit texts";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, SlideText, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Embedded" : "Device"; });

} // namespace
} // namespace movelle::engine::test

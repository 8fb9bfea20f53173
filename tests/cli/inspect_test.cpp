// movelle inspect as a user runs it: slide layouts and shapes as the converter reads them, one
// slide with --slide, and clear errors for wrong slide numbers and unreadable files.
#include "tests/cli/run_cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using movelle::test::runCli;
using ::testing::HasSubstr;
using ::testing::Not;

// The path is relative, so these tests only find the corpus when run from a working directory
// where ../shared/corpus/ppt resolves.
const std::string kCorpus = "../shared/corpus/ppt/";

// Each check is a substring of the whole output: the deck header, one line per slide with its id,
// layout and design, one shape line with position, size, rotation and placeholder, and that
// shape's text.
TEST(CliInspect, ShowsLayoutsShapesAndText) {
  const auto result = runCli({"inspect", kCorpus + "basic_test_ppt_file.ppt"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("2 slides of 720x540 points"));
  EXPECT_THAT(result.out, HasSubstr("Slide 1 id 256 layout 1 design 1"));
  EXPECT_THAT(result.out, HasSubstr("Slide 2 id 257 layout 2 design 1"));
  // The trailing newline pins that nothing more follows "placeholder 3" on this shape's line.
  EXPECT_THAT(result.out, HasSubstr("1. \"Rectangle 2\" id 2050 type 14 autoshape 1 at 54,168 size 612x116 rotation 0 "
                                    "placeholder 3\n"));
  // The doubled backslash expects a literal backslash-n in the output, so a line break inside
  // shape text is printed escaped and the text stays on one line.
  EXPECT_THAT(result.out, HasSubstr("text: \"This is a test subtitle\\nThis is on page 1\""));
}

TEST(CliInspect, ShowsActionsAndHeadersAndFooters) {
  // The separate-value form "--slide 2" is used here and "--slide=2" below, so both spellings are
  // covered.
  const auto links = runCli({"inspect", kCorpus + "WithLinks.ppt", "--slide", "2"});
  EXPECT_EQ(links.exitCode, 0) << links.err;
  EXPECT_THAT(links.out, HasSubstr("run \"Jakarta HSSF\" click: action 7 address \"http://jakarta.apache.org/poi/hssf/\""));
  // The trailing space keeps this from matching "Slide 12 " or similar; it only proves slide 1 was
  // left out.
  EXPECT_THAT(links.out, Not(HasSubstr("Slide 1 ")));
  const auto footers = runCli({"inspect", kCorpus + "headers_footers.ppt", "--slide=2"});
  EXPECT_EQ(footers.exitCode, 0) << footers.err;
  EXPECT_THAT(footers.out, HasSubstr("headers and footers: date fixed \"custom date format\"; footer \"per-slide "
                                     "footer\"; slide number"));
  // The exit code is not checked for this file; only the shape type and click action in its output
  // are.
  const auto sound = runCli({"inspect", kCorpus + "sound.ppt"});
  EXPECT_THAT(sound.out, HasSubstr("type 16"));
  EXPECT_THAT(sound.out, HasSubstr("click: action 12"));
}

// Usage mistakes exit with 2, and problems with the file or slide number exit with 1. A
// well-formed slide number that is out of range, such as 3 in a two-slide deck, counts as a file
// problem.
TEST(CliInspect, RefusesWrongArgumentsAndUnreadableFiles) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{"inspect"}, 2, "give one presentation file"},
      {{"inspect", kCorpus + "basic_test_ppt_file.ppt", "--slide", "two"}, 2, "--slide takes a slide number"},
      {{"inspect", kCorpus + "basic_test_ppt_file.ppt", "--slide", "3"}, 1, "there is no slide 3 (the file has 2)"},
      {{"inspect", kCorpus + "pp40only.ppt"}, 1, "pp40only.ppt: the presentation is in the PowerPoint 95"},
      {{"inspect", kCorpus + "Password_Protected-hello.ppt"}, 1, "Password_Protected-hello.ppt: the presentation is encrypted"},
      {{"inspect", kCorpus + "no-such-file.ppt"}, 1, "no-such-file.ppt"},
  };
  // The message is both the label on a failed exit-code check and the text expected somewhere in
  // standard error.
  for (const Case& c : cases) {
    const auto result = runCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

} // namespace

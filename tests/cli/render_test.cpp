// movelle render: every corpus presentation either draws every slide into SlideN.png or fails
// with an error naming the file (never a crash); options are checked; several files go to
// subfolders and one that fails does not stop the others; a damaged slide is listed while the
// others are drawn, and damage in a master is named as the master's.
#include "built_presentations.h"
#include "run_cli.h"
#include "tests/pptfile/corpus_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <regex>

namespace movelle::test {
namespace {

namespace fs = std::filesystem;
using pptfile::test::kCorpus;
using ::testing::HasSubstr;
using ::testing::Not;

// The folder is removed but not recreated, so pictures from an earlier run cannot satisfy a later
// existence check, and render itself must create the -o folder.
fs::path freshFolder(const std::string& name) {
  const fs::path folder = fs::path(MOVELLE_BINARY_DIR) / "render_test" / name;
  fs::remove_all(folder);
  return folder;
}

// This counts every occurrence of part anywhere in text, not whole lines. Each search restarts one
// character after the last hit, and an empty text gives 0.
size_t countLines(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The suite is parameterised over corpus file names and instantiated once per file.
class RenderCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(RenderCorpus, DrawsEverySlideOrNamesTheFileInItsError) {
  const std::string path = (kCorpus / GetParam()).string();
  const fs::path folder = freshFolder(pptfile::test::testNameOf(GetParam()));
  const CliResult result = runCli({"render", path, "--scale", "0.2", "-o", folder.string()});
  // Only 0 or 1 is allowed. A usage error (2), a crash, or a timeout (both -1 from runCli) fails
  // the test.
  ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result.exitCode << " " << result.err;
  if (result.exitCode == 1) {
    // A failing file must be reported as "movelle render: <path>:", followed by the reason.
    EXPECT_THAT(result.err, HasSubstr("movelle render: " + path + ":"));
    return;
  }
  // One line and one picture per slide, numbered from 1.
  const size_t slides = countLines(result.out, ": slide ");
  // Example: three ": slide " lines in the output require Slide1.png to Slide3.png to load as
  // images, and the check after the loop requires that Slide4.png is absent.
  for (size_t n = 1; n <= slides; ++n) {
    const fs::path png = folder / ("Slide" + std::to_string(n) + ".png");
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_FALSE(image.isNull()) << png;
  }
  // This catches a picture written for a slide that the output did not report.
  EXPECT_FALSE(fs::exists(folder / ("Slide" + std::to_string(slides + 1) + ".png")));
}

// Test names come from the corpus file names through testNameOf, which also names each file's
// output folder.
INSTANTIATE_TEST_SUITE_P(Corpus, RenderCorpus, ::testing::ValuesIn(pptfile::test::corpusFiles()),
                         [](const auto& info) { return pptfile::test::testNameOf(info.param); });

TEST(Render, OneSlideAtAScale) {
  const fs::path folder = freshFolder("one_slide");
  const CliResult result =
      runCli({"render", (kCorpus / "54541_cropped_bitmap.ppt").string(), "--slide", "1", "--scale", "0.5", "-o", folder.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const QImage image(QString::fromStdString((folder / "Slide1.png").string()));
  // 360x270 at scale 0.5 means this slide is drawn at 720x540 pixels at scale 1.
  EXPECT_EQ(image.size(), QSize(360, 270));
}

// Missing -o, a scale of 0 or "abc", and slide 0 are usage errors (2). A slide past the end and a
// missing file are file errors (1), and each message names the bad input.
TEST(Render, ArgumentsAndMissingSlidesAreErrors) {
  const std::string file = (kCorpus / "54541_cropped_bitmap.ppt").string();
  const fs::path folder = freshFolder("errors");
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"render", file}, 2, "-o DIR"},
      {{"render", file, "--scale", "0", "-o", folder.string()}, 2, "--scale"},
      {{"render", file, "--scale", "abc", "-o", folder.string()}, 2, "--scale"},
      {{"render", file, "--slide", "0", "-o", folder.string()}, 2, "--slide"},
      {{"render", file, "--slide", "99", "-o", folder.string()}, 1, "there is no slide 99"},
      {{"render", "no-such-file.ppt", "-o", folder.string()}, 1, "no-such-file.ppt"},
  };
  for (const auto& c : cases) {
    const CliResult result = runCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message << ": " << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

// The encrypted file fails first, yet the second file is still drawn. With several inputs, each
// goes to a subfolder named after the file without its extension, and the overall exit code is 1.
TEST(Render, SeveralFilesGoToSubfoldersAndFailuresDoNotStopTheOthers) {
  const fs::path folder = freshFolder("several");
  const CliResult result = runCli({"render", (kCorpus / "Password_Protected-hello.ppt").string(),
                                   (kCorpus / "54541_cropped_bitmap.ppt").string(), "--scale", "0.2", "-o", folder.string()});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Password_Protected-hello.ppt"));
  EXPECT_TRUE(fs::exists(folder / "54541_cropped_bitmap" / "Slide1.png")) << result.out << result.err;
}

// Three slides on one master; the middle one's drawing is damaged after its first shape.
TEST(Render, DrawsTheSlidesItCanAndListsTheOthers) {
  using namespace pptfile::test;
  const fs::path folder = freshFolder("damaged_slide");
  // Slide ids 256 to 258 share the single master; only the middle slide carries the damaged shape
  // after a good rectangle.
  const std::string file = writePresentation(
      folder / "in" / "damaged.ppt", {master(kMasterId)},
      {slide(256, plainRectangle(2)), slide(257, concat({plainRectangle(3), damagedShape()})), slide(258, plainRectangle(4))});
  const CliResult result = runCli({"render", file, "--scale", "0.2", "-o", (folder / "out").string()});
  // Two of three slides are drawn, but the run still exits with 1.
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_TRUE(fs::exists(folder / "out" / "Slide1.png")) << result.err;
  EXPECT_FALSE(fs::exists(folder / "out" / "Slide2.png"));
  EXPECT_TRUE(fs::exists(folder / "out" / "Slide3.png")) << "the slide after the damaged one is still drawn";
  // The error names the file and the slide number, and the summary lists the slide numbers that
  // failed.
  EXPECT_THAT(result.err, HasSubstr("movelle render: " + file + ": slide 2: "));
  EXPECT_THAT(result.err, HasSubstr("1 of 3 slides could not be drawn: 2"));
  // Standard output has no "slide 2 ->" line, so a damaged slide is never reported as written.
  EXPECT_THAT(result.out, Not(HasSubstr("slide 2 ->")));
}

// Here the damage is in the master, which both slides use. Both pictures are still written, and
// the error is put on "master 1" without blaming any slide.
TEST(Render, DamageInAMasterIsNamedAsTheMasters) {
  using namespace pptfile::test;
  const fs::path folder = freshFolder("damaged_master");
  const std::string file =
      writePresentation(folder / "in" / "master.ppt", {master(kMasterId, concat({plainRectangle(2), damagedShape()}))},
                        {slide(256, plainRectangle(3)), slide(257, plainRectangle(4))});
  const CliResult result = runCli({"render", file, "--scale", "0.2", "-o", (folder / "out").string()});
  EXPECT_EQ(result.exitCode, 1) << "a slide drawn without part of its master is not a full success";
  EXPECT_THAT(result.err, HasSubstr("movelle render: " + file + ": master 1: "));
  EXPECT_THAT(result.err, Not(HasSubstr(": slide "))) << result.err;
  EXPECT_TRUE(fs::exists(folder / "out" / "Slide1.png")) << result.err;
  EXPECT_TRUE(fs::exists(folder / "out" / "Slide2.png")) << result.err;
}

// Two files called talk.ppt in different folders: each keeps its own pictures.
TEST(Render, FilesWithTheSameNameGoToDistinctFolders) {
  using namespace pptfile::test;
  const fs::path folder = freshFolder("same_name");
  const std::string one = writePresentation(folder / "a" / "talk.ppt", {master(kMasterId)}, {slide(256, {})});
  const std::string two =
      writePresentation(folder / "b" / "talk.ppt", {master(kMasterId)}, {slide(256, {}), slide(257, {})});
  // Both inputs are named talk.ppt: the first keeps "talk" and the second gets "talk-2".
  // Slide2.png must be missing from "talk", because the first deck has one slide, which shows the
  // two decks did not share a folder.
  const CliResult result = runCli({"render", one, two, "--scale", "0.1", "-o", (folder / "out").string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(fs::exists(folder / "out" / "talk" / "Slide1.png"));
  EXPECT_FALSE(fs::exists(folder / "out" / "talk" / "Slide2.png"));
  EXPECT_TRUE(fs::exists(folder / "out" / "talk-2" / "Slide2.png"));
}

// An output folder given through a symbolic link is written through; one that cannot be a
// folder says what is in the way.
TEST(Render, OutputFolderThroughALinkOrInTheWay) {
  using namespace pptfile::test;
  const fs::path folder = freshFolder("output_folder");
  const std::string file = writePresentation(folder / "in" / "one.ppt", {master(kMasterId)}, {slide(256, {})});
  fs::create_directories(folder / "real");
  // -o names the link; the picture is expected inside the real folder it points to.
  fs::create_directory_symlink(folder / "real", folder / "link");
  const CliResult linked = runCli({"render", file, "--scale", "0.1", "-o", (folder / "link").string()});
  EXPECT_EQ(linked.exitCode, 0) << linked.err;
  EXPECT_TRUE(fs::exists(folder / "real" / "Slide1.png")) << linked.err;

  std::ofstream(folder / "plain.txt") << "x";
  // The link points at "gone", which is never created, so the link dangles.
  fs::create_directory_symlink(folder / "gone", folder / "dangling");
  const struct {
    fs::path output;
    std::string reason;
  } cases[] = {
      {folder / "plain.txt", ": it is a file, not a folder"},
      {folder / "plain.txt" / "sub", (folder / "plain.txt").string() + " is a file, not a folder"},
      {folder / "dangling", "symbolic link to " + (folder / "gone").string() + ", which does not exist"},
  };
  for (const auto& c : cases) {
    const CliResult result = runCli({"render", file, "--scale", "0.1", "-o", c.output.string()});
    EXPECT_EQ(result.exitCode, 1) << c.output;
    // Every error starts with the requested output path and ": ", followed by the reason for that
    // case.
    EXPECT_THAT(result.err, HasSubstr(c.output.string() + ": ")) << c.output;
    EXPECT_THAT(result.err, HasSubstr(c.reason));
  }
}

} // namespace
} // namespace movelle::test

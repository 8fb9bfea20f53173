// The whole chain as a user meets it: a corpus presentation converted to web output by the
// movelle program, served by `movelle serve` on 127.0.0.1 and opened in Chromium (Ruffle) from
// the project index page: the player window shows slide 1, and its next button brings slide 2.
#include "../cli/run_cli.h"
#include "ruffle_harness.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace movelle::test {
namespace {

namespace fs = std::filesystem;

// `movelle serve` on a free port for the life of the object; url() is empty when it did not start.
class ServedFolder {
public:
  explicit ServedFolder(const fs::path& folder) {
    server_.start(QStringLiteral(MOVELLE_CLI_PATH),
                  {"serve", QString::fromStdString(folder.string()), "--port", "0"});
    // The first line reads "Serving FOLDER at http://127.0.0.1:PORT/ (Ctrl-C stops)".
    std::string said;
    while (said.find('\n') == std::string::npos && server_.waitForReadyRead(60000))
      said += server_.readAllStandardOutput().toStdString();
    const size_t at = said.find("http://127.0.0.1:");
    if (at != std::string::npos) url_ = said.substr(at, said.find(' ', at) - at);
  }
  ~ServedFolder() {
    server_.kill();
    server_.waitForFinished();
  }
  const std::string& url() const { return url_; }

private:
  QProcess server_;
  std::string url_;
};

// Stage pixels of the title areas of the two slides of basic_test_ppt_file.ppt in the player
// window (the "Full" model fits the 720 x 540 slide into the view right of the panel): slide 1's
// title sits in the middle of the slide, slide 2's at the top, where slide 1 is empty.
constexpr int kSlideOneTitle[4] = {440, 240, 310, 45};
constexpr int kSlideTwoTitle[4] = {360, 92, 470, 45};
constexpr int kNextButton[2] = {141, 586};
// The first rows of the slide list: with no logo and no author details the list starts at the
// top of the panel, with no empty room above it.
constexpr int kListTop[4] = {14, 76, 196, 40};

RuffleStep region(const int (&area)[4]) { return RuffleStep::Region(area[0], area[1], area[2], area[3]); }

TEST(WebOutputInBrowser, TheIndexPageOpensThePlayerOnSlideOneAndNextShowsSlideTwo) {
  if (auto reason = RuffleUnavailableReason()) GTEST_SKIP() << *reason;
  const fs::path run = fs::path(MOVELLE_BINARY_DIR) / "tests" / "player-runs" / "web-output";
  fs::remove_all(run);
  fs::create_directories(run);
  const std::string settings = (run / "settings.ini").string();
  // The viewer moves on: the slides wait at their end, so each stays until the test looks at it.
  ASSERT_EQ(runCli({"options", "set", "CtrlByUser", "true", "--type", "bool", "--settings", settings}).exitCode, 0);
  const CliResult converted = runCli({"convert", "../shared/corpus/ppt/basic_test_ppt_file.ppt", "-o",
                                      (run / "out").string(), "--output-type", "web", "--settings", settings});
  ASSERT_EQ(converted.exitCode, 0) << converted.out << converted.err;

  const ServedFolder server(run / "out" / "Temp");
  ASSERT_FALSE(server.url().empty()) << "movelle serve did not start";
  using S = RuffleStep;
  const PageWalk walk = WalkPages(server.url() + "index.html",
                                  {S::Follow("basic_test_ppt_file.ppt"), S::Until("slide 1 of 2"), S::Wait(1500),
                                   region(kSlideOneTitle), region(kSlideTwoTitle), region(kListTop),
                                   S::Click(kNextButton[0], kNextButton[1]), S::Until("slide 2 of 2"), S::Wait(1500),
                                   region(kSlideTwoTitle), S::Snap((run / "slide2.png").string())});
  ASSERT_EQ(walk.exitCode, 0) << walk.json;
  EXPECT_TRUE(walk.errors.empty()) << walk.json;
  EXPECT_TRUE(walk.failedRequests.empty()) << walk.json;
  ASSERT_EQ(walk.pages.size(), 2u) << walk.json;
  EXPECT_EQ(walk.pages[1], server.url() + "basic_test_ppt_file/player.html");
  ASSERT_EQ(walk.regionInk.size(), 4u) << walk.json;
  EXPECT_GT(walk.regionInk[0], 300) << "slide 1's title is not drawn\n" << walk.json;
  EXPECT_LT(walk.regionInk[1], 30) << "slide 1 shows more than itself\n" << walk.json;
  EXPECT_GT(walk.regionInk[2], 50) << "the slide list does not start at the top of the panel\n" << walk.json;
  EXPECT_GT(walk.regionInk[3], 300) << "slide 2's title is not drawn after next\n" << walk.json;
}

} // namespace
} // namespace movelle::test

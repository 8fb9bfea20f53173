// A presentation converted by movelle into an LMS package, unzipped into a folder and served as an
// LMS serves it, under a real SCORM run-time (scorm-again) in headless Chromium: the player plays
// to the last slide and the LMS hears the session from start to end.
#include "tests/cli/run_cli.h"
#include "tests/package/lms_launch_check.h"

#include "package/zip_archive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using movelle::test::runCli;

// A value that is not an array yields an empty vector, and a non-string element becomes an empty
// string, as Qt's toArray and toString do.
std::vector<std::string> stringsOf(const QJsonValue& array) {
  std::vector<std::string> values;
  for (const QJsonValue& value : array.toArray()) values.push_back(value.toString().toStdString());
  return values;
}

TEST(LmsPackageInBrowser, PlaysToTheLastSlideAndReportsTheSessionToTheLms) {
  // A machine without the browser, node or the two node packages skips the test rather than
  // failing it.
  const fs::path modules = fs::path(MOVELLE_SOURCE_DIR) / "tests" / "player" / "node_modules";
  if (!fs::exists("/usr/bin/chromium") || !fs::exists("/usr/bin/node") || !fs::exists(modules / "playwright-core") ||
      !fs::exists(modules / "scorm-again"))
    GTEST_SKIP() << "chromium, node or tests/player/node_modules is missing (run scripts/setup.sh --deps)";
  // QTemporaryDir deletes the folder and everything converted into it when the test ends.
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  // A settings file with only an empty [Options] section is passed to convert, so the run does not
  // read any existing user settings.
  std::ofstream(folder / "settings.ini") << "[Options]\n";
  struct Case {
    const char* lms;
    const char* api;
    std::vector<std::string> calls; // in this order, each matched by its start
  };
  // The two standards differ in the API object's name and in call names. The SCORM 1.2 session
  // time is matched only up to the trailing space because its value varies. The 2004 one is
  // matched up to "PT", the start of its duration.
  const Case cases[] = {
      {"scorm12", "API",
       {"LMSInitialize", "LMSSetValue cmi.core.lesson_status incomplete", "LMSSetValue cmi.core.lesson_status completed",
        "LMSSetValue cmi.core.session_time ", "LMSCommit", "LMSFinish"}},
      {"scorm2004", "API_1484_11",
       {"Initialize", "SetValue cmi.completion_status incomplete", "SetValue cmi.completion_status completed",
        "SetValue cmi.session_time PT", "SetValue cmi.exit normal", "Commit", "Terminate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lms);
    const fs::path output = folder / c.lms;
    // The ten-minute limit (600000 ms) covers a full conversion into an LMS package.
    const auto converted = runCli({"convert", "../shared/corpus/ppt/basic_test_ppt_file.ppt", "--output-type", "lms",
                                   "--lms", c.lms, "-o", output.string(), "--settings", (folder / "settings.ini").string()},
                                  600000);
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const fs::path unpacked = folder / (std::string(c.lms) + "-served");
    // The package zip is found under the output folder's Temp subfolder, named after the
    // presentation, and is unpacked as an LMS would unpack it.
    movelle::package::extractZip(output / "Temp" / "basic_test_ppt_file.zip", unpacked);
    // This is checked before the browser starts, so a wrong conversion fails here instead of as a
    // playback timeout.
    ASSERT_TRUE(fs::is_regular_file(unpacked / "data" / "Slide2.swf")) << "the presentation has two slides";

    // The launcher returns its report as JSON text; the raw text is appended to failures so the
    // whole session can be read.
    const std::string text = movelle::test::launchLmsCheck(unpacked, c.api, "--play-until data/Slide2.swf");
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    const std::vector<std::string> served = stringsOf(report["served"]);
    // Each of the four files must appear among the served paths; the slide files show that
    // playback reached the second slide.
    for (const char* file : {"player.swf", "swfs.xml", "data/Slide1.swf", "data/Slide2.swf"})
      EXPECT_NE(std::find(served.begin(), served.end(), file), served.end()) << file << " never played\n" << text;
    const std::vector<std::string> calls = stringsOf(report["calls"]);
    // This is an ordered subsequence match. For each expected call, at skips over calls that do
    // not start with it, and the ++ moves past the match so the next one must come later. Example:
    // the calls [Initialize, GetValue, SetValue…incomplete] match the first two expectations even
    // with GetValue in between.
    size_t at = 0;
    for (const auto& expected : c.calls) {
      while (at < calls.size() && !calls[at].starts_with(expected)) ++at;
      ASSERT_LT(at, calls.size()) << expected << " missing or out of order in\n" << text;
      ++at;
    }
    // The refused, outside and errors lists must all be empty, and the report text is shown when
    // one is not.
    EXPECT_TRUE(report["refused"].toArray().isEmpty()) << text;
    EXPECT_TRUE(report["outside"].toArray().isEmpty()) << "the package fetched from outside\n" << text;
    EXPECT_TRUE(report["errors"].toArray().isEmpty()) << text;
  }
}

} // namespace

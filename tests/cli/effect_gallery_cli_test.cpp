// movelle effect-gallery run as a user runs it: the movies chosen by type, direction and exit
// flag, the page that plays them, and clear errors for options that choose nothing.
#include "tests/cli/run_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using movelle::test::runCli;

// The process id in the name keeps concurrent runs of the test binary apart, and removing the
// folder first clears leftovers from an earlier run, so the existence checks below see only what
// this run wrote.
fs::path freshFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("movelle_gallery_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(folder);
  return folder;
}

TEST(EffectGalleryCli, WritesTheChosenMoviesAndAPagePlayingThem) {
  const fs::path folder = freshFolder("wipe");
  // The wipe type with --exit is expected to give four movies, one per code from 1 to 4, each
  // named exit-22-wipe-N.swf.
  const auto result = runCli({"effect-gallery", "-o", folder.string(), "--type", "wipe", "--exit", "--fps", "8"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (int code = 1; code <= 4; ++code)
    EXPECT_TRUE(fs::exists(folder / ("exit-22-wipe-" + std::to_string(code) + ".swf"))) << code;
  std::ifstream page(folder / "index.html");
  const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  EXPECT_NE(html.find("src=\"exit-22-wipe-3.swf\""), std::string::npos) << html;
  // The page loads the Ruffle player script that plays the movies.
  EXPECT_NE(html.find("ruffle/ruffle.js"), std::string::npos);
  // A second run into the same folder picks the type by number and one direction; without --exit
  // it yields the single entrance movie entrance-2-fly-5.swf.
  const auto one = runCli({"effect-gallery", "-o", folder.string(), "--type", "2", "--direction", "5"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  EXPECT_TRUE(fs::exists(folder / "entrance-2-fly-5.swf"));
  EXPECT_NE(one.out.find("1 movies"), std::string::npos) << one.out;
  fs::remove_all(folder);
}

TEST(EffectGalleryCli, OptionsThatChooseNothingAreUsageErrors) {
  const fs::path folder = freshFolder("bad");
  // Cases: an unknown type name, a direction the wipe type lacks, zero frames per second,
  // non-numeric seconds, and no output folder at all.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"effect-gallery", "-o", folder.string(), "--type", "nothing"},
           {"effect-gallery", "-o", folder.string(), "--type", "wipe", "--direction", "9"},
           {"effect-gallery", "-o", folder.string(), "--fps", "0"},
           {"effect-gallery", "-o", folder.string(), "--seconds", "many"},
           {"effect-gallery"}}) {
    const auto result = runCli(args);
    // Exit code 2 marks a usage error; the last argument in the message tells which case failed.
    EXPECT_EQ(result.exitCode, 2) << args.back() << result.err;
    EXPECT_FALSE(result.err.empty());
  }
  // No case may create the output folder.
  EXPECT_FALSE(fs::exists(folder));
}

} // namespace

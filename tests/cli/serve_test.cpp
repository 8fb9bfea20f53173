// movelle serve as a user runs it: what it says when it is given something it cannot serve.
#include "tests/cli/run_cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using movelle::test::runCli;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(CliServe, SaysWhyAPathCannotBeServed) {
  // The process id in the folder name keeps runs of this test in parallel processes apart.
  const fs::path base = fs::temp_directory_path() / ("movelle_cli_serve_" + std::to_string(::getpid()));
  fs::create_directories(base);
  std::ofstream(base / "index.html") << "<p>index</p>";
  struct Case {
    fs::path path;
    const char* says;
    const char* neverSays;
  };
  // Each case checks both that its own reason is given and that the other case's wording is
  // absent, so the two situations are not mixed up.
  const Case cases[] = {
      {base / "missing", ": the folder does not exist", "not a folder"},
      {base / "index.html", ": not a folder", "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    // A run cut off at 30 s also gives a nonzero code (-1), but its err is "timed out", so the
    // message check catches a serve that starts listening instead of refusing.
    const auto result = runCli({"serve", c.path.string(), "--port", "0"}, 30000);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_THAT(result.err, HasSubstr(c.path.string() + c.says));
    EXPECT_THAT(result.err, Not(HasSubstr(c.neverSays)));
  }
  fs::remove_all(base);
}

} // namespace

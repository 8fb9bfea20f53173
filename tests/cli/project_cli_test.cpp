// movelle project, run as a user runs it.
#include "tests/cli/run_cli.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using movelle::test::runCli;

// The three one-byte files exist so that add can accept them; a missing file is refused in the
// failure test. The name with an umlaut and a space checks that such paths round-trip unchanged.
class ProjectCliTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const auto& name : {"b.ppt", "a.pps", "Präsentation 3.ppt"}) std::ofstream(folder / name) << "x";
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // Only standard output is returned; the exit code of list is not checked here.
  std::string list() const { return runCli({"project", "list", path("deck.qvp")}).out; }

  QTemporaryDir dir;
  fs::path folder = dir.path().toStdString();
};

TEST_F(ProjectCliTest, PathsRoundTripInOrder) {
  // "new" is given a name without an extension and prints the created path with .qvp appended.
  const auto created = runCli({"project", "new", path("deck")});
  ASSERT_EQ(created.exitCode, 0) << created.err;
  EXPECT_EQ(created.out, path("deck.qvp") + "\n");
  EXPECT_EQ(list(), "");
  // Paths are added in the order given, and adding b.ppt again keeps both entries.
  ASSERT_EQ(runCli({"project", "add", path("deck.qvp"), path("b.ppt"), path("a.pps")}).exitCode, 0);
  ASSERT_EQ(runCli({"project", "add", path("deck.qvp"), path("Präsentation 3.ppt"), path("b.ppt")}).exitCode, 0);
  EXPECT_EQ(list(), path("b.ppt") + "\n" + path("a.pps") + "\n" + path("Präsentation 3.ppt") + "\n" + path("b.ppt") + "\n");

  ASSERT_EQ(runCli({"project", "remove", path("deck.qvp"), path("b.ppt")}).exitCode, 0); // the later one
  EXPECT_EQ(list(), path("b.ppt") + "\n" + path("a.pps") + "\n" + path("Präsentation 3.ppt") + "\n");
  // After the previous removal the list is b.ppt, a.pps, Präsentation 3.ppt. Removing "1" drops
  // a.pps, so positions count from 0.
  ASSERT_EQ(runCli({"project", "remove", path("deck.qvp"), "1"}).exitCode, 0);
  EXPECT_EQ(list(), path("b.ppt") + "\n" + path("Präsentation 3.ppt") + "\n");
}

// The adding of a.pps is not checked; the closing list check shows it happened and that no failing
// case changed it.
TEST_F(ProjectCliTest, FailuresNameTheFileAndChangeNothing) {
  ASSERT_EQ(runCli({"project", "new", path("deck.qvp")}).exitCode, 0);
  runCli({"project", "add", path("deck.qvp"), path("a.pps")});
  std::ofstream(folder / "bad.qvp") << "<NotAProject/>";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // A file whose root is not a project and a file that does not exist both give "Invalid project!"
  // with the path. A position past the end is refused by number.
  const Case cases[] = {
      {{"project", "list", path("bad.qvp")}, "Invalid project! " + path("bad.qvp")},
      {{"project", "list", path("missing.qvp")}, "Invalid project! " + path("missing.qvp")},
      {{"project", "add", path("deck.qvp"), path("missing.ppt")}, "missing.ppt"},
      {{"project", "remove", path("deck.qvp"), path("b.ppt")}, "not in the project"},
      {{"project", "remove", path("deck.qvp"), "5"}, "no presentation at position 5"},
      {{"project", "new", path("deck.qvp")}, "already exists"},
  };
  for (const auto& c : cases) {
    const auto result = runCli(c.args);
    EXPECT_EQ(result.exitCode, 1) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  EXPECT_EQ(list(), path("a.pps") + "\n");
  // list without a project file is a usage error (2), not a file error (1).
  EXPECT_EQ(runCli({"project", "list"}).exitCode, 2);
}

} // namespace

// movelle options, run as a user runs it, always against a store of its own (--settings).
#include "tests/cli/run_cli.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

using movelle::test::runCli;

// Each test gets its own temporary app folder through MOVELLE_APP_FOLDER. runCli passes no extra
// environment, so the child inherits this variable, and defaults that depend on the app folder
// (such as OutputFolder) point into it.
class OptionsCliTest : public ::testing::Test {
protected:
  void SetUp() override { qputenv("MOVELLE_APP_FOLDER", dir.path().toUtf8()); }
  void TearDown() override { qunsetenv("MOVELLE_APP_FOLDER"); }

  movelle::test::CliResult options(std::vector<std::string> args) {
    args.insert(args.begin(), {"options", "--settings", settings});
    return runCli(args);
  }

  QTemporaryDir dir;
  // settings is declared after dir and members are built in declaration order, so dir.path()
  // already exists here. Swapping the two declarations would read a path from a folder not yet
  // created.
  std::string settings = (dir.path() + "/settings.ini").toStdString();
};

TEST_F(OptionsCliTest, InitWritesFirstRunValues) {
  ASSERT_EQ(options({"init"}).exitCode, 0);
  // Values are compared exactly, trailing newline included. OutputFolder is expected to be the
  // temporary app folder plus /Output.
  const std::pair<std::string, std::string> cases[] = {
      {"Port", "0\n"}, {"PlaySpeed", "3\n"}, {"Delay", "true\n"}, {"LoopPlay", "false\n"},
      {"PlayerModel", "Full\n"}, {"LmsVer", "0\n"},
      {"OutputFolder", (dir.path() + "/Output\n").toStdString()}};
  for (const auto& [name, printed] : cases) {
    const auto result = options({"get", name});
    EXPECT_EQ(result.exitCode, 0) << name << result.err;
    EXPECT_EQ(result.out, printed) << name;
  }
}

TEST_F(OptionsCliTest, SetThenGetPerType) {
  struct Case {
    std::vector<std::string> set;
    std::vector<std::string> get;
    std::string printed;
  };
  // "--" lets -4 be read as a value instead of an option. Reading the int -4 back as bool prints
  // true. The password is only printed with --reveal; a plain get of it is a usage error in the
  // last test.
  const Case cases[] = {
      {{"Port", "2121"}, {"Port"}, "2121\n"},
      {{"Delay", "false"}, {"Delay"}, "false\n"},
      {{"AuthorName", "Zoë Ünal"}, {"AuthorName"}, "Zoë Ünal\n"},
      {{"Ratio", "0.75", "--type", "float"}, {"Ratio", "--type", "float"}, "0.75\n"},
      {{"Custom", "--type", "int", "--", "-4"}, {"Custom", "--type=int"}, "-4\n"},
      {{"Custom", "--type", "int", "--", "-4"}, {"Custom", "--type", "bool"}, "true\n"},
      {{"UserPwd", "s3cret"}, {"UserPwd", "--reveal"}, "s3cret\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> set{"set"};
    set.insert(set.end(), c.set.begin(), c.set.end());
    // ASSERT stops at the first set that fails, so later cases are not read against a store that
    // is only partly written.
    ASSERT_EQ(options(set).exitCode, 0) << c.set[0];
    std::vector<std::string> get{"get"};
    get.insert(get.end(), c.get.begin(), c.get.end());
    EXPECT_EQ(options(get).out, c.printed) << c.get[0];
  }
}

// The list masks the password and never prints it. It must also print exactly 30 newlines, so
// adding or removing a listed option changes this count. MaxDecodedMB is searched with a leading
// newline so that it must start a line.
TEST_F(OptionsCliTest, ListShowsEveryOptionButNoPassword) {
  options({"set", "UserPwd", "s3cret"});
  const auto result = options({"list"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("ConvertModel=0\n"), std::string::npos);
  EXPECT_NE(result.out.find("UserPwd=********\n"), std::string::npos);
  EXPECT_EQ(result.out.find("s3cret"), std::string::npos);
  EXPECT_NE(result.out.find("EmbedFonts=false\n"), std::string::npos);
  EXPECT_NE(result.out.find("\nMaxDecodedMB="), std::string::npos);
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 30);
}

// Port is set to 21 first. After every wrong call it must still read 21, which shows a refused set
// changed nothing. The empty case runs "options" with only --settings.
TEST_F(OptionsCliTest, WrongUseIsAUsageErrorAndChangesNothing) {
  options({"set", "Port", "21"});
  const std::vector<std::vector<std::string>> cases = {
      {"set", "Port", "80a"},         {"set", "Delay", "maybe"},   {"get", "NoSuchOption"},
      {"get", "Port", "--type", "x"}, {"get", "UserPwd"},          {"frob"},
      {"get"},                        {"set", "a/b", "1", "--type", "int"}, {},
  };
  for (const auto& args : cases) {
    const auto result = options(args);
    // The empty() guard keeps the failure label from indexing an empty argument list.
    EXPECT_EQ(result.exitCode, 2) << (args.empty() ? "" : args[0]);
    EXPECT_FALSE(result.err.empty());
  }
  EXPECT_EQ(options({"get", "Port"}).out, "21\n");
}

} // namespace

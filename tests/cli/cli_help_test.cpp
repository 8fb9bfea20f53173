// The movelle program run as a user runs it: overview, unknown commands, exit codes.
#include "cli/command.h"
#include "tests/cli/run_cli.h"

#include <gtest/gtest.h>

namespace {

TEST(CliHelp, OverviewListsCommandsAndSucceeds) {
  const auto result = movelle::test::runCli({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("Usage: movelle COMMAND"), std::string::npos);
}

TEST(CliHelp, NoArgumentsIsAUsageError) {
  EXPECT_EQ(movelle::test::runCli({}).exitCode, 2);
}

TEST(CliHelp, UnknownCommandIsAUsageErrorOnStderr) {
  const auto result = movelle::test::runCli({"frobnicate"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("unknown command 'frobnicate'"), std::string::npos);
  // A usage error writes its message only to stderr, so stdout is expected to stay empty.
  EXPECT_TRUE(result.out.empty());
}

} // namespace

namespace {

// Two words that look like negative numbers stay positional rather than being taken as options,
// and "--type" takes the word after it as its value. An unknown option such as "--bogus" is
// expected to make positionals() throw a UsageError instead of passing the word through.
TEST(CliArguments, NegativeNumbersArePositionalsAndUnknownOptionsAreNot) {
  movelle::cli::Arguments args({"set", "X", "-4", "-0.5", "--type", "int"});
  EXPECT_EQ(args.value("--type"), "int");
  EXPECT_EQ(args.positionals(), (std::vector<std::string>{"set", "X", "-4", "-0.5"}));
  movelle::cli::Arguments unknown({"a", "--bogus"});
  EXPECT_THROW(unknown.positionals(), movelle::cli::UsageError);
}

} // namespace

// Every command that reads a file named on the command line refuses a folder or a named pipe
// at once with a message saying which it is; a pipe never leaves the command waiting.
#include "tests/cli/run_cli.h"
#include "tests/swf/media/media_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace movelle::test {
namespace {

using ::testing::HasSubstr;

TEST(CliInputFiles, FoldersAndPipesAreRefusedWithTheirKind) {
  const ScratchFolder folder;
  const std::string pipe = folder.file("pipe.ppt");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string directory = folder.file("folder.ppt");
  std::filesystem::create_directory(directory);
  const std::string out = folder.file("out");
  const std::vector<std::vector<std::string>> commands = {
      {"info"},    {"inspect"}, {"extract"},   {"render", "-o", out}, {"slides", "-o", out},
      {"swf-info"}, {"metafile-render", "-o", folder.file("out.png")},
  };
  const struct {
    std::string path;
    std::string reason;
  } inputs[] = {
      {pipe, ": not a regular file (a FIFO)"},
      {directory, ": it is a folder, not a file"},
  };
  for (const auto& command : commands)
    for (const auto& input : inputs) {
      std::vector<std::string> args = command;
      args.push_back(input.path);
      const CliResult result = runCli(args, 30000);
      EXPECT_EQ(result.exitCode, 1) << command.front() << " " << input.path << ": " << result.err;
      EXPECT_THAT(result.err, HasSubstr(input.path + input.reason)) << command.front();
    }
}

} // namespace
} // namespace movelle::test

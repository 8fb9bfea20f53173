// movelle slides as a user runs it: wrong arguments, several files where some cannot be
// converted, the output layout, and Ctrl-C.
#include "tests/cli/run_cli.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <unistd.h>

namespace movelle::test {
namespace {

// This is a relative path, resolved against the test's working directory.
const std::string kCorpus = "../shared/corpus/ppt/";

class SlidesCommand : public ::testing::Test {
protected:
  // The output folder is per process and removed both before and after each test, so no earlier
  // run's files can pass a check.
  void SetUp() override {
    out_ = std::filesystem::temp_directory_path() / ("movelle-slides-cli-" + std::to_string(getpid()));
    std::filesystem::remove_all(out_);
  }
  void TearDown() override { std::filesystem::remove_all(out_); }
  std::filesystem::path out_;
};

TEST_F(SlidesCommand, WrongArgumentsAreUsageErrors) {
  // The cases are: no input and no -o; an input without -o; an unsupported --fps value; and an
  // unknown --mode. Each must exit with 2.
  const std::vector<std::vector<std::string>> cases = {
      {"slides"},
      {"slides", kCorpus + "basic_test_ppt_file.ppt"},
      {"slides", kCorpus + "basic_test_ppt_file.ppt", "-o", "x", "--fps", "15"},
      {"slides", kCorpus + "basic_test_ppt_file.ppt", "-o", "x", "--mode", "fast"},
  };
  // The last argument labels each failure, which tells the four cases apart.
  for (const auto& args : cases) EXPECT_EQ(runCli(args).exitCode, 2) << args.back();
}

TEST_F(SlidesCommand, OneFileThatFailsDoesNotStopTheOthers) {
  // The encrypted file and the missing file both fail, but the good file after them is still
  // converted. The run exits with 1 and names both failures.
  const CliResult run = runCli({"slides", kCorpus + "Password_Protected-hello.ppt", kCorpus + "missing.ppt",
                                kCorpus + "basic_test_ppt_file.ppt", "-o", out_.string(), "--mode", "normal", "--fps",
                                "24"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("Password_Protected-hello.ppt"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("missing.ppt"), std::string::npos) << run.err;
  // The output goes to a subfolder named after the presentation, with the index at its top and the
  // slide movies under data.
  const auto folder = out_ / "basic_test_ppt_file";
  EXPECT_TRUE(std::filesystem::exists(folder / "swfs.xml"));
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "Slide1.swf"));
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "Tb2.swf"));
}

TEST_F(SlidesCommand, CtrlCCancelsWithExitCode130) {
  QProcess process;
  process.start(QStringLiteral(MOVELLE_CLI_PATH),
                {"slides", QString::fromStdString(kCorpus + "backgrounds.ppt"), "-o", QString::fromStdString(out_.string())});
  ASSERT_TRUE(process.waitForStarted());
  // Wait until the first slide is being written, then interrupt.
  for (int i = 0; i < 600 && !std::filesystem::exists(out_ / "backgrounds" / "data" / "Tb1.swf"); ++i) usleep(50000);
  ::kill(pid_t(process.processId()), SIGINT);
  ASSERT_TRUE(process.waitForFinished(120000));
  // 130 is the usual shell code for a process ended by SIGINT (128 + 2).
  EXPECT_EQ(process.exitCode(), 130) << process.readAllStandardError().toStdString();
  EXPECT_FALSE(std::filesystem::exists(out_ / "backgrounds" / "swfs.xml")) << "a cancelled run writes no index";
  // No file or folder anywhere under the output may have "tmp" in its name after cancelling.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(out_))
    EXPECT_EQ(entry.path().filename().string().find("tmp"), std::string::npos) << entry.path();
}

} // namespace
} // namespace movelle::test

// movelle sysinfo writes the SysInfo log in the log folder and says where.
#include "tests/cli/run_cli.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Runs the sysinfo command with MOVELLE_APP_FOLDER set to a fresh temporary folder, so the log is
// written there and the printed path can be compared exactly.
TEST(SysinfoCli, WritesTheReportInItsOrder) {
  QTemporaryDir dir;
  qputenv("MOVELLE_APP_FOLDER", dir.path().toUtf8());
  const auto result = movelle::test::runCli({"sysinfo", "--settings", (dir.path() + "/s.ini").toStdString()});
  // The variable is cleared before any assertion, so a failed check cannot leave it set for later
  // tests in the same process.
  qunsetenv("MOVELLE_APP_FOLDER");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string log = (dir.path() + "/SysInfo.log").toStdString();
  EXPECT_EQ(result.out, "System report written to " + log + "\n");

  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const char* const inOrder[] = {
      "\tSystem infomation\t\n\n----------[ WINDOWS & USER ]----------", "Computer Name: ", "Name: ",
      "Version ", "User Name: ", "Company Name: ", "User Connection Name: ", "----------[ DISK ]----------",
      "Drives: /", "Current Directory: ", "System Directory: ", "Windows Directory: ", "Sectors per Cluster: ",
      "Bytes per Sector: ", "Free Clusters: ", "Total Clusters: ", "Total Space: ", "Free Space: ",
      "----------[ CPU ]----------", "OEM Id ", "Number of processor ", "Processor Type", "FPU : ",
      "----------[ PowerPoint Version ]----------", "PowerPoint Version: Movelle automation model "};
  // Each heading must appear after the previous match, because the search resumes one character
  // past it. A reordered or missing section therefore fails, and the message prints the whole
  // report.
  std::size_t at = 0;
  for (const char* expected : inOrder) {
    const auto found = text.find(expected, at);
    ASSERT_NE(found, std::string::npos) << expected << "\n" << text;
    at = found + 1;
  }
}

} // namespace

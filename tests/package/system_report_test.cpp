// The system report: its lines in order, the number formats and the parsers of system files.
#include "package/system_report.h"
#include "package/system_report_collect.h"
#include "platform/app_folders.h"
#include "platform/log_reader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

using namespace movelle::package;

// Sets every field, so each report line has a value; kSampleLines is the exact report for this
// record.
SystemInfoRecord sampleRecord() {
  SystemInfoRecord r;
  r.systemFolder = "/usr/share/movelle";
  r.windowsFolder = "/home/ann/.local/share/movelle";
  r.versionText = "6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))";
  r.platformText = "Linux";
  r.drives = {"/", "/boot", "/home"};
  r.sectorsPerCluster = 1;
  r.bytesPerSector = 4096;
  r.freeClusters = 1234567;
  r.totalClusters = 2441406;
  r.freeSpace = 5056786432;
  r.totalSpace = 10000000000; // beyond 32 bits
  r.oemId = 9;
  r.processorCount = 2;
  r.processorTypeCode = 586;
  r.volumeName = "/dev/sda1";
  r.serialNumber = -123456;
  r.fileSystemName = "ext4";
  r.currentFolder = "/home/ann";
  r.computerName = "desk";
  r.fpu = true;
  r.registeredOwner = "Ann Lee";
  r.registeredOrganisation = "";
  r.connectionUser = "ann";
  r.powerPointVersion = "Movelle automation model 0.1.0";
  return r;
}

// Section headers carry leading newlines, and "Current Directory" a trailing one. Each drive is
// followed by a space, and counts use thousands separators. Total Space comes before Free Space.
// Index 21 is the processor line and 22 the FPU line.
const std::vector<std::string> kSampleLines = {
    "\n\n----------[ WINDOWS & USER ]----------",
    "Computer Name: desk",
    "Name: /dev/sda1 - Serial: -123456 - File System: ext4",
    "Version 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))  Platform: Linux",
    "User Name: Ann Lee",
    "Company Name: ",
    "User Connection Name: ann",
    "\n----------[ DISK ]----------",
    "Drives: / /boot /home ",
    "Current Directory: /home/ann\n",
    "System Directory: /usr/share/movelle",
    "Windows Directory: /home/ann/.local/share/movelle",
    "Sectors per Cluster: 1",
    "Bytes per Sector: 4,096",
    "Free Clusters: 1,234,567",
    "Total Clusters: 2,441,406",
    "Total Space: 10,000,000,000 bytes",
    "Free Space: 5,056,786,432 bytes",
    "\n----------[ CPU ]----------",
    "OEM Id 9",
    "Number of processor 2",
    "Processor Type Pentium",
    "FPU : Yes",
    "\n----------[ PowerPoint Version ]----------",
    "PowerPoint Version: Movelle automation model 0.1.0",
};

TEST(SystemReport, LinesInTheirOrder) { EXPECT_EQ(systemReportLines(sampleRecord()), kSampleLines); }

TEST(SystemReport, ProcessorTypeLine) {
  // Known codes get a name; 8664 and 0 get none, and the line keeps the bare label.
  const std::pair<int, std::string> cases[] = {{386, "Processor Type 386"}, {486, "Processor Type 486"},
                                               {586, "Processor Type Pentium"}, {4000, "Processor Type MIPS"},
                                               {21064, "Processor Type ALPHA"}, {8664, "Processor Type"},
                                               {0, "Processor Type"}};
  for (const auto& [code, line] : cases) {
    auto record = sampleRecord();
    record.processorTypeCode = code;
    // Index 21 is the processor line in kSampleLines.
    EXPECT_EQ(systemReportLines(record)[21], line) << code;
  }
}

// A default record still yields all the lines: empty strings leave just the label, and fpu false
// prints "No".
TEST(SystemReport, EmptyFactsStayEmptyInTheirLines) {
  SystemInfoRecord empty;
  const auto lines = systemReportLines(empty);
  ASSERT_EQ(lines.size(), kSampleLines.size());
  EXPECT_EQ(lines[1], "Computer Name: ");
  EXPECT_EQ(lines[8], "Drives: ");
  EXPECT_EQ(lines[22], "FPU : No");
}

// The largest uint64 value shows grouping holds across all twenty digits.
TEST(SystemReport, ThousandsSeparators) {
  const std::pair<std::uint64_t, std::string> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
      {18446744073709551615ull, "18,446,744,073,709,551,615"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(withThousandsSeparators(value), text);
}

// writeSystemReport puts one entry per report line into SysInfo.log in the given folder, with the
// category and level checked below. It returns the log's path, or an empty result when the folder
// cannot hold the log.
TEST(SystemReport, WrittenToTheSysInfoLogInOrder) {
  QTemporaryDir dir;
  const std::filesystem::path folder = dir.path().toStdString();
  const auto log = writeSystemReport(sampleRecord(), folder);
  ASSERT_TRUE(log);
  EXPECT_EQ(*log, folder / "SysInfo.log");
  const auto entries = movelle::platform::readLogEntries(*log);
  ASSERT_EQ(entries.size(), kSampleLines.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].message, kSampleLines[i]);
    EXPECT_EQ(entries[i].category, "System infomation");
    EXPECT_EQ(entries[i].level, "event");
  }
  EXPECT_FALSE(writeSystemReport(sampleRecord(), folder / "SysInfo.log")) << "a file is no log folder";
}

TEST(SystemFacts, OsReleasePrettyName) {
  // PRETTY_NAME is read from os-release text. Double or single quotes are stripped and an unquoted
  // value is kept. A missing key or empty text gives "".
  const std::pair<std::string, std::string> cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Alpine'\n", "Alpine"},
      {"PRETTY_NAME=Plain", "Plain"},
      {"NAME=x\n", ""},
      {"", ""},
  };
  for (const auto& [text, name] : cases) EXPECT_EQ(prettyNameFromOsRelease(text), name) << text;
}

// What `df` reports for a folder, as "device type"; empty when df cannot tell.
std::string dfVolumeOf(const std::string& folder) {
  // The folder is put in single quotes for the shell, and error output is discarded, so a failing
  // df gives no text.
  const std::string command = "df --output=source,fstype '" + folder + "' 2>/dev/null";
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  std::istringstream lines(text);
  std::string header, device, type;
  // Skips df's header line and takes the first two fields of the next; without both, the result is
  // empty.
  if (!std::getline(lines, header) || !(lines >> device >> type)) return {};
  return device + " " + type;
}

TEST(SystemFacts, TheVolumeOfTheOutputFolderAsDfReportsIt) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const std::filesystem::path folder = root.path().toStdString();
  const std::string expected = dfVolumeOf(folder.string());
  // Skipped rather than failed where df is missing or prints no row.
  if (expected.empty()) GTEST_SKIP() << "df cannot tell the volume here";
  // Every path given to AppFolders is the temporary folder.
  const movelle::platform::TApp app{movelle::platform::AppFolders{folder, {folder}, folder, folder, folder, folder}};
  // A folder not made yet is measured on its nearest existing parent.
  for (const std::filesystem::path& output : {folder, folder / "not" / "made" / "yet"}) {
    // The device and filesystem type must match df for an existing folder and for one not yet
    // made, and the total space must be nonzero.
    const SystemInfoRecord record = collectSystemInfo(app, output);
    EXPECT_EQ(record.volumeName + " " + record.fileSystemName, expected) << output;
    EXPECT_GT(record.totalSpace, 0u) << output;
  }
  const SystemInfoRecord record = collectSystemInfo(app, folder);
  EXPECT_FALSE(record.computerName.empty());
  // Each reported drive must be an existing directory.
  for (const std::string& drive : record.drives) EXPECT_TRUE(std::filesystem::is_directory(drive)) << drive;
}

TEST(SystemFacts, CpuFacts) {
  // "fpu" must be a whole word among the x86 flags, so "fpu_exception" does not count. On ARM,
  // "fp" among the Features counts. Empty text gives false.
  EXPECT_TRUE(cpuinfoHasFpu("processor\t: 0\nflags\t\t: fpu vme de pse\n"));
  EXPECT_FALSE(cpuinfoHasFpu("processor\t: 0\nflags\t\t: vme fpu_exception\n"));
  EXPECT_TRUE(cpuinfoHasFpu("Features\t: fp asimd evtstrm\n"));
  EXPECT_FALSE(cpuinfoHasFpu(""));
  // i686 maps to 586, and x86_64 to 8664 with OEM id 9. ARM names get type 0 with their own OEM
  // ids. An unknown machine gives 0 for both.
  const std::tuple<std::string, int, int> cases[] = {
      {"i386", 386, 0}, {"i486", 486, 0}, {"i686", 586, 0}, {"x86_64", 8664, 9},
      {"mips64", 4000, 0}, {"alpha", 21064, 0}, {"aarch64", 0, 12}, {"armv7l", 0, 5}, {"riscv64", 0, 0}};
  for (const auto& [machine, type, oem] : cases) {
    EXPECT_EQ(processorTypeCodeOf(machine), type) << machine;
    EXPECT_EQ(oemIdOf(machine), oem) << machine;
  }
}

} // namespace

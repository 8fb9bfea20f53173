// The system report: facts about the machine written at every start as one block of lines to the
// "SysInfo" log, so that a user's logs describe the machine that produced them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace movelle::package {

struct SystemInfoRecord {
  std::string systemFolder;  // where the program's own data is read from
  std::string windowsFolder; // where the program writes the user's files
  std::string versionText;   // kernel release and distribution
  std::string platformText;  // operating system name
  std::vector<std::string> drives; // mount points of the disk file systems
  std::uint64_t sectorsPerCluster = 0;
  std::uint64_t bytesPerSector = 0;
  std::uint64_t freeClusters = 0;
  std::uint64_t totalClusters = 0;
  std::uint64_t freeSpace = 0;  // bytes available to the user on the output folder's file system
  std::uint64_t totalSpace = 0; // bytes
  int oemId = 0;
  int processorCount = 0;
  int processorTypeCode = 0;
  std::string volumeName;
  std::int32_t serialNumber = 0;
  std::string fileSystemName;
  std::string currentFolder;
  std::string computerName;
  bool fpu = false;
  std::string registeredOwner;
  std::string registeredOrganisation;
  std::string connectionUser;
  std::string powerPointVersion; // the automation backend standing in for PowerPoint
};

inline constexpr const char* kSystemReportLogName = "SysInfo";
inline constexpr const char* kSystemReportCategory = "System infomation";

// " 386", " 486", " Pentium", " MIPS", " ALPHA" for the codes 386, 486, 586, 4000, 21064; empty
// for any other code.
std::string processorTypeText(int code);
// A whole number with thousands separators: 1234567 -> "1,234,567".
std::string withThousandsSeparators(std::uint64_t value);
// The report's lines (log messages) in order; some begin or end with line breaks.
std::vector<std::string> systemReportLines(const SystemInfoRecord& record);
// Writes the lines to the "SysInfo" log in logFolder; returns the log file, or nothing when the
// log could not be opened (the report is then skipped, as start-up must go on).
std::optional<std::filesystem::path> writeSystemReport(const SystemInfoRecord& record,
                                                       const std::filesystem::path& logFolder);

} // namespace movelle::package

/*
 * Turns a SystemInfoRecord into the report's lines and writes them to the "SysInfo" log, one log
 * event per line. processorTypeText and withThousandsSeparators format single fields, and
 * systemReportLines builds every line in order with its section headers. writeSystemReport opens
 * the log, writes each line under one category and returns the log file's path.
 */
#include "package/system_report.h"

#include "platform/log_writer.h"

namespace movelle::package {

// Codes without a case, such as 8664 for an x86_64 machine or 0, give an empty string, so the
// report line reads just "Processor Type".
std::string processorTypeText(int code) {
  switch (code) {
  case 386: return " 386";
  case 486: return " 486";
  case 586: return " Pentium";
  case 4000: return " MIPS";
  case 21064: return " ALPHA";
  default: return {};
  }
}

std::string withThousandsSeparators(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right so earlier positions don't shift: "1234567" has 7 digits, and
  // commas at 4 and then 1 give "1,234,567". The signed index keeps numbers under four digits free
  // of commas, because there size minus 3 is zero or negative.
  for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return digits;
}

std::vector<std::string> systemReportLines(const SystemInfoRecord& r) {
  std::string drives;
  // Each drive is followed by a space, so the line ends with one; with no drives it is just
  // "Drives: ".
  for (const auto& drive : r.drives) drives += drive + " ";
  return {
      "\n\n----------[ WINDOWS & USER ]----------",
      "Computer Name: " + r.computerName,
      "Name: " + r.volumeName + " - Serial: " + std::to_string(r.serialNumber) +
          " - File System: " + r.fileSystemName,
      "Version " + r.versionText + "  Platform: " + r.platformText,
      "User Name: " + r.registeredOwner,
      "Company Name: " + r.registeredOrganisation,
      "User Connection Name: " + r.connectionUser,
      "\n----------[ DISK ]----------",
      "Drives: " + drives,
      "Current Directory: " + r.currentFolder + "\n",
      "System Directory: " + r.systemFolder,
      "Windows Directory: " + r.windowsFolder,
      "Sectors per Cluster: " + withThousandsSeparators(r.sectorsPerCluster),
      "Bytes per Sector: " + withThousandsSeparators(r.bytesPerSector),
      "Free Clusters: " + withThousandsSeparators(r.freeClusters),
      "Total Clusters: " + withThousandsSeparators(r.totalClusters),
      "Total Space: " + withThousandsSeparators(r.totalSpace) + " bytes",
      "Free Space: " + withThousandsSeparators(r.freeSpace) + " bytes",
      "\n----------[ CPU ]----------",
      "OEM Id " + std::to_string(r.oemId),
      "Number of processor " + std::to_string(r.processorCount),
      "Processor Type" + processorTypeText(r.processorTypeCode),
      std::string("FPU : ") + (r.fpu ? "Yes" : "No"),
      "\n----------[ PowerPoint Version ]----------",
      "PowerPoint Version: " + r.powerPointVersion,
  };
}

std::optional<std::filesystem::path> writeSystemReport(const SystemInfoRecord& record,
                                                       const std::filesystem::path& logFolder) {
  platform::TLog log(kSystemReportLogName, logFolder, platform::kModuleLogSetting);
  if (!log.isOpen()) return std::nullopt;
  for (const auto& line : systemReportLines(record)) log.write(platform::kLogEvent, kSystemReportCategory, line);
  return platform::logFilePath(logFolder, kSystemReportLogName);
}

} // namespace movelle::package

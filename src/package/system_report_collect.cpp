/*
 * Gathers a SystemInfoRecord for the running machine from uname, os-release, /proc/cpuinfo,
 * statvfs, sysconf, the password database and Qt. The parsers take text, so their results depend
 * only on it, and collectSystemInfo feeds them bounded reads of the system files. A source that
 * fails leaves its fields at their defaults, and every disk fact comes from the folder that
 * nearestExistingFolder finds for the output folder.
 */
#include "package/system_report_collect.h"

#include "platform/app_folders.h"
#include "platform/bounded_read.h"
#include "platform/version.h"

#include <QSysInfo>
#include <QStorageInfo>

#include <pwd.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <sstream>

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

// System files are read up to a bound: /proc files report no size and could in principle be long.
std::string readTextFile(const fs::path& file, std::size_t maxBytes) {
  // A file that cannot be read yields an empty string, which each parser here treats as nothing
  // found.
  return platform::readFilePrefix(file, maxBytes).value_or(std::string());
}

std::string unquote(std::string value) {
  // Only a matching pair is removed: "\"x\"" and "'x'" become x, while a lone quote or mixed
  // quotes stay as they are.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

bool hasWord(const std::string& words, const std::string& word) {
  std::istringstream stream(words);
  std::string item;
  // Words are split on whitespace and compared whole, so "fpu_exception" does not count as "fpu".
  while (stream >> item)
    if (item == word) return true;
  return false;
}

fs::path nearestExistingFolder(fs::path path) {
  std::error_code ec;
  path = fs::absolute(path, ec).lexically_normal();
  while (!path.empty() && !fs::is_directory(path, ec) && path != path.parent_path()) path = path.parent_path();
  return path.empty() ? fs::path("/") : path;
}

} // namespace

std::string prettyNameFromOsRelease(const std::string& osRelease) {
  std::istringstream lines(osRelease);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind("PRETTY_NAME=", 0) == 0) return unquote(line.substr(12));
  return {};
}

bool cpuinfoHasFpu(const std::string& cpuinfo) {
  std::istringstream lines(cpuinfo);
  std::string line;
  while (std::getline(lines, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The key loses the spaces and tabs before the colon, so "flags\t\t: fpu vme" has the key
    // "flags".
    const std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
    const std::string values = line.substr(colon + 1);
    if (key == "flags" && hasWord(values, "fpu")) return true;
    if (key == "Features" && (hasWord(values, "fp") || hasWord(values, "vfp"))) return true;
  }
  return false;
}

int processorTypeCodeOf(const std::string& machine) {
  if (machine == "i386") return 386;
  if (machine == "i486") return 486;
  if (machine == "i586" || machine == "i686") return 586;
  if (machine == "x86_64") return 8664;
  if (machine.rfind("mips", 0) == 0) return 4000;
  if (machine == "alpha") return 21064;
  return 0;
}

int oemIdOf(const std::string& machine) {
  if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") return 0;
  if (machine == "x86_64") return 9;
  if (machine == "aarch64" || machine == "arm64") return 12;
  if (machine.rfind("arm", 0) == 0) return 5;
  return 0;
}

std::string automationBackendVersion() { return "Movelle automation model " + platform::programVersion(); }

SystemInfoRecord collectSystemInfo(const platform::TApp& app, const fs::path& outputFolder) {
  SystemInfoRecord r;
  const auto& folders = app.folders();
  r.systemFolder = folders.dataFolders.empty() ? std::string() : folders.dataFolders.front().string();
  r.windowsFolder = folders.userFolder.string();

  utsname system{};
  if (uname(&system) == 0) {
    r.platformText = system.sysname;
    r.versionText = system.release;
    r.processorTypeCode = processorTypeCodeOf(system.machine);
    r.oemId = oemIdOf(system.machine);
  }
  if (const auto pretty = prettyNameFromOsRelease(readTextFile("/etc/os-release", 64 * 1024)); !pretty.empty())
    r.versionText += " (" + pretty + ")";

  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.device().startsWith("/dev/")) r.drives.push_back(volume.rootPath().toStdString());

  const fs::path disk = nearestExistingFolder(outputFolder);
  struct statvfs space {};
  if (statvfs(disk.c_str(), &space) == 0) {
    // Clusters are taken to be fragments of one sector each, with f_frsize as the sector size.
    // Sizes are widened to 64 bits before multiplying: f_frsize 4096 with f_bavail 1000 gives
    // 4,096,000 free bytes.
    r.sectorsPerCluster = 1;
    r.bytesPerSector = space.f_frsize;
    r.freeClusters = space.f_bavail;
    r.totalClusters = space.f_blocks;
    r.freeSpace = static_cast<std::uint64_t>(space.f_frsize) * space.f_bavail;
    r.totalSpace = static_cast<std::uint64_t>(space.f_frsize) * space.f_blocks;
    // Keeps the low 32 bits of the file system id, which may show as a negative serial.
    r.serialNumber = static_cast<std::int32_t>(static_cast<std::uint32_t>(space.f_fsid));
  }
  // The volume is looked up through links, as statvfs measured it.
  if (const QStorageInfo volume(QString::fromStdString(disk.string())); volume.isValid()) {
    r.volumeName = volume.device().toStdString();
    r.fileSystemName = volume.fileSystemType().toStdString();
  }

  // sysconf returns -1 when the count is unknown, and that value is stored as is.
  r.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  r.fpu = cpuinfoHasFpu(readTextFile("/proc/cpuinfo", 256 * 1024));

  std::error_code ec;
  r.currentFolder = fs::current_path(ec).string();
  r.computerName = QSysInfo::machineHostName().toStdString();

  if (const passwd* user = getpwuid(getuid())) {
    // The first field of the comment is the user's full name.
    const std::string comment = user->pw_gecos ? user->pw_gecos : "";
    const std::string fullName = comment.substr(0, comment.find(','));
    // When the comment is empty or begins with a comma, the login name stands in for the full
    // name.
    r.registeredOwner = fullName.empty() ? user->pw_name : fullName;
    r.connectionUser = user->pw_name;
  }
  r.powerPointVersion = automationBackendVersion();
  return r;
}

} // namespace movelle::package

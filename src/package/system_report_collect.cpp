#include "package/system_report_collect.h"

#include "platform/app_folders.h"
#include "platform/bounded_read.h"
#include "platform/version.h"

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
  return platform::readFilePrefix(file, maxBytes).value_or(std::string());
}

std::string unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

std::string decodeOctalEscapes(const std::string& field) {
  std::string result;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      result += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      result += field[i];
    }
  }
  return result;
}

bool hasWord(const std::string& words, const std::string& word) {
  std::istringstream stream(words);
  std::string item;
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

std::vector<MountEntry> parseMounts(const std::string& mounts) {
  std::vector<MountEntry> entries;
  std::istringstream lines(mounts);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    MountEntry entry;
    if (fields >> entry.device >> entry.mountPoint >> entry.fileSystem) {
      entry.device = decodeOctalEscapes(entry.device);
      entry.mountPoint = decodeOctalEscapes(entry.mountPoint);
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

const MountEntry* mountOf(const std::vector<MountEntry>& mounts, const fs::path& path) {
  const MountEntry* best = nullptr;
  std::size_t bestLength = 0;
  const fs::path normal = path.lexically_normal();
  for (const auto& mount : mounts) {
    const auto relative = normal.lexically_relative(mount.mountPoint);
    if (relative.empty() || *relative.begin() == "..") continue;
    // Later entries mounted on the same point hide earlier ones.
    if (!best || mount.mountPoint.size() >= bestLength) {
      best = &mount;
      bestLength = mount.mountPoint.size();
    }
  }
  return best;
}

bool cpuinfoHasFpu(const std::string& cpuinfo) {
  std::istringstream lines(cpuinfo);
  std::string line;
  while (std::getline(lines, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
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

  const auto mounts = parseMounts(readTextFile("/proc/self/mounts", 1024 * 1024));
  for (const auto& mount : mounts)
    if (mount.device.rfind("/dev/", 0) == 0) r.drives.push_back(mount.mountPoint);

  const fs::path disk = nearestExistingFolder(outputFolder);
  struct statvfs space {};
  if (statvfs(disk.c_str(), &space) == 0) {
    r.sectorsPerCluster = 1;
    r.bytesPerSector = space.f_frsize;
    r.freeClusters = space.f_bavail;
    r.totalClusters = space.f_blocks;
    r.freeSpace = static_cast<std::uint64_t>(space.f_frsize) * space.f_bavail;
    r.totalSpace = static_cast<std::uint64_t>(space.f_frsize) * space.f_blocks;
    r.serialNumber = static_cast<std::int32_t>(static_cast<std::uint32_t>(space.f_fsid));
  }
  if (const MountEntry* mount = mountOf(mounts, disk)) {
    r.volumeName = mount->device;
    r.fileSystemName = mount->fileSystem;
  }

  r.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  r.fpu = cpuinfoHasFpu(readTextFile("/proc/cpuinfo", 256 * 1024));

  std::error_code ec;
  r.currentFolder = fs::current_path(ec).string();
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) r.computerName = host;

  if (const passwd* user = getpwuid(getuid())) {
    // The first field of the comment is the user's full name.
    const std::string comment = user->pw_gecos ? user->pw_gecos : "";
    const std::string fullName = comment.substr(0, comment.find(','));
    r.registeredOwner = fullName.empty() ? user->pw_name : fullName;
    r.connectionUser = user->pw_name;
  }
  r.powerPointVersion = automationBackendVersion();
  return r;
}

} // namespace movelle::package

/*
 * Builds the size, date and version texts shown for a file.
 */
#include "platform/file_facts.h"

#include "platform/local_time.h"
#include "platform/version.h"

#include <sys/stat.h>

#include <algorithm>

namespace movelle::platform {

namespace fs = std::filesystem;

FileFacts fileFacts(const fs::path& file) {
  struct stat facts {};
  if (::stat(file.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return {};
  // Sizes are truncated to whole kilobytes: 1500 bytes gives "1 KB" and anything under 1024 gives
  // "0 KB". A missing file or a folder gives both texts empty.
  return {"File Size: " + std::to_string(static_cast<unsigned long long>(facts.st_size) / 1024) + " KB",
          "Last Modified: " + localTimeText(facts.st_mtime)};
}

std::string fileVersion(const fs::path& file) {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !fs::is_regular_file(file, ec)) return {};
  const bool isThisProgram = fs::equivalent(file, program, ec);
  const bool isSibling = fs::canonical(file, ec).parent_path() == program.parent_path() &&
                         file.filename().string().rfind("movelle", 0) == 0;
  if (!isThisProgram && !isSibling) return {};
  std::string version = programVersion();
  for (auto dots = std::count(version.begin(), version.end(), '.'); dots < 3; ++dots) version += ".0";
  return version;
}

} // namespace movelle::platform

#include "cli/output_folder.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace movelle::cli {
namespace {

namespace fs = std::filesystem;

// What `part` is when it exists but is no folder; empty when it is a folder or missing.
std::string notAFolder(const fs::path& part) {
  std::error_code error;
  const fs::file_status own = fs::symlink_status(part, error);
  if (!fs::exists(own)) return {};
  if (fs::is_symlink(own)) {
    const std::string target = fs::read_symlink(part, error).string();
    const fs::file_status reached = fs::status(part, error);
    if (!fs::exists(reached)) return "a symbolic link to " + target + ", which does not exist";
    if (!fs::is_directory(reached)) return "a symbolic link to " + target + ", which is not a folder";
    return {};
  }
  return fs::is_directory(own) ? std::string() : std::string("a file, not a folder");
}

// Why `folder` is not a folder, in the user's terms: the first part of its path that stands
// in the way, else what creating it reported.
std::string obstacle(const fs::path& folder, const std::error_code& failure) {
  fs::path part;
  for (const fs::path& component : folder) {
    part /= component;
    const std::string what = notAFolder(part);
    if (what.empty()) continue;
    if (part == folder) return "it is " + what;
    return "cannot create the folder: " + part.string() + " is " + what;
  }
  return "cannot create the folder" + (failure ? ": " + failure.message() : std::string());
}

} // namespace

void makeOutputFolder(const fs::path& folder) {
  std::error_code failure;
  fs::create_directories(folder, failure);
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  throw std::runtime_error(folder.string() + ": " + obstacle(folder, failure));
}

} // namespace movelle::cli

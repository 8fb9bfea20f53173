/*
 * Finds the folder holding Ruffle's files and copies its top-level regular files into an output
 * folder.
 */
#include "package/ruffle_files.h"

#include "package/file_placement.h"

#include "platform/app_folders.h"

#include <stdexcept>

namespace movelle::package {

namespace fs = std::filesystem;

std::optional<fs::path> findRuffleFolder(const platform::TApp& app) {
  std::error_code ec;
  // A folder whose test fails with an error is skipped, just like one without ruffle.js.
  for (const auto& folder : app.findFolders("ruffle"))
    if (fs::is_regular_file(folder / "ruffle.js", ec)) return folder;
#ifdef MOVELLE_RUFFLE_SOURCE_DIR
  if (const fs::path build = MOVELLE_RUFFLE_SOURCE_DIR; fs::is_regular_file(build / "ruffle.js", ec)) return build;
#endif
  return std::nullopt;
}

void copyRuffleFiles(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target, ec);
  if (ec) throw std::runtime_error("cannot create " + target.string() + ": " + ec.message());
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    // With symlink_status, links and subfolders fail the regular-file test, so only plain
    // top-level files are copied and nothing below is visited.
    if (!fs::is_regular_file(entry.symlink_status(ec)) || entry.path().extension() == ".map") continue;
    copyReplacing(entry.path(), target / entry.path().filename());
  }
  if (ec) throw std::runtime_error("cannot read the Ruffle folder " + source.string() + ": " + ec.message());
}

} // namespace movelle::package

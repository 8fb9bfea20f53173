/*
 * Puts a finished file at its target, either by renaming it or by copying it after removing the
 * target. When the rename fails, the file is copied to a sibling ".partial" file and renamed over
 * the target. Both paths throw std::runtime_error with the system message.
 */
#include "package/file_placement.h"

#include <stdexcept>

namespace movelle::package {

namespace fs = std::filesystem;

void moveIntoPlace(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  // Any rename failure takes the copy path, not only a move between file systems.
  if (!ec) return;
  // Another file system: copy next to the target, then rename over it.
  const fs::path staged = to.string() + ".partial";
  // A staged file left from an earlier attempt is removed first, and its error is cleared so it
  // cannot fail the copy.
  fs::remove(staged, ec);
  ec.clear();
  fs::copy_file(from, staged, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(staged, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(staged, ignored);
    throw std::runtime_error("cannot write " + to.string() + ": " + ec.message());
  }
}

void copyReplacing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::remove(to, ec);
  ec.clear();
  if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) || ec)
    throw std::runtime_error("cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
}

} // namespace movelle::package

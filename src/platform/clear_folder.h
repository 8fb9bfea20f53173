// Emptying folders of their files: the output folder of a presentation before conversion and the
// temp folder at exit.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace movelle::platform {

class TApp;

struct ClearResult {
  std::size_t removed = 0;
  std::vector<std::string> failures; // "path: reason" for each entry that could not be removed
};

// Deletes every file in `folder`, and with `recursive` in its subfolders too; folders themselves
// stay. Symbolic links are removed as entries and never followed, so nothing outside the folder
// is touched; read-only files and files in read-only subfolders are removed as well.
// A folder that does not exist is left alone. Throws std::runtime_error when `folder` is a
// symbolic link or not a folder, or cannot be opened.
ClearResult clearFolder(const std::filesystem::path& folder, bool recursive);

// Empties the temp folder (not its subfolders).
ClearResult clearTemp(const TApp& app);

} // namespace movelle::platform

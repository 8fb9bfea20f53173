// Removing named entries below a folder without ever leaving it: the clean-up of a program's own
// earlier output, whose names come from a list the program wrote.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace movelle::platform {

// One entry to remove, by its path relative to the root ("Lesson 1/data/Slide1.swf").
struct EntryBelow {
  std::string relativePath;
  bool folder = false; // a folder is removed only when empty
};

struct RemovalResult {
  std::size_t removed = 0;
  std::vector<std::string> keptFolders; // listed folders that still hold entries not listed
  std::vector<std::string> failures;    // "path: reason" for each entry that could not be removed
};

// Whether `relativePath` names something below a folder: relative, non-empty components, no "."
// or "..", no NUL.
bool isPlainRelativePath(const std::string& relativePath);

// Removes the listed entries below `root`: files first, then folders, deepest first. No link is
// followed on the way: an entry below a component that is now a symbolic link is left alone, and
// a listed entry that is now a link is removed as a link, its target untouched. A listed file that
// is now a folder is left alone; a listed folder is removed only when empty. Entries that are gone
// already count as done. Paths that are not plain relative paths are refused as failures. Only a
// listed folder is made writable to remove what it holds; any other folder keeps its mode.
// Throws std::runtime_error when `root` is a symbolic link or not a folder, or cannot be opened.
RemovalResult removeEntriesBelow(const std::filesystem::path& root, std::vector<EntryBelow> entries);

} // namespace movelle::platform

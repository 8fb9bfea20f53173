// Putting files where they belong in the output: what stands at the target, a symbolic link
// included, is replaced as a whole and never written through.
#pragma once

#include <filesystem>

namespace movelle::package {

// Throws std::runtime_error naming the target when the file cannot be moved.
// Moves a finished file from a scratch folder, also across file systems.
void moveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies a file.
void copyReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace movelle::package

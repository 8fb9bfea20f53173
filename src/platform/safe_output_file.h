// Writes a file named from outside input into a chosen folder without leaving it: the name must
// be one plain path component, and an existing symbolic link, device or pipe of that name is
// refused instead of written through.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace movelle::platform {

// Creates or replaces Folder/Name with Bytes. Throws std::runtime_error naming the file and the
// reason when the name is not a plain component or the file cannot be written.
void writeFileInFolder(const std::filesystem::path& folder, const std::string& name, std::span<const uint8_t> bytes);

} // namespace movelle::platform

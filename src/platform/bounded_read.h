#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace movelle::platform {

// At most maxBytes of the file, or nothing when it cannot be opened. Works for /proc files,
// which report no size.
std::optional<std::string> readFilePrefix(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace movelle::platform

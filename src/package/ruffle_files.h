// The Ruffle player that lets the pages play the movies in browsers without Flash: its files
// come with the program ("ruffle" in the data folders) or, in the build tree, from the npm
// package the tests install.
#pragma once

#include <filesystem>
#include <optional>

namespace movelle::platform {
class TApp;
}

namespace movelle::package {

// The first folder holding "ruffle.js": "ruffle" in the application's folders, then the build's
// npm package. Nothing when neither exists.
std::optional<std::filesystem::path> findRuffleFolder(const platform::TApp& app);

// Copies Ruffle's files (not its source maps) into `target`, replacing older copies. Links in
// the source are not followed. Throws std::runtime_error naming the file.
void copyRuffleFiles(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace movelle::package

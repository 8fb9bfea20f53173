// The folder a command writes into, made when it is missing. A symbolic link to a folder is
// followed (the user chose it); when the folder cannot be had, the error says what stands in
// the way: a file of that name, a link to nowhere, a file in place of a parent folder, or the
// system's reason.
#pragma once

#include <filesystem>

namespace movelle::cli {

// Throws std::runtime_error "FOLDER: reason" when FOLDER is not a folder after the attempt.
void makeOutputFolder(const std::filesystem::path& folder);

} // namespace movelle::cli

// A file named on the command line, checked before anything opens it: a folder, device or pipe
// given in its place gets an error saying so (opening a pipe would wait for a writer forever).
#pragma once

#include <optional>
#include <string>

namespace movelle::cli {

// Why `path` cannot be read as an input file, or nothing when it is a regular file (or a link
// to one).
std::optional<std::string> inputFileProblem(const std::string& path);

// Throws std::runtime_error "PATH: reason" when inputFileProblem finds one.
void requireInputFile(const std::string& path);

} // namespace movelle::cli

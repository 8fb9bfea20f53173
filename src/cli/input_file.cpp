/*
 * Classifies an input path before anything opens it. A regular file, or a link to one, yields
 * nothing. Otherwise it returns a sentence: a link to nothing, a missing file, a folder, a status
 * that cannot be read (with the system's message), or the reader's own description of any other
 * kind. requireInputFile turns that sentence into an exception prefixed with the path.
 */
#include "cli/input_file.h"

#include "swf/media/input_file.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace movelle::cli {

std::optional<std::string> inputFileProblem(const std::string& path) {
  namespace fs = std::filesystem;
  // The error_code overloads report failure through the returned status instead of throwing.
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_regular_file(status)) return std::nullopt;
  // This test must come before the not_found test. For a dangling link, status follows the link
  // and also reports not_found, and this branch lets the message name the missing target.
  if (fs::is_symlink(fs::symlink_status(path, error)) && !fs::exists(status))
    return std::string("it is a symbolic link to ") + fs::read_symlink(path, error).string() + ", which does not exist";
  if (status.type() == fs::file_type::not_found) return std::string("cannot open the file: it does not exist");
  if (fs::is_directory(status)) return std::string("it is a folder, not a file");
  // The status type is none or unknown when it could not be read or could not be determined.
  if (status.type() == fs::file_type::unknown || status.type() == fs::file_type::none)
    return "it cannot be examined: " + error.message();
  // The reader's own words for the kind: "not a regular file (a FIFO)".
  return swf::notARegularFile(path).value_or("it is not a regular file");
}

void requireInputFile(const std::string& path) {
  if (const auto problem = inputFileProblem(path)) throw std::runtime_error(path + ": " + *problem);
}

} // namespace movelle::cli

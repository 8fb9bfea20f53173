/*
 * Reads the viewer's Data.dat presentation list into pairs of file name and folder.
 * readViewerPresentations checks the file's size before reading it whole. parseViewerPresentations
 * then keeps only lines of the form NAME=FOLDER\shell.swf whose folder is a single plain name.
 */
#include "package/viewer_presentation_list.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace movelle::package {
namespace {

// A list of thousands of presentations is already far more than any project holds.
constexpr std::uintmax_t kMaxDataDatSize = 1024 * 1024;

std::string trimmed(std::string text) {
  // Carriage returns are trimmed as well, so lists with CRLF line ends parse alike.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool isPlainFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

} // namespace

std::vector<ViewerPresentation> parseViewerPresentations(const std::string& dataDat) {
  std::vector<ViewerPresentation> presentations;
  std::istringstream lines(dataDat);
  for (std::string line; std::getline(lines, line);) {
    line = trimmed(line);
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string fileName = trimmed(line.substr(0, equals));
    const std::string target = trimmed(line.substr(equals + 1));
    // The target names the presentation's shell movie: FOLDER\shell.swf.
    const auto separator = target.find('\\');
    // Only the first backslash splits, so "a\b\shell.swf" leaves "b\shell.swf" after it and the
    // line is dropped.
    if (separator == std::string::npos || target.substr(separator + 1) != "shell.swf") continue;
    const std::string folder = target.substr(0, separator);
    // A blank name drops the line, and so does a folder that is empty, a dot entry or holds '/',
    // '\\', ':' or NUL.
    if (fileName.empty() || !isPlainFolderName(folder)) continue;
    presentations.push_back({fileName, folder});
  }
  return presentations;
}

std::vector<ViewerPresentation> readViewerPresentations(const std::filesystem::path& outputFolder) {
  const std::filesystem::path file = outputFolder / "Data.dat";
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) throw std::runtime_error(file.string() + ": the presentation list cannot be read");
  // The size is checked before anything is read, so an oversized list is never loaded into memory.
  if (size > kMaxDataDatSize) throw std::runtime_error(file.string() + ": the presentation list is too large");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw std::runtime_error(file.string() + ": the presentation list cannot be read");
  return parseViewerPresentations(text.str());
}

} // namespace movelle::package

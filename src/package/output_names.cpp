#include "package/output_names.h"

#include "package/text_escaping.h"

#include <regex>

namespace movelle::package {

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool readsAsNumber(const std::string& text) {
  static const std::regex number(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  return std::regex_match(text, number);
}

bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

std::string presentationBaseName(const std::filesystem::path& presentation) {
  std::string name = presentation.filename().string();
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  size_t first = 0, last = name.size();
  while (first < last && isBlank(name[first])) ++first;
  while (last > first && isBlank(name[last - 1])) --last;
  return name.substr(first, last - first);
}

std::string folderNameProblem(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name == "." || name == "..") return "\"" + name + "\" is not a folder name";
  if (name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return "the name holds a path separator";
  return {};
}

std::string presentationFolderName(const std::filesystem::path& presentation) {
  const std::string base = presentationBaseName(presentation);
  if (const std::string problem = folderNameProblem(base); !problem.empty())
    throw UnsafeFolderNameError("cannot make an output folder for " + presentation.string() + ": " + problem);
  return base;
}

std::string lowerCaseExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension;
}

std::string lmsIdentifier(const std::string& baseName) {
  std::string id = baseName;
  for (char& c : id)
    if (c == ' ') c = '_';
  if (readsAsNumber(id)) id = "zq" + id;
  std::string valid;
  for (char32_t c : decodeUtf8(id)) {
    const bool kept = isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_';
    valid += kept ? static_cast<char>(c) : '_';
  }
  if (valid.empty() || !(isAsciiLetter(static_cast<unsigned char>(valid[0])) || valid[0] == '_')) valid = "zq" + valid;
  return valid;
}

} // namespace movelle::package

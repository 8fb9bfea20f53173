/*
 * Derives the output folder names and the package identifier from presentation file names.
 * presentationFolderNames runs each presentation through presentationBaseName and
 * folderNameProblem, keeping names and errors at the same index. It then has distinctFolderNames
 * number the names that clash ignoring ASCII case. lmsIdentifier stands apart and turns a base
 * name into an identifier of ASCII letters, digits, '-' and '_'.
 */
#include "package/output_names.h"

#include "text/utf.h"

#include <regex>
#include <set>

namespace movelle::package {

namespace {

// Every byte up to and including space counts as blank, so tabs and other control characters are
// trimmed too. UTF-8 bytes of other characters are above 0x7F and stay.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool readsAsNumber(const std::string& text) {
  // Matches "12", "1.", ".5" and "-3e4". regex_match needs the whole text to match, so "1a" is no
  // number.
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
  // The length 3 is needed to make the NUL part of the set; a plain C string would end at it.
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
  // The prefix comes before the characters are filtered: "1e5" becomes "zq1e5".
  if (readsAsNumber(id)) id = "zq" + id;
  std::string valid;
  // Works by code point, so one character outside the kept set becomes a single '_' whatever its
  // UTF-8 length: "é" gives "_", not "__".
  for (char32_t c : text::utf8ToCodePoints(id)) {
    const bool kept = isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_';
    valid += kept ? static_cast<char>(c) : '_';
  }
  // Catches what still starts with a digit or '-' after filtering, and the empty result: "1st"
  // gives "zq1st", "-a" gives "zq-a", "" gives "zq".
  if (valid.empty() || !(isAsciiLetter(static_cast<unsigned char>(valid[0])) || valid[0] == '_')) valid = "zq" + valid;
  return valid;
}

std::vector<std::string> distinctFolderNames(const std::vector<std::string>& names) {
  const auto folded = [](std::string name) {
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
  };
  std::set<std::string> taken;
  // `taken` holds every original name, folded. With "Talk", "Talk", "Talk (2)", the second "Talk"
  // skips "Talk (2)", which the third presentation has as its own, and becomes "Talk (3)". The
  // third keeps "Talk (2)".
  for (const std::string& name : names) taken.insert(folded(name));
  std::set<std::string> used;
  std::vector<std::string> distinct;
  for (const std::string& name : names) {
    std::string chosen = name;
    // A numbered name also keeps clear of a presentation that has that name of its own.
    for (int n = 2; !chosen.empty() && (used.count(folded(chosen)) || (chosen != name && taken.count(folded(chosen)))); ++n)
      chosen = name + " (" + std::to_string(n) + ")";
    // Empty names skip the numbering loop and reserve nothing in `used`.
    if (!chosen.empty()) used.insert(folded(chosen));
    distinct.push_back(chosen);
  }
  return distinct;
}

PresentationFolderNames presentationFolderNames(const std::vector<std::string>& presentations) {
  PresentationFolderNames result;
  for (const std::string& presentation : presentations) {
    try {
      result.names.push_back(presentationFolderName(presentation));
      // An empty error string marks a presentation whose name was accepted, so names and errors
      // keep one entry each per presentation.
      result.errors.emplace_back();
    } catch (const UnsafeFolderNameError& e) {
      result.names.emplace_back();
      result.errors.emplace_back(e.what());
    }
  }
  result.names = distinctFolderNames(result.names);
  return result;
}

} // namespace movelle::package

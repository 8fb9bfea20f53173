// The shared corpus of real presentations that tests read (relative to the working directory,
// /work/main), and names for tests parameterised over its files.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace movelle::pptfile::test {

inline const std::filesystem::path kCorpus = "../shared/corpus/ppt";

inline std::vector<std::string> corpusFiles() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(kCorpus, error))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A test name from a file name: letters and digits kept, everything else an underscore.
inline std::string testNameOf(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

} // namespace movelle::pptfile::test

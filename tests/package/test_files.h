// Small files for the packaging tests: write one (with its folders), read one back.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace movelle::test {

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace movelle::test

// Helpers of the media reader tests: a scratch folder, file bytes, and the Debian command-line
// tools (ImageMagick, cjpeg, sox, lame, ffprobe) that make fixtures at test time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::test {

inline bool haveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Skips the current test with a clear message when a fixture tool is missing.
#define MOVELLE_REQUIRE_TOOL(name)                                                                       \
  do {                                                                                                   \
    if (!::movelle::test::haveTool(name))                                                                \
      GTEST_SKIP() << "'" << (name) << "' is not installed (scripts/setup.sh installs it); fixture not made"; \
  } while (0)

// Runs a shell command and returns what it printed on standard output; fails the test when the
// command fails.
inline std::string runTool(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run: " << command;
    return output;
  }
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << "command failed: " << command;
  return output;
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own under the system's temp folder, removed with the object.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "movelle-media-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

// Checks that `read` throws `Error` with `message` in its text (the whole text when `exact`).
template <class Error, class Read>
void expectError(Read&& read, const std::string& message, bool exact = false) {
  try {
    read();
    ADD_FAILURE() << "no error; expected \"" << message << "\"";
  } catch (const Error& error) {
    const std::string text = error.what();
    if (exact) {
      EXPECT_EQ(text, message);
    } else {
      EXPECT_NE(text.find(message), std::string::npos) << text;
    }
  }
}

// Malformed input and the words its error must contain.
struct BadInput {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message;
};

// Checks that `read` refuses every input with an `Error` naming the reason.
template <class Error, class Read>
void expectEachRefused(const std::vector<BadInput>& cases, Read&& read) {
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    expectError<Error>([&] { read(c.bytes); }, c.message);
  }
}

// Little-endian and big-endian byte appenders for hand-made fixtures.
inline void putLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void putBe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void putText(std::vector<std::uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

} // namespace movelle::test

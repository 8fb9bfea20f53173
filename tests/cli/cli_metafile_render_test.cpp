// movelle metafile-render as a user runs it: a picture drawn to PNG at the asked width, and
// clear errors naming the file for damaged input and wrong arguments.
#include "tests/cli/run_cli.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

fs::path scratchFolder() {
  const fs::path folder = fs::path(MOVELLE_BINARY_DIR) / "test-scratch" / "metafile-render";
  fs::create_directories(folder);
  return folder;
}

// Width and height from a PNG file's IHDR chunk; zeros when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
  if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
  };
  return {be32(16), be32(20)};
}

TEST(CliMetafileRender, DrawsThePictureAtTheAskedWidth) {
  const fs::path out = scratchFolder() / "equation.png";
  fs::remove(out);
  const auto result = movelle::test::runCli(
      {"metafile-render", "tests/data/metafile/equation_symbol_font.wmf", "-o", out.string(), "--width", "437"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("WMF, 33 records, 0 skipped"), std::string::npos) << result.out;
  // The picture's bounds are 1212 x 150 units: the height keeps that proportion.
  EXPECT_EQ(pngSize(out), (std::pair<std::uint32_t, std::uint32_t>{437, 54}));
}

TEST(CliMetafileRender, DamagedInputAndBadArgumentsFailClearly) {
  const fs::path folder = scratchFolder();
  const fs::path junk = folder / "junk.emf";
  std::ofstream(junk, std::ios::binary) << "this is not a picture at all, just some text of some length";
  // An EMF whose first record claims more bytes than the file has.
  std::ifstream source("tests/data/metafile/chart_text_clip.emf", std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(source), {}};
  ASSERT_GT(bytes.size(), 200u);
  const std::uint32_t headerSize = std::uint8_t(bytes[4]) | (std::uint8_t(bytes[5]) << 8);
  bytes[headerSize + 6] = char(0x7F);
  const fs::path truncated = folder / "truncated.emf";
  std::ofstream(truncated, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  const std::string out = (folder / "out.png").string();

  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{"metafile-render", junk.string(), "-o", out}, 1, junk.string() + ": not an EMF or WMF picture"},
      {{"metafile-render", truncated.string(), "-o", out}, 1, truncated.string() + ": EMF record of type"},
      {{"metafile-render", (folder / "missing.wmf").string(), "-o", out}, 1, "missing.wmf: cannot open the file"},
      {{"metafile-render", junk.string()}, 2, "give one picture file and -o OUT.png"},
      {{"metafile-render", junk.string(), "-o", out, "--width", "0"}, 2, "--width must be a whole number"},
      {{"metafile-render", junk.string(), "-o", out, "--width", "12x"}, 2, "--width must be a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const auto result = movelle::test::runCli(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

} // namespace

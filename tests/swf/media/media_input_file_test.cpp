// Input files: only regular files of a bounded size are opened, checked before a byte is read
// (a FIFO with no writer must not block), and their bytes come in whole.
#include "swf/media/input_file.h"
#include "swf/media/media_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace movelle::swf {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Deletes and recreates the folder on every call, so each test starts empty.
fs::path scratchFolder() {
  const fs::path folder = fs::path(MOVELLE_BINARY_DIR) / "media_input_file_test";
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(InputFile, OnlyRegularFilesOfABoundedSizeAreOpened) {
  const fs::path folder = scratchFolder();
  const fs::path fifo = folder / "pipe.ppt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path big = folder / "big.ppt";
  { std::ofstream create(big); }
  // 5000 bytes, above the 4096-byte limit passed to InputFile below.
  fs::resize_file(big, 5000);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {fifo.string(), "not a regular file (a FIFO)"},
      {"/dev/null", "not a regular file (a character device)"},
      {folder.string(), "not a regular file (a folder)"},
      {(folder / "missing.ppt").string(), "cannot open the file: No such file"},
      {big.string(), "the file is too large (5000 bytes; at most 4096 are read)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      InputFile file(c.path, 4096);
      ADD_FAILURE() << "opened";
    } catch (const InputFileError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.reason));
    }
  }
  // notARegularFile judges only the file type, so a large regular file and a missing path both
  // give no reason.
  EXPECT_EQ(notARegularFile(fifo.string()), "not a regular file (a FIFO)");
  EXPECT_EQ(notARegularFile(big.string()), std::nullopt);
  EXPECT_EQ(notARegularFile((folder / "missing.ppt").string()), std::nullopt);
  // Media files are checked the same way before they are opened.
  EXPECT_THROW(FileSource source(fifo.string()), InputFileError);
}

TEST(InputFile, ReadsTheHeadThenTheRest) {
  const fs::path file = scratchFolder() / "bytes.bin";
  // 3 MiB of bytes i * 7, wrapping at 256, so a misplaced chunk shows up as a mismatch.
  std::vector<uint8_t> bytes(3 << 20);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A limit equal to the file size is accepted.
  InputFile input(file.string(), bytes.size());
  EXPECT_EQ(input.size(), bytes.size());
  std::vector<uint8_t> read;
  input.readInto(read, 512);
  EXPECT_EQ(read.size(), 512u);
  // Appends the bytes after the first 512 to the same vector.
  input.readRestInto(read);
  EXPECT_EQ(read, bytes);
  // A second call finds nothing left and adds nothing.
  input.readRestInto(read);
  EXPECT_EQ(read.size(), bytes.size()) << "nothing past the end";
}

} // namespace
} // namespace movelle::swf

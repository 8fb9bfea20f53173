/*
 * Opens user-named files with POSIX calls and reads them in bounded pieces. The constructor
 * rejects anything that is not a regular file, or is larger than the given limit, and records the
 * size it saw. It does this before any byte is read. readInto then appends bytes from the current
 * position, never past that size.
 */
#include "swf/media/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace movelle::swf {

namespace {

// Each read call asks for at most 1 MiB, so a large request is served by several calls.
constexpr size_t kReadPieceBytes = size_t{1} << 20;

// What kind of file a non-regular one is, for the message.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "not a regular file (a folder)";
  if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
  if (S_ISCHR(mode)) return "not a regular file (a character device)";
  if (S_ISBLK(mode)) return "not a regular file (a block device)";
  if (S_ISSOCK(mode)) return "not a regular file (a socket)";
  return "not a regular file";
}

} // namespace

std::optional<std::string> notARegularFile(const std::string& path) {
  struct stat info {};
  // A failed stat yields nothing, which leaves the error to whoever later opens the path.
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
  return kindOf(info.st_mode);
}

InputFile::InputFile(const std::string& path, uint64_t maxBytes) {
  // Not blocking: opening a FIFO would otherwise wait for a writer before anything is checked.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) throw InputFileError(std::string("cannot open the file: ") + std::strerror(errno));
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    // errno is saved first because close may overwrite it.
    const int error = errno;
    ::close(fd_);
    throw InputFileError(std::string("cannot open the file: ") + std::strerror(error));
  }
  // The check is made on the open descriptor, so it judges the very file that will be read.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd_);
    throw InputFileError(kindOf(info.st_mode));
  }
  size_ = static_cast<uint64_t>(info.st_size);
  if (size_ > maxBytes) {
    ::close(fd_);
    throw InputFileError("the file is too large (" + std::to_string(size_) + " bytes; at most " +
                         std::to_string(maxBytes) + " are read)");
  }
}

InputFile::~InputFile() { ::close(fd_); }

void InputFile::readInto(std::vector<uint8_t>& bytes, size_t count) {
  const size_t start = bytes.size();
  // Growth is clamped to what is left of the size seen when opened: with size 10, position 8 and
  // count 5, the vector grows by 2.
  bytes.resize(start + static_cast<size_t>(std::min<uint64_t>(count, size_ - position_)));
  size_t got = start;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd_, bytes.data() + got, std::min(bytes.size() - got, kReadPieceBytes));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw InputFileError(std::string("cannot read the file: ") + std::strerror(errno));
    if (n == 0) break; // the file shrank since it was opened
    got += static_cast<size_t>(n);
  }
  // Only the bytes actually read advance the position, and the unfilled tail is cut off.
  position_ += got - start;
  bytes.resize(got);
}

} // namespace movelle::swf

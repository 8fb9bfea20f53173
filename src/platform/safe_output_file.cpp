/*
 * Writes a byte buffer to one named file inside a folder, refusing names that could leave the
 * folder and refusing to write through a link, pipe or device. Every failure becomes a
 * runtime_error naming the path and the reason.
 */
#include "platform/safe_output_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace movelle::platform {

void writeFileInFolder(const std::filesystem::path& folder, const std::string& name, std::span<const uint8_t> bytes) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos)
    throw std::runtime_error("\"" + name + "\" is not a plain file name");
  const std::filesystem::path path = folder / name;
  const auto fail = [&](const std::string& reason) {
    throw std::runtime_error("cannot write " + path.string() + ": " + reason);
  };
  // O_NOFOLLOW refuses a symbolic link; O_NONBLOCK keeps a pipe from blocking the open.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) fail(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
  struct stat info {};
  // The type is checked on the open descriptor rather than by path, so the file checked is the one
  // written.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fail("it is not a regular file");
  }
  // The open has no O_TRUNC, so truncation happens only after the check and an existing
  // non-regular file is never emptied.
  if (::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    fail(std::strerror(error));
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // An interrupted write is retried; a write of zero bytes ends the loop as a failure so it
    // cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = errno;
      ::close(fd);
      fail(std::strerror(error));
    }
    written += static_cast<size_t>(n);
  }
  // close can report a deferred write error, so its result is checked as well.
  if (::close(fd) != 0) fail(std::strerror(errno));
}

} // namespace movelle::platform

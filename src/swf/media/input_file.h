// Files named by the user are read only when they are regular files of a bounded size, checked
// before the first byte is read: a FIFO would block the program, a device would never end, and
// a huge file would be read whole before its first bytes showed it is the wrong kind.
#pragma once

#include "swf/format/swf_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movelle::swf {

// Why a file cannot be read; the message does not name the file (callers add it).
struct InputFileError : SwfError {
  using SwfError::SwfError;
};

// "not a regular file (a FIFO)" and the like when `path` exists but is no regular file (symbolic
// links are followed); nothing for regular files and for paths that cannot be looked at.
std::optional<std::string> notARegularFile(const std::string& path);

class InputFile {
public:
  // Opens the file without blocking and checks what it is. Throws InputFileError when it cannot
  // be opened, is no regular file, or holds more than maxBytes.
  InputFile(const std::string& path, uint64_t maxBytes);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The size when opened; reads never go past it.
  uint64_t size() const { return size_; }
  // Appends the next bytes, at most `count`, to `bytes`; fewer only at the end. Throws
  // InputFileError on a read error.
  void readInto(std::vector<uint8_t>& bytes, size_t count);
  // Appends all bytes not read yet.
  void readRestInto(std::vector<uint8_t>& bytes) { readInto(bytes, static_cast<size_t>(size_ - position_)); }

private:
  int fd_ = -1;
  uint64_t size_ = 0;
  uint64_t position_ = 0;
};

} // namespace movelle::swf

/*
 * Supplies bytes to the media readers, either from a span in memory or from a file read through a
 * cached window. Both return spans clipped at the end of the source. readExact turns a short span
 * into an error that names what was wanted. FileSource refills its window only when a request
 * falls outside it, so the spans it returns point into the window and change on the next refill.
 */
#include "swf/media/media_source.h"

#include "swf/media/input_file.h"

#include <algorithm>
#include <filesystem>

namespace movelle::swf {

namespace {
constexpr std::size_t kWindowBytes = 64 * 1024;
} // namespace

std::span<const std::uint8_t> ByteSource::readExact(std::uint64_t offset, std::size_t count, const char* what) {
  auto bytes = read(offset, count);
  if (bytes.size() < count) throw SwfError(std::string("truncated data: ") + what + " lies beyond the end");
  return bytes;
}

// An offset at or past the end gives an empty span rather than an error.
std::span<const std::uint8_t> MemorySource::read(std::uint64_t offset, std::size_t count) {
  if (offset >= bytes_.size()) return {};
  const std::size_t available = bytes_.size() - static_cast<std::size_t>(offset);
  return bytes_.subspan(static_cast<std::size_t>(offset), std::min(count, available));
}

FileSource::FileSource(const std::string& path) : path_(path) {
  // Checked before opening: opening a FIFO blocks until someone writes to it.
  if (const auto notRegular = notARegularFile(path)) throw InputFileError(*notRegular);
  file_.open(path, std::ios::binary);
  std::error_code error;
  // The error_code form keeps a failed look at the path from throwing, so it ends as the same
  // "cannot open file" error.
  if (!file_ || !std::filesystem::is_regular_file(path, error)) throw SwfError("cannot open file");
  file_.seekg(0, std::ios::end);
  const auto end = file_.tellg();
  if (end < 0) throw SwfError("cannot read file size");
  size_ = static_cast<std::uint64_t>(end);
}

std::span<const std::uint8_t> FileSource::read(std::uint64_t offset, std::size_t count) {
  if (offset >= size_) return {};
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  const bool inWindow = offset >= windowOffset_ && offset + count <= windowOffset_ + windowLength_;
  if (!inWindow) {
    // The window covers at least 64 KiB, or more if count asks for it, clipped to the file: offset
    // 100, count 4 and size 1000 read 900 bytes.
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(std::max(count, kWindowBytes), size_ - offset));
    window_.resize(want);
    // clear resets the end-of-file flag set by an earlier read, which would otherwise make seekg
    // and read fail.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    file_.read(reinterpret_cast<char*>(window_.data()), static_cast<std::streamsize>(want));
    windowOffset_ = offset;
    windowLength_ = static_cast<std::size_t>(std::max<std::streamsize>(file_.gcount(), 0));
    if (windowLength_ < count) throw SwfError("read error");
  }
  return std::span<const std::uint8_t>(window_).subspan(static_cast<std::size_t>(offset - windowOffset_), count);
}

std::vector<std::uint8_t> readWholeFile(const std::string& path, std::uint64_t maxBytes) {
  FileSource source(path);
  if (source.size() > maxBytes)
    throw SwfError("file is too large (" + std::to_string(source.size()) + " bytes, at most " +
                   std::to_string(maxBytes) + " accepted)");
  // The size is checked before this single read, which grows the window to the whole file before
  // it is copied out.
  auto bytes = source.read(0, static_cast<std::size_t>(source.size()));
  return {bytes.begin(), bytes.end()};
}

} // namespace movelle::swf

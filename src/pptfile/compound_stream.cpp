/*
 * Reads a stream's bytes by mapping each position to its sector's file offset, copying piece by
 * piece across sector boundaries. fromBytes wraps an in-memory buffer as a single-sector stream,
 * so both kinds go through the same read path.
 */
#include "pptfile/compound_stream.h"

#include "pptfile/read_error.h"

#include <algorithm>
#include <cstring>

namespace movelle::pptfile {

CompoundStream::CompoundStream(std::string name, std::shared_ptr<const std::vector<uint8_t>> file,
                               std::vector<uint64_t> sectorOffsets, uint32_t sectorSize, uint64_t size)
    : name_(std::move(name)), file_(std::move(file)), sectorOffsets_(std::move(sectorOffsets)),
      sectorSize_(sectorSize), size_(size) {}

CompoundStream CompoundStream::fromBytes(std::string name, std::vector<uint8_t> bytes) {
  const uint64_t size = bytes.size();
  auto file = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  // The whole buffer is one sector at offset 0, with a size of at least 1 so that the divisions in
  // read never divide by zero.
  return CompoundStream(std::move(name), std::move(file), {0}, static_cast<uint32_t>(std::max<uint64_t>(size, 1)), size);
}

void CompoundStream::read(uint64_t position, uint8_t* target, size_t count) const {
  // Written as count > size_ - position so that a huge count cannot overflow position + count.
  if (position > size_ || count > size_ - position)
    throw ReadError("read of " + std::to_string(count) + " bytes at offset " + std::to_string(position) +
                    " runs past the end of the \"" + name_ + "\" stream (" + std::to_string(size_) +
                    " bytes)");
  const auto& file = *file_;
  while (count > 0) {
    const uint64_t sector = position / sectorSize_;
    const uint64_t within = position % sectorSize_;
    // Worked example with 512-byte sectors, position 700 and count 400: the first piece is 324
    // bytes, taken from sector 1 at 188 bytes in; the second is 76 bytes from sector 2.
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(count, sectorSize_ - within));
    const uint64_t at = sectorOffsets_[sector] + within;
    // File bytes past the end of a truncated file are filled with zeros rather than read.
    const size_t available = at < file.size() ? static_cast<size_t>(std::min<uint64_t>(piece, file.size() - at)) : 0;
    if (available > 0) std::memcpy(target, file.data() + at, available);
    if (available < piece) std::memset(target + available, 0, piece - available);
    target += piece;
    position += piece;
    count -= piece;
  }
}

std::vector<uint8_t> CompoundStream::readAll(uint64_t maxBytes) const {
  if (size_ > maxBytes)
    throw ReadError("the \"" + name_ + "\" stream is too large (" + std::to_string(size_) + " bytes)");
  std::vector<uint8_t> bytes(static_cast<size_t>(size_));
  read(0, bytes.data(), bytes.size());
  return bytes;
}

} // namespace movelle::pptfile

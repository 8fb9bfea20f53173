// One stream of a compound file: its size and where each of its sectors lies in the file. Reads
// are checked against the stream's size; the file bytes are shared with the compound file, so a
// stream stays readable after the compound file object is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace movelle::pptfile {

class CompoundStream {
public:
  CompoundStream() = default;
  // sectorOffsets[i] is the file offset of the stream's bytes [i * sectorSize, (i + 1) * sectorSize).
  CompoundStream(std::string name, std::shared_ptr<const std::vector<uint8_t>> file,
                 std::vector<uint64_t> sectorOffsets, uint32_t sectorSize, uint64_t size);

  // A stream over bytes held in memory (record tests, embedded data).
  static CompoundStream fromBytes(std::string name, std::vector<uint8_t> bytes);

  const std::string& name() const { return name_; }
  uint64_t size() const { return size_; }

  // Copies count bytes starting at position; throws ReadError when they are not all inside the
  // stream. A last file sector cut short by a truncated file reads as zeros.
  void read(uint64_t position, uint8_t* target, size_t count) const;
  // The whole stream; throws ReadError when it is larger than maxBytes.
  std::vector<uint8_t> readAll(uint64_t maxBytes) const;

private:
  std::string name_;
  std::shared_ptr<const std::vector<uint8_t>> file_;
  std::vector<uint64_t> sectorOffsets_;
  uint32_t sectorSize_ = 1;
  uint64_t size_ = 0;
};

} // namespace movelle::pptfile

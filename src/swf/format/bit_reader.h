// Bit-level reader over untrusted bytes. Every read is bounds-checked and throws SwfError at
// the end of the data, so decoders never read past their input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace movelle::swf {

class BitReader {
public:
  explicit BitReader(std::span<const uint8_t> data) : data_(data) {}

  uint32_t ReadBits(int count);
  int32_t ReadSignedBits(int count);
  bool ReadBit() { return ReadBits(1) != 0; }
  // Drops bits not yet consumed of the current byte.
  void AlignToByte() { bitPos_ = 0; }

  // The byte readers start at the next whole byte.
  uint8_t ReadByte();
  uint16_t ReadWord();
  int16_t ReadSignedWord() { return static_cast<int16_t>(ReadWord()); }
  uint32_t ReadDWord();
  float ReadFloat();
  std::vector<uint8_t> ReadBytes(size_t count);
  std::vector<uint8_t> ReadRest();
  // Up to and including a zero byte (which is not returned).
  std::string ReadString();
  std::string ReadPString(size_t length);

  size_t Position() const { return pos_; }
  size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ >= data_.size(); }
  void Skip(size_t count);

private:
  void require(size_t count) const;

  std::span<const uint8_t> data_;
  size_t pos_ = 0;   // next whole byte
  int bitPos_ = 0;   // bits consumed of data_[pos_ - 1] when reading bit fields (0 = aligned)
};

} // namespace movelle::swf

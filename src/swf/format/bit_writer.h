// Bit-level writer into a growing byte buffer. Bit fields are written most significant bit
// first; multi-byte integers little-endian after the pending bits are padded out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace movelle::swf {

class BitWriter {
public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}

  // Appends the low `count` bits (0..32) of value.
  void WriteBits(uint32_t value, int count);
  void WriteSignedBits(int32_t value, int count) { WriteBits(static_cast<uint32_t>(value), count); }
  void WriteBit(bool flag) { WriteBits(flag ? 1 : 0, 1); }
  // Pads pending bits with zeros to the byte boundary (pad) or drops them.
  void FlushBits(bool pad = true);

  // Goes through the bit buffer when bits are pending, so the byte may be unaligned.
  void WriteByte(uint8_t b);
  void WriteWord(uint16_t w);
  void WriteDWord(uint32_t d);
  void WriteFloat(float f);
  void WriteBytes(std::span<const uint8_t> data);
  void WriteString(std::string_view s, bool zeroTerminated = true);

  // Byte position of the next aligned write (pending bits not counted).
  size_t Position() const { return out_.size(); }
  void PatchWord(size_t position, uint16_t w);
  void PatchDWord(size_t position, uint32_t d);

private:
  std::vector<uint8_t>& out_;
  uint8_t pendingBits_ = 0;
  int pendingCount_ = 0;
};

} // namespace movelle::swf

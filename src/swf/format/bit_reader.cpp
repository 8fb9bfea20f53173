/*
 * Reads fields from a byte span. Bit fields are taken most significant bit first from the last
 * whole byte consumed. Byte fields are little-endian and start at the next whole byte. pos_ counts
 * the whole bytes already taken, and bitPos_ counts how many bits of data_[pos_ - 1] have been
 * used. Each byte reader calls AlignToByte first, which drops any unused bits. Every read checks
 * what remains and throws SwfError when too little is left.
 */
#include "swf/format/bit_reader.h"

#include "swf/format/swf_error.h"

#include <bit>

namespace movelle::swf {

void BitReader::require(size_t count) const {
  // Comparing against size minus pos_ avoids overflow in pos_ + count. pos_ never passes the size,
  // because each advance is checked first.
  if (count > data_.size() - pos_) throw SwfError("unexpected end of data");
}

uint32_t BitReader::ReadBits(int count) {
  if (count < 0 || count > 32) throw SwfError("invalid bit field width");
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) {
    // A new byte is taken only when the last one is used up. Example: ReadBits(5) then ReadBits(5)
    // uses five bits of byte 0, three more bits of byte 0, then two bits of byte 1.
    if (bitPos_ == 0) {
      require(1);
      ++pos_;
    }
    uint8_t byte = data_[pos_ - 1];
    value = (value << 1) | ((byte >> (7 - bitPos_)) & 1u);
    bitPos_ = (bitPos_ + 1) % 8;
  }
  return value;
}

int32_t BitReader::ReadSignedBits(int count) {
  uint32_t value = ReadBits(count);
  // Sign extension: with count 5 and raw value 30 (11110), the top bit is set, so all higher bits
  // become one and the result is -2. Count 32 needs no extension, and count 0 gives 0.
  if (count > 0 && count < 32 && (value & (uint32_t{1} << (count - 1)))) value |= ~((uint32_t{1} << count) - 1);
  return static_cast<int32_t>(value);
}

uint8_t BitReader::ReadByte() {
  AlignToByte();
  require(1);
  return data_[pos_++];
}

uint16_t BitReader::ReadWord() {
  AlignToByte();
  require(2);
  uint16_t w = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return w;
}

uint32_t BitReader::ReadDWord() {
  AlignToByte();
  require(4);
  uint32_t d = 0;
  // Bytes are taken from the highest address down, so byte 0 ends up in the low eight bits.
  for (int i = 3; i >= 0; --i) d = (d << 8) | data_[pos_ + i];
  pos_ += 4;
  return d;
}

float BitReader::ReadFloat() { return std::bit_cast<float>(ReadDWord()); }

std::vector<uint8_t> BitReader::ReadBytes(size_t count) {
  AlignToByte();
  require(count);
  std::vector<uint8_t> bytes(data_.begin() + pos_, data_.begin() + pos_ + count);
  pos_ += count;
  return bytes;
}

std::vector<uint8_t> BitReader::ReadRest() { return ReadBytes(Remaining()); }

std::string BitReader::ReadString() {
  AlignToByte();
  std::string s;
  for (;;) {
    require(1);
    char c = static_cast<char>(data_[pos_++]);
    // The zero byte is consumed but not kept. If no zero byte is found, require throws at the end
    // of the data.
    if (c == 0) return s;
    s.push_back(c);
  }
}

std::string BitReader::ReadPString(size_t length) {
  auto bytes = ReadBytes(length);
  return {bytes.begin(), bytes.end()};
}

void BitReader::Skip(size_t count) {
  AlignToByte();
  require(count);
  pos_ += count;
}

} // namespace movelle::swf

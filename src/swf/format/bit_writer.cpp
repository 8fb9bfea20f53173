/*
 * Appends to the caller's vector. Bit fields collect in pendingBits_, which holds at most seven
 * bits after each call, and each byte is pushed as soon as it fills. WriteWord, WriteDWord and
 * WriteFloat pad the pending bits out first, so their bytes start aligned. WriteByte, WriteBytes
 * and WriteString instead go through the bit buffer while bits are pending. PatchWord and
 * PatchDWord overwrite bytes already written, and at() throws when the position is past the end.
 */
#include "swf/format/bit_writer.h"

#include <bit>
#include <cstring>

namespace movelle::swf {

void BitWriter::WriteBits(uint32_t value, int count) {
  if (count <= 0) return;
  // Masking keeps only the low count bits, so a negative signed value is written as its two's
  // complement low bits.
  if (count < 32) value &= (uint32_t{1} << count) - 1;
  // Work in 64 bits: up to 7 pending bits plus 32 new ones.
  uint64_t acc = (uint64_t{pendingBits_} << count) | value;
  int total = pendingCount_ + count;
  while (total >= 8) {
    total -= 8;
    out_.push_back(static_cast<uint8_t>(acc >> total));
  }
  pendingBits_ = static_cast<uint8_t>(acc & ((uint64_t{1} << total) - 1));
  pendingCount_ = total;
}

void BitWriter::FlushBits(bool pad) {
  // The shift moves the pending bits to the top of the byte and leaves zero padding below them.
  // With pad false the bits are lost.
  if (pendingCount_ > 0 && pad) out_.push_back(static_cast<uint8_t>(pendingBits_ << (8 - pendingCount_)));
  pendingBits_ = 0;
  pendingCount_ = 0;
}

void BitWriter::WriteByte(uint8_t b) {
  if (pendingCount_ > 0)
    WriteBits(b, 8);
  else
    out_.push_back(b);
}

void BitWriter::WriteWord(uint16_t w) {
  FlushBits();
  out_.push_back(static_cast<uint8_t>(w));
  out_.push_back(static_cast<uint8_t>(w >> 8));
}

void BitWriter::WriteDWord(uint32_t d) {
  FlushBits();
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(d >> (8 * i)));
}

void BitWriter::WriteFloat(float f) { WriteDWord(std::bit_cast<uint32_t>(f)); }

void BitWriter::WriteBytes(std::span<const uint8_t> data) {
  if (pendingCount_ > 0) {
    for (uint8_t b : data) WriteByte(b);
    return;
  }
  out_.insert(out_.end(), data.begin(), data.end());
}

void BitWriter::WriteString(std::string_view s, bool zeroTerminated) {
  for (char c : s) WriteByte(static_cast<uint8_t>(c));
  if (zeroTerminated) WriteByte(0);
}

void BitWriter::PatchWord(size_t position, uint16_t w) {
  out_.at(position) = static_cast<uint8_t>(w);
  out_.at(position + 1) = static_cast<uint8_t>(w >> 8);
}

void BitWriter::PatchDWord(size_t position, uint32_t d) {
  for (size_t i = 0; i < 4; ++i) out_.at(position + i) = static_cast<uint8_t>(d >> (8 * i));
}

} // namespace movelle::swf

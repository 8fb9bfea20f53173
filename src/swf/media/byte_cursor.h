// Bounded reads over a byte span: every read checks the remaining length first and throws
// SwfError naming what was being read, so a truncated or hostile file can never make a reader
// step outside its buffer.
#pragma once

#include "swf/format/swf_error.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace movelle::swf {

// Holds a read position over a borrowed span and owns no bytes, so the underlying buffer must
// outlive both the cursor and every span that bytes() returns.
class ByteCursor {
public:
  explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return position_; }
  std::size_t size() const { return bytes_.size(); }
  // This cannot underflow, because seek and require keep position_ at most size().
  std::size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return position_ >= bytes_.size(); }

  // Seeking exactly to the end is allowed; a seek past it throws and keeps the old position.
  void seek(std::size_t position, const char* what) {
    if (position > bytes_.size()) fail(what);
    position_ = position;
  }
  void skip(std::size_t count, const char* what) {
    // The check comes before the advance, so a failed skip leaves the position where it was.
    require(count, what);
    position_ += count;
  }

  std::uint8_t u8(const char* what) {
    require(1, what);
    return bytes_[position_++];
  }
  std::uint16_t u16le(const char* what) { return static_cast<std::uint16_t>(little(2, what)); }
  std::uint32_t u32le(const char* what) { return static_cast<std::uint32_t>(little(4, what)); }
  std::uint16_t u16be(const char* what) { return static_cast<std::uint16_t>(big(2, what)); }
  std::uint32_t u32be(const char* what) { return static_cast<std::uint32_t>(big(4, what)); }
  // The four bytes are taken as two's complement, so FF FF FF FF reads as -1. Heights use this
  // sign to mark top-down storage.
  std::int32_t i32le(const char* what) { return static_cast<std::int32_t>(u32le(what)); }

  std::span<const std::uint8_t> bytes(std::size_t count, const char* what) {
    require(count, what);
    // The result views the cursor's buffer directly and is valid only as long as that buffer
    // lives.
    auto result = bytes_.subspan(position_, count);
    position_ += count;
    return result;
  }
  // Whether the next bytes equal `tag` (e.g. "RIFF"), without moving.
  bool startsWith(std::string_view tag) const {
    // A tag longer than what is left simply does not match; the call never throws.
    if (remaining() < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
      if (bytes_[position_ + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
  }

private:
  void require(std::size_t count, const char* what) const {
    // Comparing against remaining() instead of adding count to position_ keeps a huge count from
    // wrapping around.
    if (count > remaining()) fail(what);
  }
  [[noreturn]] static void fail(const char* what) {
    throw SwfError(std::string("truncated data: ") + what + " lies beyond the end");
  }
  std::uint64_t little(std::size_t count, const char* what) {
    require(count, what);
    std::uint64_t value = 0;
    // Byte i fills bits 8i and up, so the bytes 34 12 give 0x1234.
    for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t(bytes_[position_ + i]) << (8 * i);
    position_ += count;
    return value;
  }
  std::uint64_t big(std::size_t count, const char* what) {
    require(count, what);
    std::uint64_t value = 0;
    // The first byte ends up most significant, so the bytes 12 34 give 0x1234.
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes_[position_ + i];
    position_ += count;
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

} // namespace movelle::swf

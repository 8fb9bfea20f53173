// Bounded little-endian reads over a metafile or one of its records. Every read is checked
// against the end of the span and fails with a MetafileError instead of reading past it.
#pragma once

#include "swf/metafile/metafile_error.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace movelle::swf {

class MetafileBytes {
public:
  MetafileBytes() = default;
  MetafileBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t size() const { return size_; }
  const std::uint8_t* data() const { return data_; }
  bool has(std::size_t offset, std::size_t count) const { return offset <= size_ && count <= size_ - offset; }

  std::uint8_t u8(std::size_t offset) const { require(offset, 1); return data_[offset]; }
  std::uint16_t u16(std::size_t offset) const {
    require(offset, 2);
    return std::uint16_t(data_[offset] | (data_[offset + 1] << 8));
  }
  std::int16_t i16(std::size_t offset) const { return static_cast<std::int16_t>(u16(offset)); }
  std::uint32_t u32(std::size_t offset) const {
    require(offset, 4);
    return std::uint32_t(data_[offset]) | (std::uint32_t(data_[offset + 1]) << 8) |
           (std::uint32_t(data_[offset + 2]) << 16) | (std::uint32_t(data_[offset + 3]) << 24);
  }
  std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
  float f32(std::size_t offset) const {
    const std::uint32_t bits = u32(offset);
    float value;
    static_assert(sizeof value == sizeof bits);
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The bytes [offset, offset + count) as their own span.
  MetafileBytes slice(std::size_t offset, std::size_t count) const {
    require(offset, count);
    return {data_ + offset, count};
  }

  void require(std::size_t offset, std::size_t count) const {
    if (!has(offset, count))
      throw MetafileError("record is truncated (needs " + std::to_string(count) + " bytes at offset " +
                          std::to_string(offset) + " of " + std::to_string(size_) + ")");
  }

private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

} // namespace movelle::swf

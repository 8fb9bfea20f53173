// A bounded little-endian cursor over the bytes of one text record. Every read checks the bytes
// left and throws ReadError naming the record, so counts and lengths stored in a damaged record
// can never read past it.
#pragma once

#include "pptfile/little_endian.h"
#include "pptfile/read_error.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TTextByteReader {
public:
  TTextByteReader(std::span<const uint8_t> bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}

  size_t Remaining() const { return bytes_.size() - position_; }
  bool HasBytes(size_t count) const { return Remaining() >= count; }
  size_t Position() const { return position_; }
  const std::string& What() const { return what_; }

  uint16_t Word() { return loadU16(take(2)); }
  int16_t Int16() { return static_cast<int16_t>(Word()); }
  uint32_t DWord() { return loadU32(take(4)); }
  uint8_t Byte() { return *take(1); }
  void Skip(size_t count) { take(count); }
  // Throws unless Count more bytes are there (for counts read from the record).
  void Require(size_t count) const {
    if (!HasBytes(count)) fail();
  }

private:
  const uint8_t* take(size_t count) {
    Require(count);
    const uint8_t* p = bytes_.data() + position_;
    position_ += count;
    return p;
  }
  [[noreturn]] void fail() const { throw ReadError(what_ + " runs past the end of its record"); }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  std::string what_;
};

} // namespace movelle::pptfile

namespace movelle::pptfile {

class TGenericBiff;

// The data bytes of a record (bounded by the record's length, which its enclosing record and
// the stream bound). Throws ReadError when the record does not fit in its stream.
std::vector<uint8_t> ReadRecordBytes(const TGenericBiff& record);

} // namespace movelle::pptfile

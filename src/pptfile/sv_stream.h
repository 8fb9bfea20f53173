// A positioned reader over one stream. Every read is checked against the stream's end: a read
// that does not fit throws ReadError instead of returning fewer bytes.
#pragma once

#include "pptfile/compound_stream.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace movelle::pptfile {

class TGenericBiff;

struct TRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  bool operator==(const TRectF&) const = default;
};

// The value of a TimeVariant record: empty, boolean byte, integer, float or string.
using TTimeVariant = std::variant<std::monostate, uint8_t, int32_t, float, std::u16string>;

class TSvStream {
public:
  explicit TSvStream(CompoundStream stream) : stream_(std::move(stream)) {}

  const std::string& Name() const { return stream_.name(); }
  uint64_t Position() const { return position_; }
  uint64_t Size() const { return stream_.size(); }
  // Moves to an absolute position; a position beyond the end throws ReadError.
  void Seek(uint64_t position);
  void Skip(uint64_t count);

  void Read(uint8_t* target, size_t count);
  std::vector<uint8_t> ReadBytes(size_t count);
  uint8_t ReadByte();
  uint16_t ReadWord();
  uint32_t ReadDWord();
  int16_t ReadInt16() { return static_cast<int16_t>(ReadWord()); }
  int32_t ReadInt32() { return static_cast<int32_t>(ReadDWord()); }
  float ReadFloat();

  // 16-bit characters up to a zero character, MaxBytes bytes, or the end of the stream.
  std::u16string ReadZString(uint32_t maxBytes);
  // ByteCount bytes of text: UTF-16LE when Wide, else 8-bit characters (the low bytes of UTF-16
  // characters). Vertical tabs become carriage returns.
  std::u16string ReadChars(uint32_t byteCount, bool wide);
  // The text of a TextCharsAtom, CString or TextBytesAtom; empty for other records.
  std::u16string ReadRecordText(const TGenericBiff& header);
  TTimeVariant ReadTimeVariant(const TGenericBiff& header);
  // Four 16-bit values stored top, left, right, bottom, in master units.
  TRectF ReadSmallRect();
  // Four 32-bit values stored left, top, right, bottom, in master units.
  TRectF ReadRect();

private:
  CompoundStream stream_;
  uint64_t position_ = 0;
};

} // namespace movelle::pptfile

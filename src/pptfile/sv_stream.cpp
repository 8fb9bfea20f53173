/*
 * Implements seeking and the fixed-size, text and record reads of a reader that keeps one
 * position, which every read advances. Record text and TimeVariant reads first seek to the
 * record's data, so callers need not position the stream.
 */
#include "pptfile/sv_stream.h"

#include "pptfile/generic_biff.h"
#include "pptfile/little_endian.h"
#include "pptfile/read_error.h"
#include "pptfile/record_types.h"
#include "pptfile/units.h"
#include "text/utf.h"

#include <algorithm>
#include <cstring>

namespace movelle::pptfile {

void TSvStream::Seek(uint64_t position) {
  // Seeking exactly to Size is allowed and leaves the reader at the end.
  if (position > Size())
    throw ReadError("offset " + std::to_string(position) + " lies beyond the end of the \"" + Name() + "\" stream");
  position_ = position;
}

void TSvStream::Skip(uint64_t count) {
  // The count is compared with the bytes left, so a huge count cannot wrap position_ around.
  if (count > Size() - position_)
    throw ReadError("skipping " + std::to_string(count) + " bytes runs past the end of the \"" + Name() + "\" stream");
  position_ += count;
}

void TSvStream::Read(uint8_t* target, size_t count) {
  stream_.read(position_, target, count);
  position_ += count;
}

std::vector<uint8_t> TSvStream::ReadBytes(size_t count) {
  // The check comes before the vector is allocated, so a damaged length never allocates more than
  // the stream holds.
  if (count > Size() - position_)
    throw ReadError("reading " + std::to_string(count) + " bytes runs past the end of the \"" + Name() + "\" stream");
  std::vector<uint8_t> bytes(count);
  Read(bytes.data(), count);
  return bytes;
}

uint8_t TSvStream::ReadByte() {
  uint8_t value = 0;
  Read(&value, 1);
  return value;
}

uint16_t TSvStream::ReadWord() {
  uint8_t raw[2];
  Read(raw, 2);
  return loadU16(raw);
}

uint32_t TSvStream::ReadDWord() {
  uint8_t raw[4];
  Read(raw, 4);
  return loadU32(raw);
}

float TSvStream::ReadFloat() {
  const uint32_t bits = ReadDWord();
  float value;
  // memcpy reinterprets the stored bit pattern as a float without breaking aliasing rules.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::u16string TSvStream::ReadZString(uint32_t maxBytes) {
  std::u16string text;
  uint64_t consumed = 0;
  // The terminator's two bytes count toward maxBytes; a single odd byte at the end is left unread.
  while (consumed + 2 <= maxBytes && Size() - position_ >= 2) {
    const char16_t c = ReadWord();
    consumed += 2;
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

std::u16string TSvStream::ReadChars(uint32_t byteCount, bool wide) {
  const auto bytes = ReadBytes(byteCount);
  std::u16string text = wide ? text::utf16leToText(bytes.data(), bytes.size()) : text::latin1ToText(bytes.data(), bytes.size());
  std::replace(text.begin(), text.end(), u'\x0B', u'\r');
  return text;
}

std::u16string TSvStream::ReadRecordText(const TGenericBiff& header) {
  const bool wide = header.RecType == rt::kTextCharsAtom || header.RecType == rt::kCString;
  // Other record types give empty text without moving the stream.
  if (!wide && header.RecType != rt::kTextBytesAtom) return {};
  Seek(header.DataOffset());
  return ReadChars(header.Length, wide);
}

TTimeVariant TSvStream::ReadTimeVariant(const TGenericBiff& header) {
  if (header.RecType != rt::kTimeVariant) throw ReadError("Assertion failure: the record is not a TimeVariant");
  if (header.Length == 0) return {};
  Seek(header.DataOffset());
  // The first data byte chooses the value type, and a record too short for its value gives the
  // empty variant. Type 1 needs 1 + 4 bytes, so a record of length 4 returns empty.
  switch (ReadByte()) {
  case 0:
    if (header.Length > 1) return ReadByte();
    break;
  case 1:
    if (header.Length > 4) return ReadInt32();
    break;
  case 2:
    if (header.Length > 4) return ReadFloat();
    break;
  // The string fills the rest of the record after the type byte.
  case 3: return ReadZString(header.Length - 1);
  default: break;
  }
  return {};
}

TRectF TSvStream::ReadSmallRect() {
  // The values are read in stored order and reordered into Left, Top, Right, Bottom.
  const int16_t top = ReadInt16(), left = ReadInt16(), right = ReadInt16(), bottom = ReadInt16();
  return {MasterToPoints(left), MasterToPoints(top), MasterToPoints(right), MasterToPoints(bottom)};
}

TRectF TSvStream::ReadRect() {
  const int32_t left = ReadInt32(), top = ReadInt32(), right = ReadInt32(), bottom = ReadInt32();
  return {MasterToPoints(left), MasterToPoints(top), MasterToPoints(right), MasterToPoints(bottom)};
}

} // namespace movelle::pptfile

// The 8-byte record header and where it stands in its stream.
#pragma once

#include <cstdint>

namespace movelle::pptfile {

class TSvStream;
class TRecHdEnumerator;

class TGenericBiff {
public:
  static constexpr uint32_t kHeaderSize = 8;

  TSvStream* Stream = nullptr; // not owned
  uint64_t Offset = 0;         // stream position of the first header byte
  uint8_t Version = 0;         // low 4 bits of the first word
  uint16_t Instance = 0;       // high 12 bits of the first word
  uint16_t RecType = 0;
  uint32_t Length = 0; // bytes after the header
  int Depth = 0;       // containers around the record; bounded so that walks cannot nest without end

  // A header with all fields zero.
  static TGenericBiff CreateEmpty() { return {}; }
  // Reads a header at the stream's position, leaving the stream at the record's data.
  static TGenericBiff Create(TSvStream& stream);
  void ReadHeader(TSvStream& stream);

  uint64_t DataOffset() const { return Offset + kHeaderSize; }
  uint64_t EndOffset() const { return Offset + kHeaderSize + Length; }

  void SeekToData() const;
  void SeekToEnd() const;
  // True when Count more bytes from the stream's position are still inside the record.
  bool HasBytes(uint64_t count) const;
  // Throws ReadError when the record's data is shorter than Count bytes.
  void RequireLength(uint32_t count) const;

  // A container holds records. A BinaryTagDataBlob is an atom by its version but holds records.
  bool IsContainer() const;
  bool IsTextAtom() const;

  // A forward-only walk over this record's children.
  TRecHdEnumerator GetEnumerator() const;
};

} // namespace movelle::pptfile

/*
 * Reads and navigates the 8-byte record header. ReadHeader stores the stream and offset, then
 * decodes the version and instance word, the type and the length. The data and end offsets, the
 * seeks, the length checks and the child enumerator all derive from those fields. The seeks do
 * nothing, and HasBytes is false, when no stream is set.
 */
#include "pptfile/generic_biff.h"

#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

TGenericBiff TGenericBiff::Create(TSvStream& stream) {
  TGenericBiff header;
  header.ReadHeader(stream);
  return header;
}

void TGenericBiff::ReadHeader(TSvStream& stream) {
  Stream = &stream;
  Offset = stream.Position();
  // Example: a first word of 0x001F gives version 0xF (a container) and instance 1.
  const uint16_t versionAndInstance = stream.ReadWord();
  Version = static_cast<uint8_t>(versionAndInstance & 0x000F);
  Instance = static_cast<uint16_t>(versionAndInstance >> 4);
  RecType = stream.ReadWord();
  Length = stream.ReadDWord();
}

void TGenericBiff::SeekToData() const {
  if (Stream) Stream->Seek(DataOffset());
}

void TGenericBiff::SeekToEnd() const {
  if (Stream) Stream->Seek(EndOffset());
}

bool TGenericBiff::HasBytes(uint64_t count) const {
  return Stream && EndOffset() >= Stream->Position() + count;
}

void TGenericBiff::RequireLength(uint32_t count) const {
  if (Length < count)
    throw ReadError("record " + std::to_string(RecType) + " at offset " + std::to_string(Offset) + " is too short (" +
                    std::to_string(Length) + " bytes, needs " + std::to_string(count) + ")");
}

bool TGenericBiff::IsContainer() const {
  // A container also needs at least one header's worth of data, so an empty container is not
  // walked.
  return (Version == 0xF || RecType == rt::kBinaryTagDataBlob) && Length >= kHeaderSize;
}

bool TGenericBiff::IsTextAtom() const {
  return RecType == rt::kTextCharsAtom || RecType == rt::kTextBytesAtom || RecType == rt::kCString;
}

TRecHdEnumerator TGenericBiff::GetEnumerator() const {
  // A header made by CreateEmpty has no stream and cannot be enumerated.
  if (!Stream) throw ReadError("Stream is Null");
  return TRecHdEnumerator(*Stream, this);
}

} // namespace movelle::pptfile

/*
 * Reads a record's data bytes after checking that its stream is still open and that the record
 * ends within the stream, throwing ReadError otherwise.
 */
#include "pptfile/text_byte_reader.h"

#include "pptfile/generic_biff.h"
#include "pptfile/sv_stream.h"

namespace movelle::pptfile {

std::vector<uint8_t> ReadRecordBytes(const TGenericBiff& record) {
  if (!record.Stream) throw ReadError("the presentation file is no longer open");
  if (record.EndOffset() > record.Stream->Size()) throw ReadError("a text record runs past the end of the stream");
  record.SeekToData();
  return record.Stream->ReadBytes(record.Length);
}

} // namespace movelle::pptfile

/*
 * Reads and writes the tag header, which keeps the code in the word's upper ten bits and the
 * length in its lower six; a length field of 63 means a 32-bit length follows.
 */
#include "swf/format/tag_header.h"

#include "swf/format/swf_error.h"

namespace movelle::swf {

bool AlwaysLongHeader(uint16_t code) { return code == 20 || code == 36 || code == 60; }

void WriteTagHeader(BitWriter& w, uint16_t code, size_t length, bool forceLong) {
  if (code > 1023) throw SwfError("tag code " + std::to_string(code) + " does not fit the tag header");
  if (length > UINT32_MAX) throw SwfError("tag body too large");
  // The short form takes lengths up to 62 because 63 marks the long form; code 9 with length 4
  // writes 9 << 6 | 4 = 580.
  if (length <= 62 && !forceLong && !AlwaysLongHeader(code)) {
    w.WriteWord(static_cast<uint16_t>(code << 6 | length));
    return;
  }
  w.WriteWord(static_cast<uint16_t>(code << 6 | 63));
  w.WriteDWord(static_cast<uint32_t>(length));
}

TagHeader ReadTagHeader(BitReader& r) {
  TagHeader h;
  uint16_t word = r.ReadWord();
  h.Code = static_cast<uint16_t>(word >> 6);
  h.Length = word & 63u;
  if (h.Length == 63) {
    h.Length = r.ReadDWord();
    h.LongHeader = true;
  }
  return h;
}

} // namespace movelle::swf

// Tag framing (RECORDHEADER): code and length in one word, or the length in a following
// 32-bit word when it is 63 or more (and always for a few bitmap and video tags).
#pragma once

#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"

#include <cstdint>

namespace movelle::swf {

struct TagHeader {
  uint16_t Code = 0;
  uint32_t Length = 0;
  bool LongHeader = false;
  size_t HeaderSize() const { return LongHeader ? 6 : 2; }
};

// The tags whose header is long whatever their length: DefineBitsLossless, DefineBitsLossless2
// and DefineVideoStream.
bool AlwaysLongHeader(uint16_t code);
void WriteTagHeader(BitWriter& w, uint16_t code, size_t length, bool forceLong = false);
TagHeader ReadTagHeader(BitReader& r);

} // namespace movelle::swf

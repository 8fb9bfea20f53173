// The facts of a JPEG file that an image definition needs before it embeds the file as it stands:
// the picture size and layout from its frame header.
#pragma once

#include "swf/media/media_source.h"

#include <cstdint>
#include <span>
#include <string>

namespace movelle::swf {

struct JpegInfo {
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t components = 0;  // 1 grey, 3 YCbCr (or RGB), 4 CMYK / YCCK
  std::uint8_t precision = 0;   // bits per sample, normally 8
  std::uint8_t frameMarker = 0; // the start-of-frame marker: C0 baseline, C1 extended, C2 progressive ...
  bool progressive = false;
  bool arithmetic = false;      // arithmetic-coded frames (C9..CF)
  bool lossless = false;        // lossless frames (C3, C7, CB, CF)
  std::uint64_t frameOffset = 0; // where the start-of-frame marker lies in the file
};

// Walks the markers from the start of the image up to the first start-of-frame marker (of any
// kind: baseline, extended, progressive, lossless, arithmetic). Throws SwfError when the data is
// not a JPEG, is truncated, has no frame before its scan data, or declares a zero size.
JpegInfo readJpegInfo(ByteSource& source);
JpegInfo readJpegInfo(std::span<const std::uint8_t> bytes);
// As above; error messages start with the file name.
JpegInfo readJpegFile(const std::string& path);

} // namespace movelle::swf

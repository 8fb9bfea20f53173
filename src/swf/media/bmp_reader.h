// Decodes Windows BMP pictures (1, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, RLE8, RLE4
// and bit fields) into one pixel buffer whose layout an image definition can write directly.
#pragma once

#include "swf/media/bmp_image.h"
#include "swf/media/media_source.h"

#include <cstdint>
#include <span>
#include <string>

namespace movelle::swf {

struct BmpLimits {
  // Largest width × height decoded; bigger pictures are refused before anything is allocated.
  std::uint64_t maxPixels = std::uint64_t(1) << 25;
};

BmpImage readBmp(std::span<const std::uint8_t> bytes, const BmpLimits& limits = {});
// As above; error messages start with the file name.
BmpImage readBmpFile(const std::string& path, const BmpLimits& limits = {});

} // namespace movelle::swf

// Writes bitmaps as BMP files, the form other tools and the picture loaders read back.
#pragma once

#include "swf/media/bmp_image.h"

#include <cstdint>
#include <vector>

namespace movelle::swf {

// A BMP file of the image: file header, 40-byte info header, colour table, pixels (16 bits as
// 5-5-5 and 32 bits with alpha, both uncompressed).
std::vector<std::uint8_t> encodeBmp(const BmpImage& image);

} // namespace movelle::swf

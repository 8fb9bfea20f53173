/*
 * Locates, reads and writes pixels of a decoded BmpImage. Rows are found by offset into the
 * bottom-up pixel buffer, indexed pictures resolve through the palette, and direct-colour pictures
 * are unpacked from their fixed byte layouts. Callers count rows from the top, and these functions
 * flip them. copyAlphaFrom copies an indexed mask's values into the alpha bytes of a 32-bit
 * picture.
 */
#include "swf/media/bmp_image.h"

#include "swf/format/swf_error.h"

#include <string>

namespace movelle::swf {

// Bits per row are rounded up to whole 32-bit words, then turned into bytes; the 64-bit product
// keeps width × bitCount from overflowing. Example: width 5 at 24 bits is 120 bits, (120 + 31) /
// 32 = 4 words, so 16 bytes.
std::uint32_t bmpRowBytes(std::uint32_t width, std::uint16_t bitCount) {
  return static_cast<std::uint32_t>(((std::uint64_t(width) * bitCount + 31) / 32) * 4);
}

std::span<const std::uint8_t> BmpImage::rowFromBottom(std::uint32_t row) const {
  // Row 0 is the bottom row; subspan needs pixels to hold at least (row + 1) × rowBytes bytes.
  return std::span<const std::uint8_t>(pixels).subspan(std::size_t(row) * rowBytes, rowBytes);
}

std::span<std::uint8_t> BmpImage::rowFromBottom(std::uint32_t row) {
  return std::span<std::uint8_t>(pixels).subspan(std::size_t(row) * rowBytes, rowBytes);
}

std::uint8_t BmpImage::indexAt(std::uint32_t x, std::uint32_t yFromTop) const {
  if (x >= width || yFromTop >= height) throw SwfError("pixel outside the picture");
  // Converts the top-based row to the bottom-up row index used by the buffer.
  auto row = rowFromBottom(height - 1 - yFromTop);
  switch (bitCount) {
  // The leftmost pixel is the high bit, so x = 9 reads bit 6 of byte 1.
  case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
  // Even x sits in the high nibble and odd x in the low one.
  case 4: return (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
  case 8: return row[x];
  default: throw SwfError("a picture of " + std::to_string(bitCount) + " bits per pixel has no palette");
  }
}

BmpColor BmpImage::pixelAt(std::uint32_t x, std::uint32_t yFromTop) const {
  if (bitCount <= 8) {
    const std::uint8_t index = indexAt(x, yFromTop);
    return index < palette.size() ? palette[index] : BmpColor{0, 0, 0, 255};
  }
  if (x >= width || yFromTop >= height) throw SwfError("pixel outside the picture");
  auto row = rowFromBottom(height - 1 - yFromTop);
  switch (bitCount) {
  case 16: {
    // The stored value is little-endian 5-5-5; expand copies the top bits into the low ones, so 31
    // becomes 255 and 0 stays 0.
    const std::uint32_t v = row[x * 2] | (row[x * 2 + 1] << 8);
    auto expand = [](std::uint32_t c) { return static_cast<std::uint8_t>((c << 3) | (c >> 2)); };
    return {expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31), 255};
  }
  case 24: return {row[x * 3 + 2], row[x * 3 + 1], row[x * 3], 255};
  default: return {row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3]};
  }
}

bool copyAlphaFrom(BmpImage& target, const BmpImage& mask) {
  // All checks run before any write, so a false result leaves target unchanged.
  if (target.bitCount != 32 || (mask.bitCount != 8 && mask.bitCount != 4) || target.width != mask.width ||
      target.height != mask.height)
    return false;
  for (std::uint32_t y = 0; y < target.height; ++y) {
    auto to = target.rowFromBottom(y);
    // y is a bottom-up row of target, and height - 1 - y turns it into the top-based row of the
    // same line in mask. The mask's raw index becomes the alpha value; its palette is not
    // consulted.
    for (std::uint32_t x = 0; x < target.width; ++x) to[x * 4 + 3] = mask.indexAt(x, target.height - 1 - y);
  }
  // This is set even when every copied value is 255.
  target.alphaInUse = true;
  return true;
}

} // namespace movelle::swf

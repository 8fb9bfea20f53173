/*
 * Serialises a BmpImage as an uncompressed BMP: the file header, a 40-byte info header, the
 * palette as four-byte entries, then the pixel buffer copied unchanged. The file size and pixel
 * offset come from the palette length and from rowBytes × height.
 */
#include "swf/media/bmp_writer.h"

namespace movelle::swf {

std::vector<std::uint8_t> encodeBmp(const BmpImage& image) {
  std::vector<std::uint8_t> out;
  // Little-endian field writers; u32 emits the low half first.
  auto u16 = [&](std::uint32_t v) { out.push_back(std::uint8_t(v)); out.push_back(std::uint8_t(v >> 8)); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  const std::uint32_t paletteBytes = static_cast<std::uint32_t>(image.palette.size() * 4);
  // Pixels start after both headers and the table: 14 + 40 + 256 × 4 = 1078 for a 256-colour
  // picture.
  const std::uint32_t pixelOffset = static_cast<std::uint32_t>(kBmpFileHeaderBytes) + kBmpInfoHeaderBytes + paletteBytes;
  const std::uint32_t pixelBytes = image.rowBytes * image.height;
  out.reserve(pixelOffset + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  u32(pixelOffset + pixelBytes);
  u32(0);
  u32(pixelOffset);
  u32(kBmpInfoHeaderBytes);
  u32(image.width);
  u32(image.height);
  u16(1);
  u16(image.bitCount);
  u32(kBmpRgb);
  u32(pixelBytes);
  u32(2835); // 72 dpi
  u32(2835);
  // The colours-used field equals the palette size, so it is 0 above 8 bits.
  u32(static_cast<std::uint32_t>(image.palette.size()));
  u32(0);
  for (const auto& c : image.palette) {
    out.push_back(c.blue);
    out.push_back(c.green);
    out.push_back(c.red);
    // Fourth table byte is reserved and written as zero.
    out.push_back(0);
  }
  out.insert(out.end(), image.pixels.begin(), image.pixels.end());
  return out;
}

} // namespace movelle::swf

// A device-independent bitmap as BMP files hold it: size, depth, colour table and bottom-up rows.
// The BMP reader fills it; image definitions write its pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace movelle::swf {

struct BmpColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  friend bool operator==(const BmpColor&, const BmpColor&) = default;
};

constexpr std::uint32_t kBmpFileHeaderBytes = 14;
constexpr std::uint32_t kBmpInfoHeaderBytes = 40; // the common info header (version 3)

// Compression codes of the info header.
enum BmpCompression : std::uint32_t {
  kBmpRgb = 0,
  kBmpRle8 = 1,
  kBmpRle4 = 2,
  kBmpBitFields = 3,
  kBmpAlphaBitFields = 6,
};

// A decoded bitmap. Rows are kept bottom-up as in BMP files, each `rowBytes` long (padded to a
// multiple of 4 bytes). Pixel layout by `bitCount`:
// - 1, 4, 8: palette indices packed as stored, most significant bits first (RLE data decoded);
// - 16: little-endian 16-bit values in the 5-5-5 layout (bit-field pictures are converted);
// - 24: blue, green, red;
// - 32: blue, green, red, alpha (bit-field pictures are converted). A 32-bit picture whose
//   fourth bytes are all zero uses them as the unused byte of the format: they read as 255.
struct BmpImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = kBmpRgb; // as stored in the file
  bool topDown = false;                // stored top row first (rows here are bottom-up anyway)
  // Masks as stored (or the format's defaults for uncompressed 16 and 32 bits).
  std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;
  bool alphaInUse = false;       // 32 bits and some pixel is not fully opaque
  std::vector<BmpColor> palette; // the colour table in use (alpha 255); empty above 8 bits
  std::uint32_t rowBytes = 0;
  std::vector<std::uint8_t> pixels;

  std::size_t colorCount() const { return palette.size(); }
  std::span<const std::uint8_t> rowFromBottom(std::uint32_t row) const;
  std::span<std::uint8_t> rowFromBottom(std::uint32_t row);
  // The palette index of one pixel of a 1-, 4- or 8-bit picture, rows counted from the top.
  std::uint8_t indexAt(std::uint32_t x, std::uint32_t yFromTop) const;
  // The colour of one pixel, rows counted from the top. An index outside the palette reads as
  // opaque black.
  BmpColor pixelAt(std::uint32_t x, std::uint32_t yFromTop) const;

  friend bool operator==(const BmpImage&, const BmpImage&) = default;
};

// Bytes per row of a picture: whole bytes of pixels, padded to a multiple of 4.
std::uint32_t bmpRowBytes(std::uint32_t width, std::uint16_t bitCount);

// Puts the pixels of an 8-bit or 4-bit `mask` (index values as they are) into the alpha bytes of
// the 32-bit `target`. Returns false and leaves `target` alone when sizes or depths differ.
bool copyAlphaFrom(BmpImage& target, const BmpImage& mask);

} // namespace movelle::swf

// Bitmap decoding for the metafile player, through the BMP reader.
#include "swf/metafile/metafile_dib.h"

#include "swf/media/bmp_reader.h"
#include "swf/format/swf_error.h"

#include <algorithm>

namespace movelle::swf {

namespace {

// The 14-byte BMP file header. bmpFile writes only the 'BM' signature at byte 0, the file size at
// byte 2 and the pixel-data offset at byte 10, and leaves the other bytes zero.
constexpr std::size_t kFileHeaderBytes = 14;

// Stores v little-endian in the four bytes starting at `at`. `out` must already hold at + 4 bytes,
// which bmpFile ensures by creating the zeroed header first.
void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A BMP file made of a file header and the given blocks; pixelOffset 0 lets the reader find
// the rows after the colour table.
std::vector<std::uint8_t> bmpFile(const MetafileBytes& first, const MetafileBytes* second, std::uint32_t pixelOffset) {
  std::vector<std::uint8_t> file(kFileHeaderBytes, 0);
  file[0] = 'B';
  file[1] = 'M';
  file.insert(file.end(), first.data(), first.data() + first.size());
  if (second) file.insert(file.end(), second->data(), second->data() + second->size());
  // The size field is clamped to UINT32_MAX so that very large blocks do not wrap.
  putU32(file, 2, std::uint32_t(std::min<std::size_t>(file.size(), UINT32_MAX)));
  putU32(file, 10, pixelOffset);
  return file;
}

// Turns premultiplied colour back into straight colour: each channel becomes v * 255 / alpha,
// rounded to nearest and capped at 255. For example, v = 64 and alpha = 128 give (16320 + 64) /
// 128 = 128. A fully transparent pixel becomes 0, with zero alpha and zero colour.
Rgba unpremultiply(const BmpColor& c) {
  if (c.alpha == 0) return 0;
  auto un = [a = c.alpha](std::uint8_t v) { return std::uint8_t(std::min(255u, (unsigned(v) * 255u + a / 2u) / a)); };
  return makeRgba(un(c.red), un(c.green), un(c.blue), c.alpha);
}

DecodedDib decode(const std::vector<std::uint8_t>& file, DibAlpha alpha) {
  BmpImage bmp;
  try {
    bmp = readBmp(file);
  } catch (const SwfError& e) {
    // The reader's SwfError is rethrown as a MetafileError, so playOneRecord skips only the record
    // that carried this bitmap.
    throw MetafileError(std::string("bitmap: ") + e.what());
  }
  DecodedDib dib;
  dib.topDown = bmp.topDown;
  dib.bitsPerPixel = bmp.bitCount;
  dib.image.width = int(bmp.width);
  dib.image.height = int(bmp.height);
  dib.image.pixels.reserve(std::size_t(bmp.width) * bmp.height);
  // Alpha is kept only when the caller asks for premultiplied pixels and the reader reports that
  // alpha is in use; otherwise every pixel is made opaque.
  const bool useAlpha = alpha == DibAlpha::Premultiplied && bmp.alphaInUse;
  for (std::uint32_t y = 0; y < bmp.height; ++y)
    for (std::uint32_t x = 0; x < bmp.width; ++x) {
      const BmpColor c = bmp.pixelAt(x, y);
      dib.image.pixels.push_back(useAlpha ? unpremultiply(c) : makeRgba(c.red, c.green, c.blue));
    }
  return dib;
}

} // namespace

DecodedDib decodeDib(const MetafileBytes& info, const MetafileBytes& bits, DibAlpha alpha) {
  // Keeps kFileHeaderBytes + info.size() within the 32-bit pixel offset. That offset points just
  // past the header block, where the rows from `bits` begin.
  if (info.size() > UINT32_MAX - kFileHeaderBytes) throw MetafileError("bitmap header is too large");
  return decode(bmpFile(info, &bits, std::uint32_t(kFileHeaderBytes + info.size())), alpha);
}

DecodedDib decodePackedDib(const MetafileBytes& packed, DibAlpha alpha) {
  // Header and rows share one block, so the offset is left at 0 and the reader finds the rows
  // after the colour table.
  return decode(bmpFile(packed, nullptr, 0), alpha);
}

RectD dibSourceRect(const DecodedDib& dib, double x, double y, double width, double height) {
  // For a bottom-up DIB, the record's y counts from the bottom. With an image height of 100, y =
  // 10 and a height of 20, top = 70, so rows 70 to 90 are used.
  const double top = dib.topDown ? y : dib.image.height - y - height;
  return {x, top, x + width, top + height};
}

} // namespace movelle::swf

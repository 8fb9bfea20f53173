// Bitmap decoding for the metafile player.
#include "swf/metafile_dib.h"

#include <algorithm>
#include <bit>

namespace movelle::swf {

namespace {

constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

// Scales a masked channel to 8 bits.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // The mask's lowest set bit gives the shift, and the shifted mask gives the channel's maximum,
  // which is scaled to 255 with rounding. For mask 0x7C00 the shift is 10 and the maximum 31, so a
  // value of 16 becomes (16 * 255 + 15) / 31 = 132.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t maxValue = mask >> shift;
  const std::uint32_t value = (pixel & mask) >> shift;
  return static_cast<std::uint8_t>(maxValue == 0 ? 0 : (value * 255 + maxValue / 2) / maxValue);
}

Rgba unpremultiply(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  // A zero alpha gives 0 outright, avoiding a division by zero. Otherwise each channel is divided
  // by alpha with rounding and capped at 255, so 64 at alpha 128 becomes 128.
  if (a == 0) return 0;
  auto un = [a](std::uint8_t c) { return std::uint8_t(std::min(255u, (unsigned(c) * 255u + a / 2) / a)); };
  return makeRgba(un(r), un(g), un(b), a);
}

} // namespace

DibLayout readDibLayout(const MetafileBytes& info) {
  DibLayout layout;
  layout.headerSize = info.u32(0);
  std::int64_t height = 0;
  std::uint32_t usedColours = 0;
  // The core header stores unsigned 16-bit sizes, so its height is never negative and such bitmaps
  // are always bottom-up.
  if (layout.headerSize == 12) { // BITMAPCOREHEADER
    layout.width = info.u16(4);
    height = info.u16(6);
    layout.bitsPerPixel = info.u16(10);
    layout.colourEntrySize = 3;
  } else if (layout.headerSize >= 40 && layout.headerSize <= info.size()) {
    layout.width = info.i32(4);
    height = info.i32(8);
    layout.bitsPerPixel = info.u16(14);
    layout.compression = info.u32(16);
    usedColours = info.u32(32);
  } else {
    throw MetafileError("bitmap header has an unknown size (" + std::to_string(layout.headerSize) + ")");
  }
  // A negative height marks rows stored top first. The magnitude must be positive and fit an int,
  // and width times height is then capped at kMaxDibPixels.
  layout.topDown = height < 0;
  if (height < 0) height = -height;
  if (layout.width <= 0 || height <= 0 || height > INT32_MAX)
    throw MetafileError("bitmap has no pixels (" + std::to_string(layout.width) + " x " + std::to_string(height) + ")");
  layout.height = static_cast<int>(height);
  if (std::uint64_t(layout.width) * std::uint64_t(layout.height) > kMaxDibPixels)
    throw MetafileError("bitmap is too large (" + std::to_string(layout.width) + " x " +
                        std::to_string(layout.height) + " pixels)");
  switch (layout.bitsPerPixel) {
  case 1: case 4: case 8: case 16: case 24: case 32: break;
  default: throw MetafileError("bitmap has an unsupported depth of " + std::to_string(layout.bitsPerPixel) + " bits");
  }
  layout.colourTableOffset = layout.headerSize;
  if (layout.compression == kBiBitfields || layout.compression == kBiAlphaBitfields) {
    if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32)
      throw MetafileError("bitmap with bit fields must have 16 or 32 bits per pixel");
    // Masks follow a 40-byte header; longer headers hold them inside.
    const std::size_t at = 40;
    for (int i = 0; i < 3; ++i) layout.masks[i] = info.u32(at + 4 * std::size_t(i));
    // Only with a 40-byte header do the three masks, or four with alpha, sit between the header
    // and the colour table, pushing the table back 12 or 16 bytes.
    if (layout.headerSize == 40) layout.colourTableOffset += layout.compression == kBiAlphaBitfields ? 16 : 12;
  } else if (layout.compression != kBiRgb) {
    throw MetafileError("bitmap compression " + std::to_string(layout.compression) + " is not supported");
  } else if (layout.bitsPerPixel == 16) {
    layout.masks[0] = 0x7C00; layout.masks[1] = 0x03E0; layout.masks[2] = 0x001F;
  } else if (layout.bitsPerPixel == 32) {
    layout.masks[0] = 0xFF0000; layout.masks[1] = 0xFF00; layout.masks[2] = 0xFF;
  }
  if (layout.bitsPerPixel <= 8) {
    const std::size_t maxColours = std::size_t(1) << layout.bitsPerPixel;
    // A used-colour count of zero, or one above the depth's maximum, means the full table: 256
    // entries at 8 bits.
    layout.colourCount = usedColours == 0 || usedColours > maxColours ? maxColours : usedColours;
  } else {
    // Colour tables of deeper bitmaps are optimisation hints only.
    layout.colourCount = usedColours <= 256 ? usedColours : 0;
  }
  // Rows are padded to a multiple of four bytes. Width 3 at 24 bits is 72 bits, giving a stride of
  // 12.
  layout.stride = ((std::size_t(layout.width) * std::size_t(layout.bitsPerPixel) + 31) / 32) * 4;
  layout.bitsOffset = layout.colourTableOffset + layout.colourCount * layout.colourEntrySize;
  return layout;
}

Image decodeDib(const MetafileBytes& info, const MetafileBytes& bits, DibAlpha alpha) {
  const DibLayout layout = readDibLayout(info);
  std::vector<Rgba> palette;
  if (layout.bitsPerPixel <= 8) {
    // The palette always has an entry for every index of the depth, so any pixel value reads a
    // valid entry even when fewer colours were stored.
    palette.assign(std::size_t(1) << layout.bitsPerPixel, makeRgba(0, 0, 0));
    // A short colour table leaves the rest black rather than failing: old writers cut it.
    for (std::size_t i = 0; i < layout.colourCount; ++i) {
      const std::size_t at = layout.colourTableOffset + i * layout.colourEntrySize;
      if (!info.has(at, 3)) break;
      palette[i] = makeRgba(info.u8(at + 2), info.u8(at + 1), info.u8(at));
    }
  }
  const std::size_t rowsNeeded = layout.stride * std::size_t(layout.height);
  // The last row need not be padded.
  const std::size_t lastRow = (std::size_t(layout.width) * std::size_t(layout.bitsPerPixel) + 7) / 8;
  // For example, width 3 at 24 bits with two rows needs 12 bytes for the first row and 9 for the
  // last, 21 in all.
  if (bits.size() < rowsNeeded - layout.stride + lastRow)
    throw MetafileError("bitmap data is truncated (" + std::to_string(bits.size()) + " of " +
                        std::to_string(rowsNeeded) + " bytes)");

  // A 32-bit bitmap whose fourth bytes are all zero has no alpha and is opaque, as GDI treats it.
  bool useAlpha = false;
  // Alpha is used only when premultiplied data is asked for at 32 bits and at least one pixel has
  // a nonzero fourth byte; the scan stops at the first such pixel.
  if (alpha == DibAlpha::Premultiplied && layout.bitsPerPixel == 32)
    for (int row = 0; row < layout.height && !useAlpha; ++row)
      for (int x = 0; x < layout.width && !useAlpha; ++x)
        useAlpha = bits.data()[layout.stride * std::size_t(row) + 4 * std::size_t(x) + 3] != 0;

  Image image;
  image.width = layout.width;
  image.height = layout.height;
  image.pixels.resize(std::size_t(layout.width) * std::size_t(layout.height));
  const std::uint8_t* data = bits.data();
  for (int row = 0; row < layout.height; ++row) {
    const std::uint8_t* src = data + layout.stride * std::size_t(row);
    // Bottom-up rows are written from the last image row upwards.
    const int y = layout.topDown ? row : layout.height - 1 - row;
    Rgba* out = image.pixels.data() + std::size_t(y) * std::size_t(layout.width);
    for (int x = 0; x < layout.width; ++x) {
      switch (layout.bitsPerPixel) {
      // One-bit pixels take the most significant bit first, and four-bit pixels take the high
      // nibble first.
      case 1: out[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
      case 4: out[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
      case 8: out[x] = palette[src[x]]; break;
      case 16: {
        // Multi-byte pixels are little-endian, so the first byte is the low one.
        const std::uint32_t p = std::uint32_t(src[2 * x]) | (std::uint32_t(src[2 * x + 1]) << 8);
        out[x] = makeRgba(channel(p, layout.masks[0]), channel(p, layout.masks[1]), channel(p, layout.masks[2]));
        break;
      }
      // 24-bit pixels are stored blue, green, red.
      case 24: out[x] = makeRgba(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
      case 32: {
        const std::uint8_t* q = src + 4 * x;
        const std::uint32_t p = std::uint32_t(q[0]) | (std::uint32_t(q[1]) << 8) | (std::uint32_t(q[2]) << 16) |
                                (std::uint32_t(q[3]) << 24);
        const std::uint8_t r = channel(p, layout.masks[0]), g = channel(p, layout.masks[1]), b = channel(p, layout.masks[2]);
        out[x] = useAlpha ? unpremultiply(r, g, b, q[3]) : makeRgba(r, g, b);
        break;
      }
      }
    }
  }
  return image;
}

Image decodePackedDib(const MetafileBytes& packed, DibAlpha alpha) {
  const DibLayout layout = readDibLayout(packed);
  // The layout is read from the packed block to find where the pixels start. The header and colour
  // table before that point go to decodeDib as info, and the rest as bits.
  if (layout.bitsOffset > packed.size()) throw MetafileError("bitmap colour table is truncated");
  return decodeDib(packed.slice(0, layout.bitsOffset), packed.slice(layout.bitsOffset, packed.size() - layout.bitsOffset),
                   alpha);
}

} // namespace movelle::swf

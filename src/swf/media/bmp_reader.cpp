#include "swf/media/bmp_reader.h"

#include "swf/media/byte_cursor.h"

#include <algorithm>
#include <bit>

namespace movelle::swf {

namespace {

constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kMaxDimension = 65535; // image definitions hold 16-bit sizes

struct Header {
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
  bool masksPresent = false;
};

Header readHeader(ByteCursor& in, std::uint32_t pixelOffset) {
  Header h;
  h.headerSize = in.u32le("the info header size");
  if (h.headerSize == kCoreHeaderBytes) {
    h.width = in.u16le("the width");
    h.height = in.u16le("the height");
    in.skip(2, "the plane count");
    h.bitCount = in.u16le("the bit count");
    return h;
  }
  if (h.headerSize < kBmpInfoHeaderBytes || h.headerSize > 1024)
    throw SwfError("unsupported bitmap header size " + std::to_string(h.headerSize));
  const std::size_t headerStart = in.position() - 4;
  h.width = in.i32le("the width");
  h.height = in.i32le("the height");
  in.skip(2, "the plane count");
  h.bitCount = in.u16le("the bit count");
  h.compression = in.u32le("the compression");
  in.skip(12, "the image size and resolution");
  h.colorsUsed = in.u32le("the used colour count");
  in.skip(4, "the important colour count");
  // Version 2 and later headers carry the masks inside; older ones put them after the header
  // when the compression asks for bit fields. The 64-byte OS/2 header has other fields there.
  constexpr std::uint32_t kOs2HeaderBytes = 64;
  const std::size_t inHeaderMasks =
      h.headerSize == kOs2HeaderBytes ? 0 : (h.headerSize >= 56 ? 4 : (h.headerSize >= 52 ? 3 : 0));
  for (std::size_t i = 0; i < inHeaderMasks; ++i) h.masks[i] = in.u32le("a colour mask");
  in.seek(headerStart + h.headerSize, "the info header");
  const bool bitFields = h.compression == kBmpBitFields || h.compression == kBmpAlphaBitFields;
  // Some writers mark bit fields but leave the masks out, starting the pixels right after the
  // header: the format's default masks apply then.
  if (!inHeaderMasks && bitFields && pixelOffset != in.position()) {
    const std::size_t maskCount = h.compression == kBmpAlphaBitFields ? 4 : 3;
    for (std::size_t i = 0; i < maskCount; ++i) h.masks[i] = in.u32le("a colour mask");
  }
  h.masksPresent = (h.masks[0] | h.masks[1] | h.masks[2]) != 0;
  return h;
}

// Decodes RLE8 or RLE4 data into bottom-up rows of packed indices. Pixels outside the picture
// are dropped; pixels never written stay index 0. Every step consumes input, so the loop ends.
void decodeRle(ByteCursor in, BmpImage& image, bool fourBit) {
  std::uint32_t x = 0, y = 0;
  auto put = [&](std::uint8_t index) {
    if (x < image.width && y < image.height) {
      auto row = image.rowFromBottom(y);
      if (fourBit) {
        const std::uint8_t shift = (x & 1) ? 0 : 4;
        row[x / 2] = static_cast<std::uint8_t>((row[x / 2] & ~(0x0F << shift)) | ((index & 0x0F) << shift));
      } else {
        row[x] = index;
      }
    }
    ++x;
  };
  while (y < image.height && in.remaining() >= 2) {
    const std::uint8_t count = in.u8("an RLE run");
    const std::uint8_t value = in.u8("an RLE run");
    if (count > 0) {
      for (std::uint32_t i = 0; i < count && x < image.width; ++i)
        put(fourBit ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
      continue;
    }
    switch (value) {
    case 0: x = 0; ++y; break; // end of line
    case 1: return;            // end of bitmap
    case 2:                    // delta
      x += in.u8("an RLE delta");
      y += in.u8("an RLE delta");
      break;
    default: { // absolute run of `value` pixels, padded to a 16-bit boundary
      const std::size_t dataBytes = fourBit ? (value + 1u) / 2 : value;
      auto run = in.bytes(dataBytes, "an RLE absolute run");
      for (std::uint32_t i = 0; i < value; ++i)
        put(fourBit ? ((i & 1) ? (run[i / 2] & 0x0F) : (run[i / 2] >> 4)) : run[i]);
      if (dataBytes & 1) in.skip(1, "RLE run padding");
      break;
    }
    }
  }
}

struct MaskedChannel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  explicit MaskedChannel(std::uint32_t m) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    bits = std::popcount(m);
    if (std::countl_zero(m) + shift + bits != 32) throw SwfError("colour mask is not contiguous");
  }
  // The channel scaled to 8 bits; `absent` when the mask is empty.
  std::uint8_t extract(std::uint32_t value, std::uint8_t absent) const {
    if (!mask) return absent;
    const std::uint32_t raw = (value & mask) >> shift;
    const std::uint32_t max = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    return static_cast<std::uint8_t>((std::uint64_t(raw) * 255 + max / 2) / max);
  }
};

// Rewrites 16-bit and 32-bit pixels from their masks into the canonical layouts.
void normaliseMaskedPixels(BmpImage& image) {
  const MaskedChannel red(image.redMask), green(image.greenMask), blue(image.blueMask), alpha(image.alphaMask);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    auto row = image.rowFromBottom(y);
    for (std::uint32_t x = 0; x < image.width; ++x) {
      if (image.bitCount == 16) {
        std::uint8_t* p = &row[x * 2];
        const std::uint32_t v = p[0] | (p[1] << 8);
        const std::uint32_t out = ((red.extract(v, 0) >> 3) << 10) | ((green.extract(v, 0) >> 3) << 5) |
                                  (blue.extract(v, 0) >> 3);
        p[0] = static_cast<std::uint8_t>(out);
        p[1] = static_cast<std::uint8_t>(out >> 8);
      } else {
        std::uint8_t* p = &row[x * 4];
        const std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
        p[0] = blue.extract(v, 0);
        p[1] = green.extract(v, 0);
        p[2] = red.extract(v, 0);
        p[3] = alpha.extract(v, 255);
      }
    }
  }
}

// A 32-bit picture whose fourth bytes are all zero never meant them as alpha (the byte is unused
// in the plain format); read as alpha they would make the whole picture invisible.
void settleAlpha(BmpImage& image) {
  bool allZero = true, allOpaque = true;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    auto row = image.rowFromBottom(y);
    for (std::uint32_t x = 0; x < image.width; ++x) {
      allZero = allZero && row[x * 4 + 3] == 0;
      allOpaque = allOpaque && row[x * 4 + 3] == 255;
    }
  }
  if (allZero) {
    for (std::uint32_t y = 0; y < image.height; ++y) {
      auto row = image.rowFromBottom(y);
      for (std::uint32_t x = 0; x < image.width; ++x) row[x * 4 + 3] = 255;
    }
  }
  image.alphaInUse = !allZero && !allOpaque;
}

void checkDepthAndCompression(Header& h) {
  const bool rle = h.compression == kBmpRle8 || h.compression == kBmpRle4;
  // An RLE code with masks on a 16- or 32-bit picture is a bit-field picture mislabelled.
  if (rle && h.masksPresent && (h.bitCount == 16 || h.bitCount == 32)) h.compression = kBmpBitFields;
  switch (h.bitCount) {
  case 1: case 4: case 8: case 16: case 24: case 32: break;
  default: throw SwfError("unsupported bit depth " + std::to_string(h.bitCount));
  }
  switch (h.compression) {
  case kBmpRgb: break;
  case kBmpRle8:
    if (h.bitCount != 8) throw SwfError("RLE8 compression needs 8 bits per pixel, not " + std::to_string(h.bitCount));
    break;
  case kBmpRle4:
    if (h.bitCount != 4) throw SwfError("RLE4 compression needs 4 bits per pixel, not " + std::to_string(h.bitCount));
    break;
  case kBmpBitFields:
  case kBmpAlphaBitFields:
    if (h.bitCount != 16 && h.bitCount != 32)
      throw SwfError("bit-field compression needs 16 or 32 bits per pixel, not " + std::to_string(h.bitCount));
    break;
  default: throw SwfError("unsupported compression " + std::to_string(h.compression));
  }
}

void setMasks(BmpImage& image, const Header& h) {
  if (image.bitCount != 16 && image.bitCount != 32) return;
  // Masks count only for bit-field pictures; uncompressed ones use the format's layout even when
  // a newer header holds something in its mask fields.
  const bool bitFields = h.compression == kBmpBitFields || h.compression == kBmpAlphaBitFields;
  if (bitFields && h.masksPresent) {
    image.redMask = h.masks[0];
    image.greenMask = h.masks[1];
    image.blueMask = h.masks[2];
    image.alphaMask = image.bitCount == 32 ? h.masks[3] : 0;
  } else if (image.bitCount == 16) {
    image.redMask = 0x7C00, image.greenMask = 0x03E0, image.blueMask = 0x001F, image.alphaMask = 0;
  } else {
    image.redMask = 0xFF0000, image.greenMask = 0xFF00, image.blueMask = 0xFF, image.alphaMask = 0xFF000000;
  }
}

} // namespace

BmpImage readBmp(std::span<const std::uint8_t> bytes, const BmpLimits& limits) {
  ByteCursor in(bytes);
  if (!in.startsWith("BM")) throw SwfError("not a BMP file (no \"BM\" signature)");
  in.skip(10, "the file header");
  const std::uint32_t pixelOffset = in.u32le("the pixel data offset");
  Header h = readHeader(in, pixelOffset);
  checkDepthAndCompression(h);

  BmpImage image;
  const bool topDown = h.height < 0;
  const std::int64_t height = topDown ? -h.height : h.height;
  if (h.width <= 0 || height <= 0)
    throw SwfError("empty picture (" + std::to_string(h.width) + " x " + std::to_string(h.height) + ")");
  if (h.width > kMaxDimension || height > kMaxDimension)
    throw SwfError("picture too large (" + std::to_string(h.width) + " x " + std::to_string(height) + ")");
  if (std::uint64_t(h.width) * std::uint64_t(height) > limits.maxPixels)
    throw SwfError("picture too large (" + std::to_string(h.width) + " x " + std::to_string(height) +
                   " pixels, at most " + std::to_string(limits.maxPixels) + " accepted)");
  if (topDown && (h.compression == kBmpRle8 || h.compression == kBmpRle4))
    throw SwfError("RLE picture stored top-down");
  image.width = static_cast<std::uint32_t>(h.width);
  image.height = static_cast<std::uint32_t>(height);
  image.bitCount = h.bitCount;
  image.compression = h.compression;
  image.topDown = topDown;
  image.rowBytes = bmpRowBytes(image.width, image.bitCount);
  setMasks(image, h);

  if (h.bitCount <= 8) {
    const std::uint32_t maxColors = 1u << h.bitCount;
    if (h.colorsUsed > maxColors)
      throw SwfError("colour table of " + std::to_string(h.colorsUsed) + " entries for " +
                     std::to_string(h.bitCount) + " bits per pixel");
    std::uint32_t colors = h.colorsUsed ? h.colorsUsed : maxColors;
    const std::size_t entryBytes = h.headerSize == kCoreHeaderBytes ? 3 : 4;
    // Writers that leave out unused entries let the pixels start early: the table ends there.
    if (pixelOffset > in.position() && pixelOffset < in.position() + colors * entryBytes)
      colors = static_cast<std::uint32_t>((pixelOffset - in.position()) / entryBytes);
    image.palette.reserve(colors);
    for (std::uint32_t i = 0; i < colors; ++i) {
      auto entry = in.bytes(entryBytes, "the colour table");
      image.palette.push_back({entry[2], entry[1], entry[0], 255});
    }
  }

  if (pixelOffset != 0 && pixelOffset < in.position())
    throw SwfError("pixel data offset " + std::to_string(pixelOffset) + " lies inside the headers");
  const std::size_t dataStart = pixelOffset ? pixelOffset : in.position();
  if (dataStart > bytes.size()) throw SwfError("pixel data offset lies beyond the end of the file");
  ByteCursor data(bytes.subspan(dataStart));

  const std::uint64_t imageBytes = std::uint64_t(image.rowBytes) * image.height;
  if (h.compression == kBmpRle8 || h.compression == kBmpRle4) {
    image.pixels.assign(static_cast<std::size_t>(imageBytes), 0);
    decodeRle(data, image, h.compression == kBmpRle4);
  } else {
    // The last row may lack its padding; anything shorter is a truncated file.
    const std::uint64_t needed =
        imageBytes - image.rowBytes + (std::uint64_t(image.width) * image.bitCount + 7) / 8;
    if (data.remaining() < needed)
      throw SwfError("truncated pixel data (" + std::to_string(data.remaining()) + " of " + std::to_string(needed) +
                     " bytes)");
    image.pixels.assign(static_cast<std::size_t>(imageBytes), 0);
    const auto source = data.bytes(std::min<std::size_t>(data.remaining(), imageBytes), "the pixel data");
    if (topDown) {
      for (std::uint32_t y = 0; y < image.height; ++y) {
        const std::size_t from = std::size_t(y) * image.rowBytes;
        const std::size_t count = std::min<std::size_t>(image.rowBytes, source.size() - from);
        std::copy_n(source.begin() + from, count, image.rowFromBottom(image.height - 1 - y).begin());
      }
    } else {
      std::copy(source.begin(), source.end(), image.pixels.begin());
    }
    if (image.bitCount == 16 || image.bitCount == 32) normaliseMaskedPixels(image);
  }
  if (image.bitCount == 32) settleAlpha(image);
  return image;
}

BmpImage readBmpFile(const std::string& path, const BmpLimits& limits) {
  return withFileName(path, [&] {
    // Headers and colour table are small; the pixels can at most take 4 bytes each, and RLE
    // data rarely expands, so twice that bounds any sensible file.
    const auto bytes = readWholeFile(path, 64 * 1024 + limits.maxPixels * 8);
    return readBmp(bytes, limits);
  });
}

} // namespace movelle::swf

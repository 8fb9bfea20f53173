/*
 * Turns canvas pictures into movie bitmap definitions and prepares the pixels they need. Hatch
 * tiles and monochrome patterns are coloured into ordinary images, and raster operations become
 * pixel changes. bmpOfImage packs an image into BMP rows. CanvasImages::add hashes an image and
 * returns the existing definition when an equal picture was added before; otherwise it adds a new
 * definition to the movie, loaded from that BMP.
 */
#include "swf/flash_canvas/flash_canvas_images.h"

#include "swf/movie/flash_movie.h"

#include <algorithm>

namespace movelle::swf {
namespace {

// The pixel a raster operation makes invisible: every channel, alpha included, is zero.
constexpr Rgba kTransparent = 0;

// Only the colour bits are tested; alpha is masked off, so a transparent white still counts as
// white.
bool isWhite(Rgba c) { return (c & 0x00FFFFFFu) == 0x00FFFFFFu; }
bool isBlack(Rgba c) { return (c & 0x00FFFFFFu) == 0; }
// Luminance below the middle grey counts as dark (a one-bit pattern's set bits).
bool isDark(Rgba c) { return redOf(c) * 299 + greenOf(c) * 587 + blueOf(c) * 114 < 128000; }

} // namespace

Image hatchTileImage(HatchStyle style, Rgba colour, Rgba background) {
  Image tile{8, 8, std::vector<Rgba>(64)};
  // Each of the 8 row bytes is one row with its leftmost pixel in the top bit, so 0x80 >> x
  // selects column x.
  const auto rows = hatchTile(style);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) tile.pixels[size_t(y * 8 + x)] = (rows[size_t(y)] & (0x80 >> x)) ? colour : background;
  return tile;
}

Image recolourMonochrome(const Image& pattern, Rgba dark, Rgba light) {
  Image out = pattern;
  // Pure red scores 255 × 299 = 76245, below the 128000 threshold, so it becomes `dark`; pure
  // white scores 255000 and becomes `light`.
  for (Rgba& p : out.pixels) p = isDark(p) ? dark : light;
  return out;
}

Image imageForRasterOp(const Image& image, RasterOp op) {
  Image out = image;
  for (Rgba& p : out.pixels) {
    switch (op) {
    case RasterOp::And:
      if (isWhite(p)) p = kTransparent;
      break;
    case RasterOp::Or:
      if (isBlack(p)) p = kTransparent;
      break;
    // Only the colour bits are inverted; alpha is kept as it was.
    case RasterOp::NotCopy: p = (~p & 0x00FFFFFFu) | (p & 0xFF000000u); break;
    // Every other operation leaves the pixels unchanged.
    default: break;
    }
  }
  return out;
}

BmpImage bmpOfImage(const Image& image) {
  BmpImage bmp;
  bmp.width = uint32_t(image.width);
  bmp.height = uint32_t(image.height);
  const bool opaque = std::all_of(image.pixels.begin(), image.pixels.end(), [](Rgba p) { return alphaOf(p) == 255; });
  bmp.bitCount = opaque ? 24 : 32;
  const uint32_t bytesPerPixel = bmp.bitCount / 8;
  // Rows are padded to a multiple of four bytes: a 5-pixel row at 24 bits needs 15 bytes and is
  // stored in 16.
  bmp.rowBytes = (bmp.width * bytesPerPixel + 3) & ~3u;
  bmp.alphaInUse = !opaque;
  if (!opaque) bmp.redMask = 0x00FF0000, bmp.greenMask = 0x0000FF00, bmp.blueMask = 0x000000FF, bmp.alphaMask = 0xFF000000;
  bmp.pixels.assign(size_t(bmp.rowBytes) * bmp.height, 0);
  for (uint32_t y = 0; y < bmp.height; ++y) {
    // The row index counted from the bottom is height - 1 - y, so the image's top row is stored
    // last.
    auto row = bmp.rowFromBottom(bmp.height - 1 - y);
    for (uint32_t x = 0; x < bmp.width; ++x) {
      const Rgba p = image.at(int(x), int(y));
      uint8_t* out = &row[size_t(x) * bytesPerPixel];
      out[0] = blueOf(p);
      out[1] = greenOf(p);
      out[2] = redOf(p);
      if (!opaque) out[3] = alphaOf(p);
    }
  }
  return bmp;
}

TFlashImage& CanvasImages::add(const Image& image) {
  // Width and height are mixed into the start value, and every pixel is multiplied in afterwards.
  // The hash only narrows the search; the full comparison below decides equality.
  uint64_t hash = 1469598103934665603ull ^ uint64_t(image.width) << 32 ^ uint64_t(image.height);
  for (Rgba p : image.pixels) hash = (hash ^ p) * 1099511628211ull;
  for (const Defined& d : defined_)
    if (d.hash == hash && d.image.width == image.width && d.image.height == image.height && d.image.pixels == image.pixels)
      return *d.definition;
  auto& definition = movie_->AddIdentified(std::make_unique<TFlashImage>());
  definition.LoadFromBitmap(bmpOfImage(image));
  // The record keeps a pointer to the definition that the movie now holds.
  defined_.push_back({hash, image, &definition});
  return definition;
}

TFlashImage& CanvasImages::addHatch(HatchStyle style, Rgba colour, Rgba background) {
  return add(hatchTileImage(style, colour, background));
}

} // namespace movelle::swf

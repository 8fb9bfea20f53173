/*
 * Builds one bitmap character and writes it as a JPEG or lossless definition tag. LoadFromBitmap,
 * LoadData and the JPEG and BMP paths of LoadFromFile clear every field first, so nothing of an
 * earlier picture survives. A JPEG file is only measured on load and its bytes are read again when
 * the tag is written. A decoded BMP stays in bitmap_ and is converted to SWF pixel order and
 * zlib-compressed on first Emit. Alpha edits go either to a separate JPEG mask or into the kept
 * bitmap; the latter drop the cached compressed pixels, so the next Emit converts again.
 */
#include "swf/movie/flash_image.h"

#include "swf/media/bmp_reader.h"
#include "swf/media/jpeg_reader.h"
#include "swf/media/media_source.h"
#include "swf/format/swf_error.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace movelle::swf {
namespace {

// A JPEG tag's length field is 32 bits; larger files cannot be embedded anyway.
constexpr uint64_t kMaxJpegBytes = uint64_t(1) << 28;
// Tag codes for lossless bitmaps without and with alpha; Emit picks one from hasAlpha_.
constexpr uint16_t kLossless = 20, kLossless2 = 36;

// Returns the extension without its dot, in upper case, so "a.Jpeg" gives "JPEG". A path with no
// extension gives an empty string, which then falls to the custom loader or the error.
std::string upperExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  return ext;
}

// Players read lossless colours with alpha premultiplied.
uint8_t premultiply(uint8_t value, uint8_t alpha) { return static_cast<uint8_t>((value * alpha + 127) / 255); }

} // namespace

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> bytes) {
  // compressBound is the worst-case output size for compress2, so the buffer has room; it is
  // shrunk to the real size afterwards.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw SwfError("zlib compression failed");
  out.resize(size);
  return out;
}

// Clears the cached compressed pixels too, so a new picture never reuses the previous one's data.
void TFlashImage::resetData() {
  isJpeg_ = hasAlpha_ = false;
  width_ = height_ = 0;
  kind_ = kPixelNone;
  colorCount_ = 0;
  jpegPath_.clear();
  data_.clear();
  bitmap_.reset();
  alphaMask_.clear();
  compressed_.reset();
}

void TFlashImage::LoadFromFile(const std::string& path, const CustomImageLoader& custom) {
  const std::string ext = upperExtension(path);
  if (ext == "JPG" || ext == "JPEG") {
    // The file is read for its size before anything is reset, so a file that cannot be read throws
    // and leaves the current picture as it was. Only the path and size are kept here.
    const JpegInfo info = readJpegFile(path);
    resetData();
    isJpeg_ = true;
    width_ = info.width;
    height_ = info.height;
    jpegPath_ = path;
  } else if (ext == "BMP") {
    LoadFromBitmap(readBmpFile(path));
  } else if (custom) {
    custom(*this, path);
  } else {
    throw SwfError(path + ": Image format \"" + ext + "\" not supported!");
  }
}

void TFlashImage::LoadFromBMPBytes(std::span<const uint8_t> bytes) { LoadFromBitmap(readBmp(bytes)); }

void TFlashImage::LoadFromBitmap(BmpImage bitmap) {
  // Checked before resetData, so a picture that is too large leaves the image unchanged.
  if (bitmap.width > UINT16_MAX || bitmap.height > UINT16_MAX)
    throw SwfError("the picture is " + std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) +
                   " pixels; a bitmap holds at most 65535 x 65535");
  resetData();
  width_ = static_cast<uint16_t>(bitmap.width);
  height_ = static_cast<uint16_t>(bitmap.height);
  switch (bitmap.bitCount) {
  case 1:
  case 4:
  case 8:
    kind_ = kPixelPalette8;
    // An empty palette still counts as one colour, and the resize then adds a default entry. A
    // longer palette is cut to 256, so 300 entries keep the first 256 and ColorTableSize in Emit
    // stays within 0..255.
    colorCount_ = static_cast<uint16_t>(std::clamp<size_t>(bitmap.palette.size(), 1, 256));
    bitmap.palette.resize(colorCount_);
    break;
  case 16: kind_ = kPixel15; break;
  case 24: kind_ = kPixelRgb24; break;
  case 32:
    kind_ = kPixelArgb32;
    hasAlpha_ = true;
    break;
  // Other bit counts keep kPixelNone, and SwfPixels then yields no pixels.
  default: break;
  }
  bitmap_ = std::move(bitmap);
}

bool TFlashImage::LoadAlphaFromBitmap(const BmpImage& mask) {
  // A mask of a different size, or with more than 8 bits per pixel, is rejected before any state
  // changes.
  if (mask.width != width_ || mask.height != height_ || mask.bitCount > 8) return false;
  if (isJpeg_) {
    // Each mask index becomes the alpha of the pixel at the same place, with rows top down.
    alphaMask_.resize(size_t(width_) * height_);
    for (uint32_t y = 0; y < height_; ++y)
      for (uint32_t x = 0; x < width_; ++x) alphaMask_[size_t(y) * width_ + x] = mask.indexAt(x, y);
    hasAlpha_ = true;
    return true;
  }
  // Only 32-bit pictures take the mask into the kept bitmap; palette, 15-bit and 24-bit pictures
  // return false. The cache is dropped so the new alpha is compressed at the next Emit.
  if (bitmap_ && kind_ == kPixelArgb32 && copyAlphaFrom(*bitmap_, mask)) {
    compressed_.reset();
    return true;
  }
  return false;
}

void TFlashImage::LoadData(std::vector<uint8_t> data, bool isJPEG, uint16_t width, uint16_t height, PixelKind kind,
                           uint16_t colorCount, bool hasAlpha) {
  resetData();
  isJpeg_ = isJPEG;
  width_ = width;
  height_ = height;
  if (isJPEG) {
    data_ = std::move(data);
  } else {
    kind_ = kind;
    colorCount_ = colorCount;
    hasAlpha_ = hasAlpha;
    // Ready lossless data goes straight into the cache, so compressedPixels returns it unchanged
    // and no bitmap is needed.
    compressed_ = std::move(data);
  }
}

void TFlashImage::SetTransparentIndex(uint8_t index, uint8_t alpha) {
  // Indices past the palette, or a picture that is not a palette bitmap, are ignored.
  if (!bitmap_ || kind_ != kPixelPalette8 || index >= bitmap_->palette.size()) return;
  auto& entry = bitmap_->palette[index];
  entry.alpha = alpha;
  if (alpha == 0) entry.red = entry.green = entry.blue = 0;
  hasAlpha_ = true;
  compressed_.reset();
}

void TFlashImage::SetAlphaPixel(uint16_t x, uint16_t y, uint8_t alpha) {
  if (x >= width_ || y >= height_) return;
  if (isJpeg_) {
    // The mask starts fully opaque the first time a pixel is set, so untouched pixels stay
    // visible.
    if (alphaMask_.empty()) alphaMask_.assign(size_t(width_) * height_, 255);
    alphaMask_[size_t(y) * width_ + x] = alpha;
    hasAlpha_ = true;
  } else if (bitmap_ && kind_ == kPixelArgb32) {
    // Bitmap rows are stored bottom up, so row y from the top is height-1-y from the bottom. Byte
    // 3 of each 4-byte pixel is its alpha.
    bitmap_->rowFromBottom(height_ - 1u - y)[size_t(x) * 4 + 3] = alpha;
    bitmap_->alphaInUse = true;
    compressed_.reset();
  }
}

uint32_t TFlashImage::RowWidth() const {
  // Palette rows are padded to a multiple of 4 pixels and 15-bit rows to an even count: width 5
  // gives 8 and 6.
  if (kind_ == kPixelPalette8) return (uint32_t(width_) + 3) & ~3u;
  if (kind_ == kPixel15) return (uint32_t(width_) + 1) & ~1u;
  return width_;
}

std::vector<uint8_t> TFlashImage::SwfPixels() const {
  std::vector<uint8_t> out;
  if (!bitmap_) return out;
  const BmpImage& bmp = *bitmap_;
  const uint32_t rowWidth = RowWidth();
  switch (kind_) {
  case kPixelPalette8:
    out.reserve(colorCount_ * 4 + size_t(rowWidth) * height_);
    for (const BmpColor& c : bmp.palette) {
      // Palette entries are 3 bytes, or 4 with alpha last when the picture has alpha.
      const uint8_t a = hasAlpha_ ? c.alpha : 255;
      out.insert(out.end(), {premultiply(c.red, a), premultiply(c.green, a), premultiply(c.blue, a)});
      if (hasAlpha_) out.push_back(a);
    }
    for (uint32_t y = 0; y < height_; ++y) {
      for (uint32_t x = 0; x < width_; ++x) out.push_back(bmp.indexAt(x, y));
      // Each row is padded with zero indices up to RowWidth.
      out.insert(out.end(), rowWidth - width_, 0);
    }
    break;
  case kPixel15:
    out.reserve(size_t(rowWidth) * height_ * 2);
    for (uint32_t y = 0; y < height_; ++y) {
      const auto row = bmp.rowFromBottom(height_ - 1 - y);
      // The two bytes of each BMP pixel are written in swapped order, and rows run top down.
      for (uint32_t x = 0; x < width_; ++x) out.insert(out.end(), {row[x * 2 + 1], row[x * 2]});
      out.insert(out.end(), size_t(rowWidth - width_) * 2, 0);
    }
    break;
  case kPixelRgb24:
  case kPixelArgb32:
    out.reserve(size_t(width_) * height_ * 4);
    for (uint32_t y = 0; y < height_; ++y) {
      for (uint32_t x = 0; x < width_; ++x) {
        const BmpColor c = bmp.pixelAt(x, y);
        // Both 24-bit and 32-bit pictures become 4 bytes per pixel with alpha first, and 24-bit
        // ones are opaque. With alpha 128, a red of 200 is stored as (200*128+127)/255 = 100.
        const uint8_t a = kind_ == kPixelArgb32 ? c.alpha : 255;
        out.insert(out.end(), {a, premultiply(c.red, a), premultiply(c.green, a), premultiply(c.blue, a)});
      }
    }
    break;
  default: break;
  }
  return out;
}

const std::vector<uint8_t>& TFlashImage::compressedPixels() const {
  // Converted and compressed once. The alpha setters and LoadAlphaFromBitmap reset the cache so it
  // is rebuilt.
  if (!compressed_) compressed_ = ZlibCompress(SwfPixels());
  return *compressed_;
}

std::vector<uint8_t> TFlashImage::jpegBytes() const {
  if (jpegPath_.empty()) return data_;
  // A JPEG loaded from a file is read only now, with kMaxJpegBytes as the limit.
  return withFileName(jpegPath_, [&] { return readWholeFile(jpegPath_, kMaxJpegBytes); });
}

void TFlashImage::Emit(std::vector<TSWFTag>& out, int) const {
  if (isJpeg_) {
    if (!alphaMask_.empty()) {
      // A JPEG with a mask goes out with the zlib-compressed mask alongside it; without a mask it
      // goes out as the plain JPEG tag.
      out.emplace_back(TSWFDefineBitsJPEG3{CharacterID(), jpegBytes(), ZlibCompress(alphaMask_)});
    } else {
      out.emplace_back(TSWFDefineBitsJPEG2{CharacterID(), jpegBytes()});
    }
    return;
  }
  TSWFDefineBitsLossless tag;
  tag.TagCode = hasAlpha_ ? kLossless2 : kLossless;
  tag.CharacterID = CharacterID();
  // kPixelArgb32 is 1 internally but is written as format 5, the same as the 24-bit kind, since
  // both are stored as 4-byte pixels.
  tag.BitmapFormat = kind_ == kPixelArgb32 ? 5 : static_cast<uint8_t>(kind_);
  tag.Width = width_;
  tag.Height = height_;
  // The table size field holds the colour count minus one: 256 colours give 255.
  if (kind_ == kPixelPalette8) tag.ColorTableSize = static_cast<uint8_t>(std::max<int>(colorCount_, 1) - 1);
  tag.ZlibData = compressedPixels();
  out.emplace_back(std::move(tag));
}

} // namespace movelle::swf

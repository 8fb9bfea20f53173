// A bitmap definition: a JPEG file embedded as it stands (with an optional alpha plane), or
// lossless pixels converted from a BMP or given ready.
#pragma once

#include "swf/media/bmp_image.h"
#include "swf/movie/flash_object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace movelle::swf {

class TFlashImage;
// Loads picture formats other than JPEG and BMP (the conversion engine provides it).
using CustomImageLoader = std::function<void(TFlashImage& image, const std::string& path)>;

// Pixel layouts of lossless data.
enum PixelKind : uint8_t { kPixelNone = 0, kPixelArgb32 = 1, kPixelPalette8 = 3, kPixel15 = 4, kPixelRgb24 = 5 };

class TFlashImage : public TFlashIDObject {
public:
  // By extension: .jpg/.jpeg embedded as they are, .bmp decoded; any other through `custom`.
  // Throws SwfError naming the file when it cannot be read or its format is not supported.
  void LoadFromFile(const std::string& path, const CustomImageLoader& custom = {});
  void LoadFromBMPBytes(std::span<const uint8_t> bytes);
  void LoadFromBitmap(BmpImage bitmap);
  // Transparency from a bitmap of the same size with at most 8 bits per pixel (its index values);
  // any other bitmap is ignored. Returns whether it was used.
  bool LoadAlphaFromBitmap(const BmpImage& mask);
  // Ready data: a JPEG file's bytes, or zlib-compressed pixels in SWF order.
  void LoadData(std::vector<uint8_t> data, bool isJPEG, uint16_t width, uint16_t height,
                PixelKind kind = kPixelRgb24, uint16_t colorCount = 0, bool hasAlpha = false);
  // For palette pictures: the alpha of one entry (0 also blacks it).
  void SetTransparentIndex(uint8_t index, uint8_t alpha);
  // One alpha value of a JPEG's mask or of a 32-bit picture.
  void SetAlphaPixel(uint16_t x, uint16_t y, uint8_t alpha);

  uint16_t Width() const { return width_; }
  uint16_t Height() const { return height_; }
  bool IsJPEG() const { return isJpeg_; }
  bool HasAlpha() const { return hasAlpha_; }
  PixelKind Kind() const { return kind_; }
  uint16_t ColorCount() const { return colorCount_; }
  // Pixels per row including padding.
  uint32_t RowWidth() const;
  const std::vector<uint8_t>& AlphaMask() const { return alphaMask_; }

  int MinVersion() const override { return hasAlpha_ ? 3 : 2; }
  void Emit(std::vector<TSWFTag>& out, int version) const override;
  // The pixels in SWF order before compression (lossless pictures only).
  std::vector<uint8_t> SwfPixels() const;

private:
  void resetData();
  std::vector<uint8_t> jpegBytes() const;
  const std::vector<uint8_t>& compressedPixels() const;

  bool isJpeg_ = false;
  bool hasAlpha_ = false;
  uint16_t width_ = 0, height_ = 0;
  PixelKind kind_ = kPixelNone;
  uint16_t colorCount_ = 0;
  std::string jpegPath_;           // a JPEG kept as its file
  std::vector<uint8_t> data_;      // JPEG bytes or ready compressed pixels
  std::optional<BmpImage> bitmap_; // decoded picture to convert
  std::vector<uint8_t> alphaMask_; // JPEG transparency, rows top down
  // Pixels are converted and compressed once, when first written.
  mutable std::optional<std::vector<uint8_t>> compressed_;
};

// zlib at the default level.
std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> bytes);

} // namespace movelle::swf

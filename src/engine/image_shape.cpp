/*
 * Loads picture files into the image definitions of a movie and makes the filled rectangles that
 * show them. JPEG files go in as their bytes after a size check. Other formats are decoded with Qt
 * and copied into a 32-bit bottom-up bitmap with channel masks. Both paths refuse pictures wider
 * or taller than 8192 pixels.
 */
#include "engine/image_shape.h"

#include "swf/media/bmp_image.h"
#include "swf/movie/flash_image.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"
#include "swf/format/swf_error.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <memory>

namespace movelle::engine {

namespace {

// Pictures the engine exported itself are slide-sized; anything beyond this is refused.
constexpr int kMaxPictureSide = 8192;

} // namespace

void LoadPictureWithAlpha(swf::TFlashImage& image, const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  // The size is read before decoding, so an oversized picture is refused without being decoded. An
  // unknown size is not refused here; the read itself then decides.
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide))
    throw swf::SwfError("the picture " + path + " is too large");
  const QImage picture = reader.read();
  if (picture.isNull())
    throw swf::SwfError("the picture " + path + " cannot be read: " + reader.errorString().toStdString());
  LoadImageWithAlpha(image, picture);
}

void LoadImageWithAlpha(swf::TFlashImage& image, const QImage& input) {
  const QImage picture = input.convertToFormat(QImage::Format_ARGB32); // straight alpha, B G R A in memory
  swf::BmpImage bitmap;
  bitmap.width = uint32_t(picture.width());
  bitmap.height = uint32_t(picture.height());
  bitmap.bitCount = 32;
  // Rows are packed with no padding: a picture 10 pixels wide has 40-byte rows.
  bitmap.rowBytes = bitmap.width * 4;
  bitmap.pixels.resize(size_t(bitmap.rowBytes) * bitmap.height);
  bool anyTransparent = false;
  for (uint32_t y = 0; y < bitmap.height; ++y) {
    const uchar* source = picture.constScanLine(int(y));
    // Qt's rows run top down, so source row y is written through rowFromBottom(height - 1 - y).
    // For a 3-row picture, source row 0 uses index 2.
    std::memcpy(bitmap.rowFromBottom(bitmap.height - 1 - y).data(), source, bitmap.rowBytes);
    // The alpha scan stops at the first pixel that is not fully opaque. A fully opaque picture
    // leaves alpha marked as unused.
    for (uint32_t x = 0; x < bitmap.width && !anyTransparent; ++x) anyTransparent = source[x * 4 + 3] != 255;
  }
  bitmap.alphaInUse = anyTransparent;
  // The masks match the B G R A byte order of each 32-bit pixel read as a little-endian value.
  bitmap.alphaMask = 0xFF000000u;
  bitmap.redMask = 0x00FF0000u;
  bitmap.greenMask = 0x0000FF00u;
  bitmap.blueMask = 0x000000FFu;
  image.LoadFromBitmap(std::move(bitmap));
}

swf::TFlashImage& AddJpegImage(swf::TFlashMovie& movie, std::vector<uint8_t> bytes, uint16_t width, uint16_t height) {
  auto& image = movie.AddIdentified(std::make_unique<swf::TFlashImage>());
  image.LoadData(std::move(bytes), true, width, height);
  return image;
}

swf::TFlashImage& AddImage(swf::TFlashMovie& movie, const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  if (reader.format() == "jpeg") {
    // Kept in memory: the file is a temporary that the next picture of the slide overwrites.
    const QSize size = reader.size();
    // A JPEG needs a readable size, because its width and height go into the image definition with
    // the bytes. The 8192 limit also keeps the uint16_t casts below exact.
    if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
      throw swf::SwfError("the picture " + path + " cannot be read or is too large");
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) throw swf::SwfError("the picture " + path + " cannot be read");
    const QByteArray bytes = file.readAll();
    return AddJpegImage(movie, std::vector<uint8_t>(bytes.begin(), bytes.end()), uint16_t(size.width()),
                        uint16_t(size.height()));
  }
  // Every other format is decoded together with its alpha.
  auto& image = movie.AddIdentified(std::make_unique<swf::TFlashImage>());
  LoadPictureWithAlpha(image, path);
  return image;
}

swf::TFlashShape& AddImageShape(swf::TFlashMovie& movie, swf::TFlashImage& image, int width, int height) {
  // Zero or negative sizes become 1, so the rectangle is never empty.
  width = std::max(width, 1);
  height = std::max(height, 1);
  auto& shape = movie.AddIdentified(std::make_unique<swf::TFlashShape>());
  shape.SetBounds(0, 0, width, height);
  shape.SetImageFill(image, 1);
  shape.Edges().MakeRectangle(width, height);
  return shape;
}

} // namespace movelle::engine

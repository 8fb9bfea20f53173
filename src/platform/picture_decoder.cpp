/*
 * Decodes stored picture data into a QImage chosen by its stored type code. Each decoder checks
 * the picture's size against limits.maxPixels before allocating, and charges its pixels to the
 * optional reservePixels budget. JPEG goes through libjpeg directly, PNG through Qt with a repair
 * retry, bitmaps and GIFs through their own readers, and metafiles are played onto a white raster.
 * Every failure surfaces as PictureDecodeError.
 */
#include "platform/picture_decoder.h"

#include "platform/gif_frames.h"
#include "platform/png_repair.h"
#include "platform/raster_canvas.h"
#include "swf/media/bmp_reader.h"
#include "swf/media/jpeg_reader.h"
#include "swf/metafile/metafile_error.h"
#include "swf/metafile/metafile_player.h"
#include "swf/format/swf_error.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace movelle::platform {

namespace {

void reservePicturePixels(uint64_t pixels, const PictureLimits& limits) {
  // Without a callback there is no shared budget; a callback refuses by returning the message to
  // throw.
  if (!limits.reservePixels) return;
  if (const auto refused = limits.reservePixels(pixels)) throw PictureDecodeError(*refused);
}

void checkPixels(uint64_t width, uint64_t height, const PictureLimits& limits, const char* what) {
  if (width == 0 || height == 0) throw PictureDecodeError(std::string("the ") + what + " picture has no size");
  // Both sides are 64-bit, so a 10000 x 10000 picture counts 100000000 pixels against the cap
  // without overflow.
  if (width * height > limits.maxPixels)
    throw PictureDecodeError(std::string("the ") + what + " picture is too large (" + std::to_string(width) + " x " +
                             std::to_string(height) + ")");
  reservePicturePixels(width * height, limits);
}

// libjpeg reports errors through a callback that must not return: it jumps back to the decoder.
struct JpegErrorJump {
  // Must stay the first member: libjpeg holds a pointer to it, and jpegErrorExit casts that
  // pointer back to the whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  // Starts null through zero initialization, so the error path may free it whether or not the
  // buffer was allocated.
  JSAMPROW row; // freed after a jump too
};

void jpegErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegErrorJump*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->jump, 1);
}

// Discards libjpeg's warnings instead of printing them.
void jpegNoOutput(j_common_ptr) {}

// Kept free of objects with destructors between setjmp and longjmp: only plain locals and the
// image, whose buffer is allocated before decoding starts.
bool decodeJpegInto(std::span<const uint8_t> data, QImage& image, char* message, size_t messageSize) {
  jpeg_decompress_struct info{};
  JpegErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegErrorExit;
  error.manager.output_message = jpegNoOutput;
  // setjmp returns non-zero when jpegErrorExit jumps back; the decoder is then destroyed, the
  // message copied out and the row buffer freed.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    std::snprintf(message, messageSize, "%s", error.message);
    std::free(error.row);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&info, TRUE);
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // Adobe's encoders store CMYK inverted (0 = full ink); others store it plainly.
  const bool inverted = cmyk && info.saw_Adobe_marker;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  // libjpeg's frame must match the image allocated from the separately parsed header, or the rows
  // written below would not fit the image.
  if (int(info.output_width) != image.width() || int(info.output_height) != image.height() ||
      info.output_components != (cmyk ? 4 : 3)) {
    std::snprintf(message, messageSize, "the JPEG picture's frame does not match its header");
    jpeg_destroy_decompress(&info);
    return false;
  }
  // One decoded row: the width times 3 components for RGB or 4 for CMYK.
  error.row = static_cast<JSAMPROW>(std::malloc(size_t(info.output_width) * size_t(info.output_components)));
  JSAMPROW row = error.row;
  while (info.output_scanline < info.output_height) {
    const int y = int(info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      const uint8_t* p = row + size_t(x) * size_t(info.output_components);
      if (!cmyk) {
        line[x] = qRgb(p[0], p[1], p[2]);
      } else {
        // Each channel becomes an amount of light: in plain storage 0 means no ink, so the light
        // is 255 minus the byte, while inverted storage uses the byte as is.
        const int c = inverted ? p[0] : 255 - p[0], m = inverted ? p[1] : 255 - p[1];
        const int yy = inverted ? p[2] : 255 - p[2], k = inverted ? p[3] : 255 - p[3];
        // Light values multiply: with no ink every value is 255 and the pixel is white, while a
        // black light of 0 (full black ink) gives black whatever the other channels hold.
        line[x] = qRgb(c * k / 255, m * k / 255, yy * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::free(error.row);
  return true;
}

QImage decodeWithQt(std::span<const uint8_t> data, const char* format, const PictureLimits& limits) {
  // fromRawData does not copy, so the reader works on the caller's span, which outlives it.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // The caller's format is enforced rather than guessed from the bytes.
  reader.setDecideFormatFromContent(false);
  // Only the header is read here, so the size check and reservation come before any pixel memory
  // is allocated.
  const QSize size = reader.size();
  if (!size.isValid()) throw PictureDecodeError(std::string("the ") + format + " picture's header cannot be read");
  checkPixels(uint64_t(size.width()), uint64_t(size.height()), limits, format);
  // The limit is in MiB at eight bytes a pixel: 100000000 pixels give 800000000 / 1048576 = 762,
  // plus 1 makes 763; the result is capped at 1 << 20 so it fits an int.
  reader.setAllocationLimit(int(std::min<uint64_t>(limits.maxPixels * 8 / (1024 * 1024) + 1, 1 << 20)));
  QImage image = reader.read();
  if (image.isNull())
    throw PictureDecodeError(std::string("the ") + format + " picture cannot be decoded: " +
                             reader.errorString().toStdString());
  return image;
}

// A PNG whose image data is whole but whose checks are wrong (Adler-32, CRCs) still shows: Qt
// refuses it, so it is rebuilt with fresh checks and read again.
QImage decodePng(std::span<const uint8_t> data, const PictureLimits& limits) {
  try {
    return decodeWithQt(data, "png", limits);
  } catch (const PictureDecodeError&) {
    // Eight bytes a pixel at most (16-bit RGBA), and a filter byte a row.
    const auto repaired = RepairPng(data, limits.maxPixels * 9);
    // When the data cannot be repaired, the first decoding error is rethrown.
    if (!repaired) throw;
    return decodeWithQt(*repaired, "png", limits);
  }
}

QImage decodeBitmap(std::span<const uint8_t> data, const PictureLimits& limits) {
  swf::BmpImage bmp;
  try {
    // The per-picture cap goes to the bitmap reader, and its errors are rethrown with the bitmap
    // named.
    bmp = swf::readBmp(data, swf::BmpLimits{limits.maxPixels});
  } catch (const swf::SwfError& error) {
    throw PictureDecodeError(std::string("the bitmap cannot be decoded: ") + error.what());
  }
  // The bitmap reader keeps to the per-picture cap; what is kept from it counts against the budget.
  reservePicturePixels(uint64_t(bmp.width) * bmp.height, limits);
  QImage image(int(bmp.width), int(bmp.height), QImage::Format_ARGB32);
  if (image.isNull()) throw PictureDecodeError("not enough memory for the bitmap");
  for (uint32_t y = 0; y < bmp.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
    for (uint32_t x = 0; x < bmp.width; ++x) {
      const swf::BmpColor c = bmp.pixelAt(x, y);
      // Alpha is kept only when the bitmap uses it; otherwise each pixel is opaque.
      line[x] = qRgba(c.red, c.green, c.blue, bmp.alphaInUse ? c.alpha : 255);
    }
  }
  return image;
}

QImage decodeGif(std::span<const uint8_t> data, const PictureLimits& limits) {
  try {
    GifLimits gifLimits;
    gifLimits.maxPixels = limits.maxPixels;
    GifAnimation animation = readGifFrames(data, gifLimits, limits.reservePixels);
    // The first frame as shown: drawn on the empty screen.
    animation.frames.resize(1);
    return composeGifFrames(animation, gifLimits).front();
  } catch (const GifError& error) {
    throw PictureDecodeError(error.what());
  }
}

QImage playMetafilePicture(std::span<const uint8_t> data, const PictureLimits& limits) {
  try {
    const swf::MetafileInfo info = swf::readMetafileInfo(data.data(), data.size());
    // The natural size at 96 pixels per inch; a larger picture is drawn smaller, keeping its
    // proportions, to fit the side and pixel limits (it is vector drawing).
    const auto pixels = [](double mm) {
      const double px = mm * 96 / 25.4;
      // Non-finite or sub-pixel sizes become one pixel: 254 mm gives 960 px, and a zero size gives
      // 1.
      return std::isfinite(px) && px > 1 ? px : 1.0;
    };
    const double naturalWidth = pixels(info.widthMm), naturalHeight = pixels(info.heightMm);
    // The smallest factor wins: for a natural 4000 x 2000, a side cap of 2000 and a pixel cap of
    // 1000000, the square-root factor 0.354 gives 1414 x 707.
    const double scale = std::min({1.0, limits.maxMetafileSide / naturalWidth, limits.maxMetafileSide / naturalHeight,
                                   std::sqrt(double(limits.maxPixels) / (naturalWidth * naturalHeight))});
    const int width = int(std::max(1.0, std::floor(naturalWidth * scale)));
    const int height = int(std::max(1.0, std::floor(naturalHeight * scale)));
    reservePicturePixels(uint64_t(width) * uint64_t(height), limits);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw PictureDecodeError("not enough memory for the metafile picture");
    image.fill(Qt::white);
    {
      // The canvas lives only in this block, so it is gone before the image is returned.
      RasterCanvas canvas(image);
      swf::playMetafile(data.data(), data.size(), canvas, {0, 0, double(width), double(height)});
    }
    return image;
  } catch (const swf::MetafileError& error) {
    throw PictureDecodeError(std::string("the metafile cannot be played: ") + error.what());
  }
}

} // namespace

QImage decodeJpeg(std::span<const uint8_t> data, const PictureLimits& limits) {
  swf::JpegInfo header;
  try {
    // The header is parsed on its own so the size can be checked and reserved before libjpeg
    // allocates anything.
    header = swf::readJpegInfo(data);
  } catch (const swf::SwfError& error) {
    throw PictureDecodeError(std::string("the JPEG picture cannot be read: ") + error.what());
  }
  checkPixels(header.width, header.height, limits, "JPEG");
  QImage image(header.width, header.height, QImage::Format_RGB32);
  if (image.isNull()) throw PictureDecodeError("not enough memory for the JPEG picture");
  // Room for libjpeg's longest message and for the frame-mismatch text; zeroed so it stays
  // terminated if nothing is written.
  char message[JMSG_LENGTH_MAX + 64] = {};
  if (!decodeJpegInto(data, image, message, sizeof message))
    throw PictureDecodeError(std::string("the JPEG picture cannot be decoded: ") + message);
  return image;
}

QImage decodePicture(uint16_t pictureType, const std::u16string& extension, std::span<const uint8_t> data,
                     const PictureLimits& limits) {
  if (data.empty()) throw PictureDecodeError("the picture has no data");
  // Type codes outside the enumerators fall through to the error that names the extension.
  switch (static_cast<StoredPictureType>(pictureType)) {
  case StoredPictureType::Jpeg: return decodeJpeg(data, limits);
  case StoredPictureType::Png: return decodePng(data, limits);
  case StoredPictureType::Bitmap: return decodeBitmap(data, limits);
  case StoredPictureType::Gif: return decodeGif(data, limits);
  case StoredPictureType::Emf:
  case StoredPictureType::Wmf: return playMetafilePicture(data, limits);
  default: break;
  }
  std::string ext;
  // The extension is used only in the message, with code units outside ASCII replaced by '?'.
  for (char16_t c : extension) ext.push_back(c < 0x80 ? char(c) : '?');
  throw PictureDecodeError("Unknown picture file extension (." + ext + ")");
}

} // namespace movelle::platform

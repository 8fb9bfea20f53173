// Decodes a stored picture (the bytes of a file of its format, as the presentation reader gives
// them) into an image: JPEG through libjpeg (CMYK and Adobe's inverted CMYK included), PNG
// through Qt (rebuilt when only its checks are wrong, see png_repair.h), BMP/DIB through the BMP
// reader, GIF as its first frame, EMF and WMF played by the metafile player at their natural size.
// The size is checked before pixels are allocated.
#pragma once

#include "platform/pixel_reservation.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace movelle::platform {

struct PictureDecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct PictureLimits {
  uint64_t maxPixels = uint64_t{1} << 25;
  int maxMetafileSide = 8192; // pixels per side of a played metafile
  PixelReservation reservePixels; // asked before pixels are allocated, when set
};

// Picture types as the presentation reader numbers them.
enum class StoredPictureType : uint16_t { Emf = 2, Wmf = 3, Pict = 4, Jpeg = 5, Png = 6, Bitmap = 7, Gif = 8 };

// The decoded picture (ARGB32 or RGB32). Throws PictureDecodeError naming the reason; a type with
// no decoder (PICT, unknown) fails with "Unknown picture file extension (.EXT)".
QImage decodePicture(uint16_t pictureType, const std::u16string& extension, std::span<const uint8_t> data,
                     const PictureLimits& limits = {});

// The JPEG decoder alone (exposed for the CMYK cases).
QImage decodeJpeg(std::span<const uint8_t> data, const PictureLimits& limits = {});

} // namespace movelle::platform

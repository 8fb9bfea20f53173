// Decodes arbitrary bytes as each bitmap picture format (JPEG, PNG, BMP, GIF with its composed
// frames). Any outcome but an image or a PictureDecodeError/GifError is a finding.
#include "platform/gif_frames.h"
#include "platform/picture_decoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::platform;
  const std::span<const uint8_t> bytes(data, size);
  PictureLimits limits;
  limits.maxPixels = 1 << 20;
  for (auto type : {StoredPictureType::Jpeg, StoredPictureType::Png, StoredPictureType::Bitmap, StoredPictureType::Gif}) {
    try {
      decodePicture(static_cast<uint16_t>(type), u"", bytes, limits);
    } catch (const PictureDecodeError&) {
    }
  }
  try {
    GifLimits gifLimits;
    gifLimits.maxPixels = 1 << 20;
    gifLimits.maxTotalPixels = 1 << 22;
    composeGifFrames(readGifFrames(bytes, gifLimits), gifLimits);
  } catch (const GifError&) {
  }
  return 0;
}

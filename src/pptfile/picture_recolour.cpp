/*
 * Applies a picture shape's pixel adjustments to a copy of a decoded image. The transparent colour
 * is cleared, brightness and contrast move each channel, and greyscale or black and white replace
 * the channels with a weighted grey. NeedsRecolour tells whether RecolouredPicture has anything to
 * change. PictureMask keeps only where the picture covers, for drawing it as white.
 */
#include "pptfile/picture_recolour.h"

#include "pptfile/picture_format.h"

#include <algorithm>
#include <cmath>

namespace movelle::pptfile {

namespace {

// Levels count as changed only when brightness or contrast differs from 0.5 by more than 1e-4.
bool adjustsLevels(const TPictureFormat& f) {
  return std::fabs(f.Brightness - 0.5f) > 1e-4f || std::fabs(f.Contrast - 0.5f) > 1e-4f;
}

// Only the low three bytes are compared, so the pixel's alpha and the stored colour's top byte
// play no part.
bool isTransparentColour(const TPictureFormat& f, swf::Rgba pixel) {
  return f.HasTransparentColor && (pixel & 0xFFFFFFu) == (f.TransparentColor & 0xFFFFFFu);
}

// Contrast stored as value / 131072 with 0.5 for no change: below it the colours move towards
// mid-grey in proportion, above it away from it. Brightness shifts every channel by up to the
// full range either way.
double contrastFactor(float contrast) {
  const double value = contrast * 2.0; // 1.0 means no change
  // Contrast 0.25 gives value 0.5 and factor 0.5. Contrast 0.75 gives value 1.5 and factor 1 / 0.5
  // = 2. The 1e-3 floor caps the factor at 1000 once value reaches 2.
  if (value <= 1.0) return std::max(0.0, value);
  return 1.0 / std::max(1e-3, 2.0 - value);
}

// Rounds under the current rounding mode, then clamps, so 272.0 becomes 255 and -3.4 becomes 0.
std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0)); }

} // namespace

bool NeedsRecolour(const TPictureFormat& f) {
  // Washout needs no step of its own below: it is only detected from levels of 0.85 and 0.15,
  // which adjustsLevels already applies.
  return f.HasTransparentColor || f.ColorMode != TPictureFormat::Automatic || adjustsLevels(f);
}

swf::Image RecolouredPicture(const swf::Image& image, const TPictureFormat& f) {
  swf::Image out = image;
  const bool levels = adjustsLevels(f);
  const double contrast = contrastFactor(f.Contrast);
  // For example, brightness 0.85 adds (0.85 - 0.5) * 255 = 89.25 to every channel.
  const double brightness = (f.Brightness - 0.5) * 255.0;
  for (swf::Rgba& pixel : out.pixels) {
    if (isTransparentColour(f, pixel)) {
      // A colour-key pixel becomes fully clear, alpha included, and skips every other adjustment.
      pixel = 0;
      continue;
    }
    double r = swf::redOf(pixel), g = swf::greenOf(pixel), b = swf::blueOf(pixel);
    if (levels) {
      // For example, r = 200 with factor 2 and no brightness gives (200 - 128) * 2 + 128 = 272,
      // which toByte clamps to 255.
      r = (r - 128) * contrast + 128 + brightness;
      g = (g - 128) * contrast + 128 + brightness;
      b = (b - 128) * contrast + 128 + brightness;
    }
    if (f.ColorMode == TPictureFormat::Greyscale || f.ColorMode == TPictureFormat::BlackAndWhite) {
      double grey = 0.299 * r + 0.587 * g + 0.114 * b;
      // The threshold is applied after the levels, so brightness and contrast shift which pixels
      // turn black.
      if (f.ColorMode == TPictureFormat::BlackAndWhite) grey = grey < 128 ? 0 : 255;
      r = g = b = grey;
    }
    pixel = swf::makeRgba(toByte(r), toByte(g), toByte(b), swf::alphaOf(pixel));
  }
  return out;
}

swf::Image PictureMask(const swf::Image& image, const TPictureFormat& f) {
  swf::Image out = image;
  for (swf::Rgba& pixel : out.pixels)
    pixel = isTransparentColour(f, pixel) ? 0 : swf::makeRgba(255, 255, 255, swf::alphaOf(pixel));
  return out;
}

} // namespace movelle::pptfile

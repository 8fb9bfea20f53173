/*
 * Reads a picture shape's picture settings from its property set into a TPictureFormat: which
 * stored picture it shows, its name, flags, transparent colour, crops, levels and colour mode.
 * Describes only tests whether a picture property is present. Read takes each field from its
 * property and keeps a default where the property is absent. It needs the stream only for the two
 * names.
 */
#include "pptfile/picture_format.h"

#include "pptfile/blip_reference.h"
#include "pptfile/shape_properties.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/units.h"

#include <cmath>

namespace movelle::pptfile {

bool TPictureFormat::Describes(const TDffPropSet& p) {
  return p.IsPresent(prop::kPib) || p.IsPresent(prop::kPictureId) || p.IsPresent(prop::kPibPrint);
}

TPictureFormat TPictureFormat::Read(const TDffPropSet& p, const TColorLookup& colors, TSvStream* stream) {
  TPictureFormat picture;
  // The print picture is used only when the screen one is absent, and pictureId comes last. So
  // ById holds only when neither pib property is present and pictureId is.
  const uint32_t source = p.IsPresent(prop::kPib)        ? prop::kPib
                          : p.IsPresent(prop::kPibPrint) ? prop::kPibPrint
                                                         : prop::kPictureId;
  picture.ById = source == prop::kPictureId && p.IsPresent(prop::kPictureId);
  picture.PictureIndex = PictureIndexOf(p, source);
  if (stream) {
    picture.PictureName = p.ComplexString(prop::kPibName, *stream);
    // An empty screen picture name falls back to the print picture's name.
    if (picture.PictureName.empty()) picture.PictureName = p.ComplexString(prop::kPibPrintName, *stream);
  }
  // The screen flags win when present; otherwise the print flags are used, or 0 when both are
  // absent.
  picture.PictureFlags =
      p.IsPresent(prop::kPibFlags) ? p.GetUnsigned(prop::kPibFlags) : p.GetUnsigned(prop::kPibPrintFlags, 0);
  picture.HasTransparentColor = p.IsPresent(prop::kPictureTransparent);
  if (picture.HasTransparentColor) picture.TransparentColor = colors(prop::kPictureTransparent, 0);
  // Crops are signed 16.16 fractions.
  picture.CropTop = FixedToFloat(p.GetValue(prop::kCropFromTop, 0));
  picture.CropRight = FixedToFloat(p.GetValue(prop::kCropFromRight, 0));
  picture.CropBottom = FixedToFloat(p.GetValue(prop::kCropFromBottom, 0));
  picture.CropLeft = FixedToFloat(p.GetValue(prop::kCropFromLeft, 0));
  // A stored 0 gives (0 + 0x8000) / 65536 = 0.5, the value that RecolouredPicture treats as no
  // change.
  picture.Brightness = static_cast<float>((static_cast<double>(p.GetValue(prop::kPictureBrightness, 0)) + 0x8000) / 65536.0);
  // The default 0x10000 gives 65536 / 131072 = 0.5, the neutral contrast.
  picture.Contrast = static_cast<float>(static_cast<double>(p.GetValue(prop::kPictureContrast, 0x10000)) / 131072.0);
  // The default 0x10000 read as a 16.16 fraction gives 1.0, matching the struct's default.
  picture.Gamma = FixedToFloat(p.GetValue(prop::kPictureGamma, 0x10000));

  // Only the two bits of mask 0x6 are looked at, and 0x2 alone leaves the mode Automatic.
  const uint32_t modeBits = p.GetUnsigned(prop::kPictureBooleans, 0) & 0x6;
  // Washout is recognised only when neither bit is set and the levels round to 0.85 and 0.15. For
  // example, brightness 0.8501 gives lround(85.01) = 85.
  if (modeBits == 0x4)
    picture.ColorMode = Greyscale;
  else if (modeBits == 0x6)
    picture.ColorMode = BlackAndWhite;
  else if (modeBits == 0 && std::lround(picture.Brightness * 100) == 85 && std::lround(picture.Contrast * 100) == 15)
    picture.ColorMode = Washout;
  return picture;
}

} // namespace movelle::pptfile

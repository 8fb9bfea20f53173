// A picture shape's own picture settings, read from its properties: which picture of the
// picture store it shows, its crops, colour mode and adjustments. Crops are signed fractions of
// the picture: a negative crop extends the picture with empty space on that side.
#pragma once

#include "pptfile/office_color.h"

#include <cstdint>
#include <string>

namespace movelle::pptfile {

class TDffPropSet;
class TSvStream;

struct TPictureFormat {
  enum ColorModeKind : uint8_t { Automatic = 1, Greyscale = 2, BlackAndWhite = 3, Washout = 4 };

  bool ById = false; // given by picture id rather than by picture store position
  std::u16string PictureName;
  int32_t PictureIndex = -1; // 0-based picture store index; -1 none
  uint32_t PictureFlags = 0;
  uint32_t TransparentColor = 0;
  bool HasTransparentColor = false;
  float CropTop = 0, CropRight = 0, CropBottom = 0, CropLeft = 0;
  uint8_t ColorMode = Automatic;
  float Brightness = 0.5f;
  float Contrast = 0.5f;
  float Gamma = 1.0f;

  // Whether a property set describes a picture (pib, pictureId or pibPrint present).
  static bool Describes(const TDffPropSet& properties);
  // Stream may be null when complex data can no longer be read.
  static TPictureFormat Read(const TDffPropSet& properties, const TColorLookup& colors, TSvStream* stream);
};

} // namespace movelle::pptfile

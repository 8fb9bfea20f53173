// A shape's fill, read from its properties: the kind of fill, its colours and transparency,
// the gradient kind and the picture of a picture or texture fill.
#pragma once

#include "pptfile/office_color.h"

#include <cstdint>
#include <string>

namespace movelle::pptfile {

class TDffPropSet;
class TSvStream;

struct TFillFormat {
  enum Kind : uint8_t { None = 0, Solid = 1, Pattern = 2, Gradient = 3, TiledPicture = 4, Background = 5, StretchedPicture = 6 };

  int32_t PictureIndex = -1; // 0-based picture store index of a pattern, texture or picture fill; -1 none
  uint32_t BlipFlags = 0;
  float Angle = 0;           // counter-clockwise degrees
  int32_t Focus = 0;
  uint32_t FillType = 0;     // as stored (fillType), 9 when not filled
  uint8_t Type = None;
  uint8_t GradientKind = 0;
  int32_t ShadePreset = 0;
  float Transparency = 0;
  uint8_t GradientCorner = 0; // 0 top left, 1 top right, 2 bottom right, 3 bottom left
  uint32_t BackColor = 0xFFFFFF;
  uint32_t ForeColor = 0xFFFFFF;
  std::u16string BlipName;
  int32_t ShadeType = 0;
  float BackTransparency = 0;
  bool UseShapeAnchor = false;

  // Stream may be null when complex data can no longer be read.
  static TFillFormat Read(const TDffPropSet& properties, const TColorLookup& colors, TSvStream* stream,
                          bool filled, bool useShapeAnchor);
};

// The gradient kind of a shade-scale fill at that angle: along one of the four directions, or 0.
uint8_t ShadeScaleGradientKind(float angle);

} // namespace movelle::pptfile

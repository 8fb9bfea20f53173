// A shape's shadow, read from its properties.
#pragma once

#include "pptfile/office_color.h"

#include <cstdint>

namespace movelle::pptfile {

class TDffPropSet;

struct TShadowFormat {
  enum Kind : uint32_t { Offset = 0, Double = 1, Rich = 2, Shape = 3, Drawing = 4, EmbossOrEngrave = 5 };

  bool Obscured = false;
  uint32_t Type = Offset;
  uint32_t Color = 0x808080;
  uint32_t HighlightColor = 0x808080;
  float Transparency = 0;
  float OffsetY = 1.5f, OffsetX = 1.5f; // points
  int32_t Weight = 0;
  float OriginY = 0, OriginX = 0;
  float SecondOffsetX = 0, SecondOffsetY = 0; // points
  float PerspectiveX = 0;
  int32_t PerspectiveY = 0;
  float ScaleXToX = 1, ScaleXToY = 0, ScaleYToX = 0, ScaleYToY = 1;
  float BlurX = 2, BlurY = 2;

  static TShadowFormat Read(const TDffPropSet& properties, const TColorLookup& colors);
  // Types 3 and 4 cast no shadow of their own.
  bool DrawsShadow() const { return Type != Shape && Type != Drawing; }
};

} // namespace movelle::pptfile

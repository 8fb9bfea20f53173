// A callout shape's settings, read from its properties.
#pragma once

#include <cstdint>

namespace movelle::pptfile {

class TDffPropSet;

struct TCalloutFormat {
  bool AccentBar = false, LengthSpecified = false, TextBorder = false, DropAuto = false;
  int32_t Angle = 0;       // spcoa
  int32_t DropType = 0;    // spcod
  int32_t CalloutType = 0; // spcot
  float Length = 0, Drop = 0; // points
  float Gap = 0;              // points

  static TCalloutFormat Read(const TDffPropSet& properties);
};

} // namespace movelle::pptfile

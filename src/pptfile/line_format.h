// A shape's outline, read from its properties: colour, width, dashes, arrow heads, joins and
// caps, and the picture of a pattern or picture line.
#pragma once

#include "pptfile/office_color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TDffPropSet;
class TSvStream;

struct TLineFormat {
  int32_t PictureIndex = -1; // 0-based picture store index; -1 none
  uint32_t BlipFlags = 0;
  std::u16string BlipName;
  uint32_t FillType = 0; // lineType: 0 solid, 1 pattern, 2 texture, 3 picture
  uint32_t Color = 0x000000;
  uint32_t BackColor = 0xFFFFFF;
  float Transparency = 0;
  uint32_t DashStyle = 0;
  uint32_t StartArrow = 0, EndArrow = 0;
  uint32_t StartArrowLength = 1, EndArrowLength = 1; // 0 short, 1 medium, 2 long
  uint32_t EndArrowWidth = 1, StartArrowWidth = 1;   // 0 narrow, 1 medium, 2 wide
  uint32_t JoinStyle = 1; // 0 bevel, 1 miter, else round
  uint32_t LineStyle = 0;
  float Width = 0.75f;    // points
  float MiterLimit = 10;
  uint32_t EndCap = 2;    // 1 square, 2 flat, else round
  float FillWidth = 1, FillHeight = 1; // points

  static TLineFormat Read(const TDffPropSet& properties, const TColorLookup& colors, TSvStream* stream);
};

// The user dash pattern of dash styles 5 to 10 in multiples of the line width, each rounded;
// empty for the system styles 1 to 4 and for solid lines.
std::vector<int> UserDashPattern(uint32_t dashStyle, float width);

} // namespace movelle::pptfile

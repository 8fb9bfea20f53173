/*
 * Builds a TLineFormat from a shape's property set, taking each field's stored value or its
 * default when the property is absent, and maps the user dash styles to lengths. Colours go
 * through the given lookup. Widths stored in EMU become points, and 16.16 fixed values become
 * floats.
 */
#include "pptfile/line_format.h"

#include "pptfile/blip_reference.h"
#include "pptfile/shape_properties.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/units.h"

#include <cmath>

namespace movelle::pptfile {

TLineFormat TLineFormat::Read(const TDffPropSet& p, const TColorLookup& colors, TSvStream* stream) {
  TLineFormat line;
  line.PictureIndex = PictureIndexOf(p, prop::kLineFillBlip);
  line.BlipFlags = p.GetUnsigned(prop::kLineFillBlipFlags, 0);
  // The name lives in the property's complex data, which needs the stream; without one it stays
  // empty.
  if (stream) line.BlipName = p.ComplexString(prop::kLineFillBlipName, *stream);
  line.FillType = p.GetUnsigned(prop::kLineType, 0);
  line.Color = colors(prop::kLineColor, 0x000000);
  line.BackColor = colors(prop::kLineBackColor, 0xFFFFFF);
  // Opacity is 16.16 fixed point with a default of 0x10000 (1.0, so transparency 0). For example,
  // 0x8000 gives transparency 0.5.
  line.Transparency = 1.0f - FixedToFloat(p.GetValue(prop::kLineOpacity, 0x10000));
  line.DashStyle = p.GetUnsigned(prop::kLineDashing, 0);
  // Without a stored size an arrow head is of medium width and length.
  constexpr uint32_t kMediumArrow = 1;
  line.StartArrow = p.GetUnsigned(prop::kLineStartArrowhead, 0);
  line.EndArrow = p.GetUnsigned(prop::kLineEndArrowhead, 0);
  line.StartArrowLength = p.GetUnsigned(prop::kLineStartArrowLength, kMediumArrow);
  line.EndArrowLength = p.GetUnsigned(prop::kLineEndArrowLength, kMediumArrow);
  line.EndArrowWidth = p.GetUnsigned(prop::kLineEndArrowWidth, kMediumArrow);
  line.StartArrowWidth = p.GetUnsigned(prop::kLineStartArrowWidth, kMediumArrow);
  line.JoinStyle = p.GetUnsigned(prop::kLineJoinStyle, 1);
  line.LineStyle = p.GetUnsigned(prop::kLineStyle, 0);
  // The default of 9525 EMU is 0.75 point, at 12700 EMU per point.
  line.Width = EmuToPoints(p.GetValue(prop::kLineWidth, 9525));
  // The default of 0xA0000 is 10.0 in 16.16 fixed point.
  line.MiterLimit = FixedToFloat(p.GetValue(prop::kLineMiterLimit, 0xA0000));
  line.EndCap = p.GetUnsigned(prop::kLineEndCapStyle, 2);
  line.FillWidth = EmuToPoints(p.GetValue(prop::kLineFillWidth, 12700));
  line.FillHeight = EmuToPoints(p.GetValue(prop::kLineFillHeight, 12700));
  return line;
}

std::vector<int> UserDashPattern(uint32_t dashStyle, float width) {
  std::vector<double> multiples;
  switch (dashStyle) {
  case 5: multiples = {1, 1}; break;
  case 6: multiples = {5.2, 4}; break;
  case 7: multiples = {6.6, 2.2}; break;
  case 8: multiples = {4, 2.2, 1, 2.2}; break;
  case 9: multiples = {6.6, 2.2, 0.8, 2.2}; break;
  case 10: multiples = {6.6, 2.2, 0.8, 2.2, 0.8, 2.2}; break;
  default: return {};
  }
  std::vector<int> pattern;
  // Each multiple is scaled by the width and rounded to the nearest integer. For example, style 6
  // at width 0.75 gives 3.9 → 4 and 3.0 → 3, so {4, 3}.
  for (double m : multiples) pattern.push_back(static_cast<int>(std::nearbyint(m * width)));
  return pattern;
}

} // namespace movelle::pptfile

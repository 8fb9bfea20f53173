/*
 * Reads a shape's shadow from its property set, taking each property's default when it is absent.
 * Offsets are converted from EMU to points and 16.16 fixed values to floats.
 */
#include "pptfile/shadow_format.h"

#include "pptfile/shape_properties.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/units.h"

namespace movelle::pptfile {

TShadowFormat TShadowFormat::Read(const TDffPropSet& p, const TColorLookup& colors) {
  TShadowFormat shadow;
  shadow.Obscured = p.GetBool(prop::kBitShadowObscured, false);
  shadow.Type = p.GetUnsigned(prop::kShadowType, Offset);
  shadow.Color = colors(prop::kShadowColor, 0x808080);
  shadow.HighlightColor = colors(prop::kShadowHighlight, 0x808080);
  // Opacity is 16.16 fixed; the default 0x10000 (1.0) gives a transparency of 0.
  shadow.Transparency = 1.0f - FixedToFloat(p.GetValue(prop::kShadowOpacity, 0x10000));
  // 19050 EMU at 12700 EMU per point is 1.5 points, the same as the struct's default.
  shadow.OffsetY = EmuToPoints(p.GetValue(prop::kShadowOffsetY, 19050));
  shadow.OffsetX = EmuToPoints(p.GetValue(prop::kShadowOffsetX, 19050));
  shadow.Weight = p.GetValue(prop::kShadowWeight, 0);
  shadow.OriginY = FixedToFloat(p.GetValue(prop::kShadowOriginY, 0));
  shadow.OriginX = FixedToFloat(p.GetValue(prop::kShadowOriginX, 0));
  shadow.SecondOffsetX = EmuToPoints(p.GetValue(prop::kShadowSecondOffsetX, 0));
  shadow.SecondOffsetY = EmuToPoints(p.GetValue(prop::kShadowSecondOffsetY, 0));
  shadow.PerspectiveX = FixedToFloat(p.GetValue(prop::kShadowPerspectiveX, 0));
  shadow.PerspectiveY = p.GetValue(prop::kShadowPerspectiveY, 0);
  shadow.ScaleXToX = FixedToFloat(p.GetValue(prop::kShadowScaleXToX, 0x10000));
  shadow.ScaleXToY = FixedToFloat(p.GetValue(prop::kShadowScaleXToY, 0));
  shadow.ScaleYToX = FixedToFloat(p.GetValue(prop::kShadowScaleYToX, 0));
  shadow.ScaleYToY = FixedToFloat(p.GetValue(prop::kShadowScaleYToY, 0x10000));
  // Blur is derived from the offset, not read: a 1.5-point offset gives a blur of 2 points.
  shadow.BlurX = shadow.OffsetX * 4 / 3;
  shadow.BlurY = shadow.OffsetY * 4 / 3;
  return shadow;
}

} // namespace movelle::pptfile

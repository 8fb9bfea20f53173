/*
 * Turns a shape's fill properties into a TFillFormat. Read takes each value with a default, turns
 * opacities into transparencies, then maps the stored fill type to a Kind and, for gradients, a
 * GradientKind and corner. ShadeScaleGradientKind chooses the direction of a shade-scale fill from
 * its angle. A shape that is not filled gets fill type 9 and so the Background kind.
 */
#include "pptfile/fill_format.h"

#include "pptfile/blip_reference.h"
#include "pptfile/shape_properties.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/units.h"

#include <cmath>

namespace movelle::pptfile {

namespace {

constexpr int32_t kOne = 0x10000;
constexpr int32_t kHalf = 0x8000;

// A missing opacity property defaults to kOne, the full-opacity value.
float opacityToTransparency(int32_t opacity) { return 1.0f - FixedToFloat(opacity); }

} // namespace

uint8_t ShadeScaleGradientKind(float angle) {
  // The angle is rounded, shifted by 90 and folded into 0..179; the second modulo keeps negative
  // angles non-negative. Angle 0 gives 90 (kind 1), 90 gives 0 (kind 2), -45 gives 45 (kind 3),
  // and -100 gives 170 (kind 0).
  const long degrees = ((std::lround(std::nearbyint(angle)) + 90) % 180 + 180) % 180;
  switch (degrees) {
  case 0: return 2;
  case 45: return 3;
  case 90: return 1;
  case 135: return 4;
  default: return 0;
  }
}

TFillFormat TFillFormat::Read(const TDffPropSet& p, const TColorLookup& colors, TSvStream* stream, bool filled,
                              bool useShapeAnchor) {
  TFillFormat fill;
  // An unfilled shape gets type 9 whatever its property says, so the switch below makes it
  // Background.
  fill.FillType = filled ? p.GetUnsigned(prop::kFillType, 0) : 9;
  // Only the pattern, tiled and stretched fill types (1 to 3) look up a picture; every other type
  // keeps PictureIndex at -1.
  if (fill.FillType >= 1 && fill.FillType <= 3) fill.PictureIndex = PictureIndexOf(p, prop::kFillBlip);
  fill.BlipFlags = p.GetUnsigned(prop::kFillBlipFlags, 0);
  fill.Angle = FixedAngle(p.GetValue(prop::kFillAngle, 0));
  fill.Focus = p.GetValue(prop::kFillFocus, 0);
  fill.ShadePreset = p.GetValue(prop::kFillShadePreset, 0);
  fill.Transparency = opacityToTransparency(p.GetValue(prop::kFillOpacity, kOne));
  fill.BackColor = colors(prop::kFillBackColor, 0xFFFFFF);
  fill.ForeColor = p.IsPresent(prop::kFillColor) ? colors(prop::kFillColor, 0xFFFFFF) : 0xFFFFFF;
  // With a null stream, BlipName stays empty.
  if (stream) fill.BlipName = p.ComplexString(prop::kFillBlipName, *stream);
  fill.ShadeType = p.GetValue(prop::kFillShadeType, 0);
  fill.BackTransparency = opacityToTransparency(p.GetValue(prop::kFillBackOpacity, kOne));
  fill.UseShapeAnchor = useShapeAnchor;

  switch (fill.FillType) {
  case 0: fill.Type = Solid; break;
  case 1: fill.Type = Pattern; break;
  case 2: fill.Type = TiledPicture; break;
  case 3: fill.Type = StretchedPicture; break;
  case 4: fill.Type = Gradient; fill.GradientKind = 0; break;
  case 5: {
    fill.Type = Gradient;
    const int32_t left = p.GetValue(prop::kFillToLeft, 0), top = p.GetValue(prop::kFillToTop, 0);
    const int32_t right = p.GetValue(prop::kFillToRight, 0), bottom = p.GetValue(prop::kFillToBottom, 0);
    // A focus rectangle with every edge at one half is a centre-out gradient, the same kind 7 as
    // fill type 6.
    if (left == kHalf && top == kHalf && right == kHalf && bottom == kHalf) {
      fill.GradientKind = 7;
      break;
    }
    fill.GradientKind = 5;
    // Corner choice: left and right at one give 1 (top right), top and bottom at one give 3
    // (bottom left), all four at one give 2 (bottom right), anything else leaves 0 (top left).
    if (left == kOne && right == kOne && top != kOne && bottom != kOne)
      fill.GradientCorner = 1;
    else if (top == kOne && bottom == kOne && left != kOne && right != kOne)
      fill.GradientCorner = 3;
    else if (left == kOne && top == kOne && right == kOne && bottom == kOne)
      fill.GradientCorner = 2;
    break;
  }
  case 6: fill.Type = Gradient; fill.GradientKind = 7; break;
  case 7: fill.Type = Gradient; fill.GradientKind = ShadeScaleGradientKind(fill.Angle); break;
  case 8: fill.Type = Gradient; fill.GradientKind = 6; break;
  case 9: fill.Type = Background; break;
  // Any stored type above 9 is read as no fill.
  default: fill.Type = None; break;
  }
  return fill;
}

} // namespace movelle::pptfile

/*
 * Reads a shape's 3-D settings from its drawing property set. Lengths are converted to points and
 * 16.16 values to floats. Most fields take the property's value when it is present and a fixed
 * default otherwise. The light positions stay empty when absent. The extrusion colour falls back
 * to the shape's fill colour.
 */
#include "pptfile/three_d_format.h"

#include "pptfile/shape_properties.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/units.h"

namespace movelle::pptfile {

namespace {

// An absent property gives no value rather than the converted default, so an unset light position
// can be told apart from a set one.
std::optional<float> masterPointsIfPresent(const TDffPropSet& p, uint32_t id, int32_t defaultValue) {
  if (!p.IsPresent(id)) return std::nullopt;
  return MasterToPoints(p.GetValue(id, defaultValue));
}

} // namespace

TThreeDFormat TThreeDFormat::Read(const TDffPropSet& p, const TColorLookup& colors, uint32_t fillColor) {
  TThreeDFormat d;
  d.ExtrusionColor = colors(647, fillColor);
  // Depth changes only when either part is present; otherwise the 36-point default stays. Example:
  // 644 = 127000 alone gives 10 + 36 = 46 points and a forward fraction of 10/46.
  if (p.IsPresent(644) || p.IsPresent(645)) {
    const float forward = EmuToPoints(p.GetValue(644, 0));
    d.Depth = forward + EmuToPoints(p.GetValue(645, 457200));
    // A zero total depth gives a fraction of 0 instead of dividing by zero.
    d.ForwardFraction = d.Depth != 0 ? forward / d.Depth : 0;
  }
  // The metallic flag wins over property 713. There, 0 maps to Plastic, 1 to Wireframe and any
  // other value to Matte; with neither present, Mode stays Matte.
  if (p.GetBool(prop::kBitThreeDMetallic, false))
    d.Mode = Metal;
  else if (p.IsPresent(713))
    d.Mode = p.GetValue(713) == 0 ? Plastic : p.GetValue(713) == 1 ? Wireframe : Matte;
  d.Shininess = p.GetValue(641, 0);
  d.Specularity = p.GetValue(714, 0);
  d.LightFace = p.GetBool(prop::kBitThreeDLightFace, false);
  d.KeyHarsh = p.GetBool(prop::kBitThreeDKeyHarsh, false);
  d.FillHarsh = p.GetBool(prop::kBitThreeDFillHarsh, false);
  d.EdgeThickness = p.GetValue(726, 0);
  d.AmbientIntensity = p.GetValue(730, 0);
  d.KeyLightX = masterPointsIfPresent(p, 723, 50000);
  d.KeyLightY = masterPointsIfPresent(p, 724, 0);
  d.KeyLightZ = masterPointsIfPresent(p, 725, 10000);
  d.FillLightX = masterPointsIfPresent(p, 727, -50000);
  d.FillLightY = masterPointsIfPresent(p, 728, 0);
  d.FillLightZ = masterPointsIfPresent(p, 729, 10000);
  d.RotationAngleX = FixedToFloat(p.GetValue(705, 0));
  d.RotationAngleY = FixedToFloat(p.GetValue(704, 0));
  d.HasRotationAxis = p.GetBool(prop::kBitThreeDRotationCenterAuto, false);
  // The axis values are read only when the flag is set and stay 0 otherwise.
  if (d.HasRotationAxis) {
    d.RotationAxisX = p.GetValue(710, 0);
    d.RotationAxisY = p.GetValue(711, 0);
    d.RotationAxisZ = p.GetValue(712, 0);
  }
  d.Property642 = p.GetValue(642, 0);
  d.SkewAmount = p.GetValue(721, 50);
  d.SkewAngle = FixedToFloat(p.GetValue(720, static_cast<int32_t>(0xFF790000)));
  d.Property640 = p.GetValue(640, 0);
  // Parallel is the inverse of the stored flag.
  d.Parallel = !p.GetBool(prop::kBitThreeDParallel, false);
  d.ViewPointX = EmuToPoints(p.GetValue(715, 1250000));
  d.ViewPointY = EmuToPoints(p.GetValue(716, static_cast<int32_t>(0xFFECED30)));
  d.ViewPointZ = EmuToPoints(p.GetValue(717, static_cast<int32_t>(0xFF76ABC0)));
  d.OriginX = FixedToFloat(p.GetValue(718, 0x8000));
  d.OriginY = FixedToFloat(p.GetValue(719, -0x8000));
  d.HasPerspective = p.GetBool(prop::kBitPerspectiveOn, false);
  if (d.HasPerspective) {
    d.PerspectiveType = p.GetUnsigned(prop::kPerspectiveType, 0);
    // Reads one value for each id from kPerspectiveFirst to kPerspectiveLast; the array holds 11,
    // so that range must span exactly 11 ids.
    for (uint32_t id = prop::kPerspectiveFirst; id <= prop::kPerspectiveLast; ++id)
      d.PerspectiveValues[id - prop::kPerspectiveFirst] = MasterToPoints(p.GetValue(id, 0));
  }
  return d;
}

} // namespace movelle::pptfile

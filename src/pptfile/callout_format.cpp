/*
 * Fills a TCalloutFormat from a shape's property set. It reads four flag bits and three raw codes,
 * and converts three distances to points; any absent property reads as 0.
 */
#include "pptfile/callout_format.h"

#include "pptfile/shape_properties.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/units.h"

namespace movelle::pptfile {

TCalloutFormat TCalloutFormat::Read(const TDffPropSet& p) {
  TCalloutFormat c;
  c.AccentBar = p.GetBool(prop::kBitCalloutAccentBar, false);
  c.LengthSpecified = p.GetBool(prop::kBitCalloutLengthSpecified, false);
  c.TextBorder = p.GetBool(prop::kBitCalloutTextBorder, false);
  c.DropAuto = p.GetBool(prop::kBitCalloutDropAuto, false);
  c.Angle = p.GetValue(prop::kCalloutAngle, 0);
  c.DropType = p.GetValue(prop::kCalloutDropType, 0);
  c.CalloutType = p.GetValue(prop::kCalloutType, 0);
  // Length and Drop go through MasterToPoints, but Gap goes through EmuToPoints, so the stored
  // distances are in two different units.
  c.Length = MasterToPoints(p.GetValue(prop::kCalloutLength, 0));
  c.Drop = MasterToPoints(p.GetValue(prop::kCalloutDrop, 0));
  c.Gap = EmuToPoints(p.GetValue(prop::kCalloutGap, 0));
  return c;
}

} // namespace movelle::pptfile

/*
 * Reads a connector's routing style, shifting the stored value up by one.
 */
#include "pptfile/connector_format.h"

#include "pptfile/shape_properties.h"
#include "pptfile/shape_property_ids.h"

namespace movelle::pptfile {

TConnectorFormat TConnectorFormat::Read(const TDffPropSet& p) {
  // An absent property reads as 0 and so gives style 1.
  return TConnectorFormat{p.GetUnsigned(prop::kConnectorStyle, 0) + 1};
}

} // namespace movelle::pptfile

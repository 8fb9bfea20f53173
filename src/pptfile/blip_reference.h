// Picture references in shape properties are 1-based positions in the picture store; 0 and
// absent mean no picture. Formats keep them as 0-based indexes, -1 for none.
#pragma once

#include "pptfile/shape_properties.h"

#include <cstdint>

namespace movelle::pptfile {

inline int32_t PictureIndexOf(const TDffPropSet& properties, uint32_t propertyId) {
  if (!properties.IsPresent(propertyId)) return -1;
  const int32_t reference = properties.GetValue(propertyId);
  return reference > 0 ? reference - 1 : -1;
}

} // namespace movelle::pptfile

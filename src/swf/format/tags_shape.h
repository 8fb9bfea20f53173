// DefineShape, DefineShape2, DefineShape3 and DefineShape4.
#pragma once

#include "swf/format/records.h"
#include "swf/format/shape_records.h"

namespace movelle::swf {

struct TSWFDefineShape {
  uint16_t TagCode = 2; // 2, 22, 32 (colours with alpha) or 83 (extended line styles)
  uint16_t ShapeID = 0;
  TSWFRect ShapeBounds;
  TSWFRect EdgeBounds;   // DefineShape4 only
  uint8_t Shape4Flags = 0; // DefineShape4 only: UsesFillWindingRule 4, NonScalingStrokes 2, ScalingStrokes 1
  TSWFShapeContent Shape;
  bool operator==(const TSWFDefineShape&) const = default;
};

} // namespace movelle::swf

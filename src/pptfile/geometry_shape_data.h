// Gathers a shape's geometry properties (vertices, segments, formulas, text rectangles,
// handles, adjust values, coordinate space and limo) from its property table.
#pragma once

#include "pptfile/geometry_custom_data.h"

namespace movelle::pptfile {

class TShape;

// Throws ReadError when the presentation's stream cannot give a property's data.
TCustomGeometry CustomGeometryOfShape(const TShape& shape);

} // namespace movelle::pptfile

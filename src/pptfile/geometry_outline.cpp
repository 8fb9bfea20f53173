#include "pptfile/geometry_outline.h"

#include "pptfile/shape.h"

namespace movelle::pptfile {

TShapeOutline ShapeOutline(const TShape&, const swf::RectD& box) {
  TShapeOutline outline;
  TGeometrySubPath figure;
  figure.Path.addRectangle(box);
  outline.SubPaths.push_back(std::move(figure));
  outline.TextRect = box;
  return outline;
}

} // namespace movelle::pptfile

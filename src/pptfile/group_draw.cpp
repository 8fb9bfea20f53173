// A group draws and measures its own shape, then its children at their places; the children
// take the group's rotation and flips through their world transform.
#include "pptfile/group_shape.h"

namespace movelle::pptfile {

void TGroupShape::Draw(swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
                       const TPictureSource* pictures) const {
  TShape::Draw(canvas, flags, top, left, pictures);
  Children().Draw(canvas, flags, top - Top, left - Left, pictures);
}

void TGroupShape::MeasureExtent(swf::DrawCanvas& canvas, swf::RectD& bounds, uint32_t flags, double top,
                                double left) const {
  TShape::MeasureExtent(canvas, bounds, flags, top, left);
  for (const auto& child : Children().Items())
    child->MeasureExtent(canvas, bounds, flags, top - Top + child->Top, left - Left + child->Left);
}

} // namespace movelle::pptfile

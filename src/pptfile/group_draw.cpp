// A group draws its children at their places; the children take the group's rotation and flips
// through their world transform. The group's own shape has no geometry of its own to show (a
// fill stored on it is not shown by PowerPoint either), so only its box counts when measuring.
#include "pptfile/group_shape.h"

#include "pptfile/draw_flags.h"

namespace movelle::pptfile {

void TGroupShape::Draw(swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
                       const TPictureSource* pictures) const {
  if (flags & draw_flag::kMeasureOnly) return;
  Children().Draw(canvas, flags, top - Top, left - Left, pictures);
}

void TGroupShape::MeasureExtent(swf::DrawCanvas& canvas, swf::RectD& bounds, uint32_t flags, double top, double left,
                                const TPictureSource* pictures) const {
  TShape::MeasureExtent(canvas, bounds, flags, top, left, pictures);
  for (const auto& child : Children().Items())
    child->MeasureExtent(canvas, bounds, flags, top - Top + child->Top, left - Left + child->Left, pictures);
}

} // namespace movelle::pptfile

// MeasureExtent: the area a shape covers when drawn (its box, shadows, geometry, 3-D sides and
// line), in the canvas's device units.
#include "pptfile/shape_measure.h"

#include "pptfile/draw_flags.h"
#include "pptfile/geometry_outline.h"
#include "pptfile/line_arrows.h"
#include "pptfile/line_format.h"
#include "pptfile/shadow_draw.h"
#include "pptfile/shape.h"
#include "pptfile/shape_box.h"
#include "pptfile/shape_transform.h"
#include "pptfile/text_frame.h"
#include "pptfile/three_d_draw.h"

#include <algorithm>
#include <cmath>

namespace movelle::pptfile {

// A rectangle with zero or negative width or height counts as empty, so the box of a horizontal or
// vertical line is empty here.
bool IsEmptyRect(const swf::RectD& r) { return r.right <= r.left || r.bottom <= r.top; }

swf::RectD MergeRects(const swf::RectD& a, const swf::RectD& b) {
  // Checking b first means that when both are empty, a is returned unchanged.
  if (IsEmptyRect(b)) return a;
  if (IsEmptyRect(a)) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

swf::RectD MapRect(const swf::RectD& r, const swf::Matrix2D& m) {
  const swf::PointD corners[] = {m.map({r.left, r.top}), m.map({r.right, r.top}), m.map({r.left, r.bottom}),
                                 m.map({r.right, r.bottom})};
  // Starts from the first mapped corner rather than an infinite rectangle. Under a rotation the
  // result can be larger than the original rectangle.
  swf::RectD out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const swf::PointD& p : corners) {
    out.left = std::min(out.left, p.x);
    out.top = std::min(out.top, p.y);
    out.right = std::max(out.right, p.x);
    out.bottom = std::max(out.bottom, p.y);
  }
  return out;
}

void TShape::MeasureExtent(swf::DrawCanvas& canvas, swf::RectD& bounds, uint32_t flags, double top, double left,
                           const TPictureSource* pictures) const {
  swf::Matrix2D toDevice = canvas.transform();
  // The shape's own transform gets the offset between the requested position and its stored one,
  // then the canvas transform, the same composition PaintShapePass draws with.
  if (flags & draw_flag::kTransform)
    toDevice = ShapeWorldTransform(*this, {left - Left, top - Top}).then(toDevice);
  const swf::RectD box = DrawnBox(*this, top, left);
  swf::RectD extent = box;
  if (const TShadowFormat* shadow = Shadow())
    for (const TShadowPass& pass : ShadowPasses(*shadow, false)) {
      // Each shadow pass adds a copy of the drawn box moved by the pass's rounded offset; the
      // geometry itself is not moved for shadows.
      const double dx = std::nearbyint(pass.OffsetX), dy = std::nearbyint(pass.OffsetY);
      extent = MergeRects(extent, {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy});
    }
  const TShapeOutline outline = ShapeOutline(*this, box);
  for (const TGeometrySubPath& part : outline.SubPaths) {
    const swf::RectD pathBounds = part.Path.controlBounds();
    extent = MergeRects(extent, pathBounds);
    // With 3-D sides, each sub-path's bounds also count a second time, moved by the extrusion
    // offset.
    if (ThreeDFormat) {
      const swf::PointD back = ExtrusionOffset(*ThreeDFormat);
      extent = MergeRects(extent, MapRect(pathBounds, swf::Matrix2D::translation(back.x, back.y)));
    }
  }
  // Arrow heads stand out of the line's box. A straight line's box has no height or no width,
  // and still counts: the heads widen it.
  if (const TLineFormat* line = Line())
    for (const TArrowedPath& stroke : StrokesWithArrowHeads(outline, line))
      for (const swf::RectD& head : {stroke.FilledHeads.controlBounds(), stroke.StrokedHeads.controlBounds()})
        if (!IsEmptyRect(head))
          extent = {std::min(extent.left, head.left), std::min(extent.top, head.top), std::max(extent.right, head.right),
                    std::max(extent.bottom, head.bottom)};
  if (TextFrame && !(flags & draw_flag::kNoText)) {
    // Text that overflows its rectangle widens the extent.
    swf::RectD textRect = outline.TextRect;
    // textRect is a copy, so whatever measuring does to it leaves the outline's own text rectangle
    // as it was.
    TextFrame->Draw(canvas, textRect, text_draw::kMeasureOnly, 0, pictures, &box);
    extent = MergeRects(extent, textRect);
  }
  swf::RectD device = MapRect(extent, toDevice);
  const double lineWidth = LineWidth();
  // Line width 3: a picture grows by 3, any other shape by nearbyint(1.5) = 2; a shape with a line
  // grows by at least 1.
  double grow = PictureFormat ? std::nearbyint(lineWidth) : std::nearbyint(lineWidth / 2);
  if (Line()) grow = std::max(grow, 1.0);
  // The line width scales with the canvas like everything else.
  grow *= std::sqrt(std::fabs(toDevice.determinant()));
  // Under a uniform scale of 2 the determinant is 4, so a grow of 2 becomes 4 device units on
  // every side.
  device = {device.left - grow, device.top - grow, device.right + grow, device.bottom + grow};
  // The result is merged into bounds, so calls over several shapes build one extent; an empty
  // bounds is simply replaced.
  bounds = MergeRects(bounds, device);
}

} // namespace movelle::pptfile

/*
 * Computes the whole-unit rectangle a shape occupies at the given top and left offsets. An
 * outlined picture that is not a placeholder is inset by half its line width.
 */
#include "pptfile/shape_box.h"

#include "pptfile/shape.h"
#include "pptfile/shape_types.h"

#include <cmath>

namespace movelle::pptfile {

swf::RectD DrawnBox(const TShape& shape, double top, double left) {
  const double width = shape.Width(), height = shape.Height();
  if (shape.PictureFormat && shape.Line() && shape.Kind != shape_kind::kPlaceholder) {
    const double w = shape.LineWidth() == 0 ? 1.0 : shape.LineWidth();
    const double l = std::nearbyint(left + w / 2), t = std::nearbyint(top + w / 2);
    return {l, t, std::nearbyint(width + l - w), std::nearbyint(height + t - w)};
  }
  const double l = std::nearbyint(left), t = std::nearbyint(top);
  return {l, t, l + std::nearbyint(width), t + std::nearbyint(height)};
}

} // namespace movelle::pptfile

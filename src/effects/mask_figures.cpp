/*
 * Sorts a mask's outlines by how much of the object's box they cover, so that callers can remove
 * the object, place it unmasked, or build a mask shape.
 */
#include "effects/mask_figures.h"

#include "swf/format/overloaded.h"

namespace movelle::effects {
namespace {

bool hasArea(const MaskFigure& figure) {
  return std::visit(swf::Overloaded{[](const MaskPie& p) { return p.R > 0 && p.Sweep > 0; },
                                    [](const auto& box) { return box.W > 0 && box.H > 0; }},
                    figure);
}

} // namespace

MaskCoverage CoverageOf(const MaskFigures& mask, int32_t width, int32_t height) {
  if (mask.Whole) return MaskCoverage::Whole;
  const MaskFigure* only = nullptr;
  int count = 0;
  for (const auto& figure : mask.Figures)
    if (hasArea(figure)) {
      only = &figure;
      ++count;
    }
  if (count == 0) return MaskCoverage::Nothing;
  // Only a lone rectangle can count as whole, and only when it reaches every box edge: (−1, 0,
  // width + 1, height) qualifies, while (1, 0, width, height) does not.
  if (count == 1)
    if (auto* r = std::get_if<MaskRect>(only); r && r->X <= 0 && r->Y <= 0 && r->X + r->W >= width && r->Y + r->H >= height)
      return MaskCoverage::Whole;
  return MaskCoverage::Part;
}

} // namespace movelle::effects

#include "engine/callout_bounds.h"

#include "automation/automation_enums.h"

#include <cmath>

namespace movelle::engine {

namespace {

// Moves the near edge out for a negative fraction and grows the size past the far edge.
void widen(double& start, double& size, double fraction) {
  if (!std::isfinite(fraction)) return;
  const double base = size;
  if (fraction < 0) {
    start += fraction * base;
    size -= fraction * base;
  } else if (fraction > 1) {
    size += (fraction - 1) * base;
  }
}

} // namespace

TBox WidenCalloutBounds(TBox box, const std::vector<float>& adjustments) {
  if (adjustments.size() < 2) return box;
  widen(box.Left, box.Width, adjustments[0]);
  widen(box.Top, box.Height, adjustments[1]);
  return box;
}

bool IsCalloutType(int autoShapeType) {
  return autoShapeType >= platform::automation::auto_shape_type::kFirstCallout &&
         autoShapeType <= platform::automation::auto_shape_type::kLastCallout;
}

} // namespace movelle::engine

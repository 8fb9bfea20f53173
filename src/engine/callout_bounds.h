// A callout's pointer may stand outside its box: the box widened to include the pointer tip.
#pragma once

#include <vector>

namespace movelle::engine {

struct TBox {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  friend bool operator==(const TBox&, const TBox&) = default;
};

// Adjustments 1 and 2 are the tip's x and y as fractions of the width and height; fewer than
// two adjustments leave the box as it is.
TBox WidenCalloutBounds(TBox box, const std::vector<float>& adjustments);

// Auto shape types 105 to 124 are callouts.
bool IsCalloutType(int autoShapeType);

} // namespace movelle::engine

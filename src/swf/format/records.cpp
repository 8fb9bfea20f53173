/*
 * Builds rectangles from corners given in any order and sets matrix terms. SetRotate reads back
 * the current scale and skew, taking absent ones as 1 and 0, turns them by the angle and stores
 * all four through SetScale and SetSkew.
 */
#include "swf/format/records.h"

#include "swf/format/value_helpers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::swf {

TSWFRect TSWFRect::FromBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

void TSWFMatrix::SetScale(float sx, float sy) {
  ScaleX = SingleToFixed(sx);
  ScaleY = SingleToFixed(sy);
  HasScale = true;
}

void TSWFMatrix::SetSkew(float sx, float sy) {
  SkewX = SingleToFixed(sx);
  SkewY = SingleToFixed(sy);
  HasRotate = true;
}

void TSWFMatrix::SetRotate(float angle) {
  double radians = angle * std::numbers::pi / 180.0;
  double c = std::cos(radians), s = std::sin(radians);
  double scaleX = HasScale ? FixedToSingle(ScaleX) : 1.0;
  double scaleY = HasScale ? FixedToSingle(ScaleY) : 1.0;
  double skewX = HasRotate ? FixedToSingle(SkewX) : 0.0;
  double skewY = HasRotate ? FixedToSingle(SkewY) : 0.0;
  // Example: from an empty matrix, 90 degrees gives ScaleX and ScaleY of about 0, SkewX 1 and
  // SkewY -1. Both flags end up raised, even for 0 degrees.
  SetScale(static_cast<float>(c * scaleX + s * skewY), static_cast<float>(c * scaleY - s * skewX));
  SetSkew(static_cast<float>(c * skewX + s * scaleY), static_cast<float>(c * skewY - s * scaleX));
}

} // namespace movelle::swf

#include "engine/text_placement.h"

#include "swf/movie/flash_place_object.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

namespace movelle::engine {

int RoundEven(double value) {
  // Sizes and positions come from the file: a damaged value must not overflow the conversion.
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded >= double(INT32_MAX)) return INT32_MAX;
  if (rounded <= double(INT32_MIN)) return INT32_MIN;
  return static_cast<int>(rounded);
}

void PlaceAtPixels(swf::TFlashPlaceObject& place, double x, double y, int unitFactor) {
  place.Matrix().TranslateX = RoundEven(x * unitFactor);
  place.Matrix().TranslateY = RoundEven(y * unitFactor);
}

std::string LowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

} // namespace movelle::engine

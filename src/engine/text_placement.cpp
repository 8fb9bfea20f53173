#include "engine/text_placement.h"

#include "swf/flash_place_object.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace movelle::engine {

int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

void PlaceAtPixels(swf::TFlashPlaceObject& place, double x, double y, int unitFactor) {
  place.Matrix().TranslateX = static_cast<int32_t>(std::lround(x * unitFactor));
  place.Matrix().TranslateY = static_cast<int32_t>(std::lround(y * unitFactor));
}

std::string LowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

} // namespace movelle::engine

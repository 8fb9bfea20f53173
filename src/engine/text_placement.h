// Small helpers of the text and action code: rounding with ties to even and placing an object
// at a fractional pixel position (the placement's translation is in twips), and ASCII lower case.
#pragma once

#include <cstdint>
#include <string>

namespace movelle::swf {
class TFlashPlaceObject;
}

namespace movelle::engine {

// round(x): to the nearest integer, ties to even; NaN gives 0 and values beyond the int range
// its ends.
int RoundEven(double value);

// Translates the placement to (x, y) pixels of a movie with `unitFactor` units per pixel.
void PlaceAtPixels(swf::TFlashPlaceObject& place, double x, double y, int unitFactor);

std::string LowerAscii(std::string text);

} // namespace movelle::engine

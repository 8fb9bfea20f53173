#include "pptfile/units.h"

#include <cmath>

namespace movelle::pptfile {

float MasterToPoints(int32_t value) {
  // value * 72 / 576 is value / 8; nearbyint rounds ties to even in the default rounding mode.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) / 8.0));
}

float EmuToPoints(int32_t value) { return static_cast<float>(static_cast<double>(value) / 12700.0); }

float FixedToFloat(int32_t value) { return static_cast<float>(static_cast<double>(value) / 65536.0); }

float FixedAngle(int32_t value) { return value == 0 ? 0.0f : NormalizeAngle(-FixedToFloat(value)); }

float NormalizeAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  // fmod instead of repeated steps: a huge angle must not take a huge number of steps.
  float result = std::fmod(degrees, 360.0f);
  if (result < 0) result += 360.0f;
  if (result >= 360.0f) result -= 360.0f;
  return result;
}

} // namespace movelle::pptfile

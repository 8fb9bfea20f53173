/*
 * Rounding and division helpers that keep the generators defined when inputs are NaN, huge, or
 * have a zero divisor.
 */
#include "effects/effect_math.h"

#include <cmath>
#include <limits>

namespace movelle::effects {

int32_t RoundEven(double x) {
  if (std::isnan(x)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // Saturating before the cast keeps the conversion defined.
  if (x <= lo) return std::numeric_limits<int32_t>::min();
  if (x >= hi) return std::numeric_limits<int32_t>::max();
  double r = std::round(x);
  // Ties are sent to even: 2.5 gives 2, 3.5 gives 4 and −2.5 gives −2.
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return static_cast<int32_t>(r);
}

double Ratio(double a, double b) { return b == 0 ? 1.0 : a / b; }

int32_t DivOr1(int32_t a, int32_t b) { return b == 0 ? a : a / b; }

} // namespace movelle::effects

/*
 * Bit widths of unsigned and signed values, the largest magnitude among several values,
 * conversions between floats and the 8.8 and 16.16 fixed-point forms, and a cubic Bézier
 * evaluator.
 */
#include "swf/format/value_helpers.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace movelle::swf {

int GetBitsCount(uint32_t value) {
  // Zero and values with the top bit set give 0; otherwise n grows until 2^n exceeds the value, so
  // 5 gives 3.
  if (value == 0 || value >= 0x80000000u) return 0;
  int n = 1;
  while (n < 31 && value >= (uint32_t{1} << n)) ++n;
  return n;
}

int GetSignedBitsCount(int32_t value, int extra) {
  if (value == 0) return 0;
  // |INT32_MIN| does not fit; it needs the full 32 bits.
  if (value == INT32_MIN) return 32;
  // extra is added for the sign bit; -5 with extra 1 gives 3 + 1 = 4.
  return GetBitsCount(static_cast<uint32_t>(std::abs(value))) + extra;
}

namespace {
int64_t absolute(int32_t v) { return v < 0 ? -int64_t{v} : int64_t{v}; }
// Only INT32_MIN has a magnitude above INT32_MAX (2^31), so that magnitude maps back to INT32_MIN.
int32_t clampToInt(int64_t v) { return v > INT32_MAX ? INT32_MIN : static_cast<int32_t>(v); }
} // namespace

// INT32_MIN keeps its own value so that its 32-bit width survives the comparison.
int32_t MaxAbs2(int32_t a, int32_t b) {
  return clampToInt(absolute(a) > absolute(b) ? absolute(a) : absolute(b));
}

int32_t MaxAbs4(int32_t a, int32_t b, int32_t c, int32_t d) {
  int64_t m = absolute(a);
  for (int32_t v : {b, c, d}) m = absolute(v) > m ? absolute(v) : m;
  return clampToInt(m);
}

float WordToSingle(uint16_t w) { return static_cast<float>(w >> 8) + static_cast<float>(w & 255) / 256.0f; }

uint16_t SingleToWord(float x) {
  double whole = std::floor(x);
  // For 1.5, whole is 1 and frac is 128, so value is 384.
  long frac = std::lrint((x - whole) * 256.0); // ties to even
  long value = static_cast<long>(whole) * 256 + frac;
  if (value < 0) value = 0;
  if (value > 0xFFFF) value = 0xFFFF;
  return static_cast<uint16_t>(value);
}

float FixedToSingle(int32_t v) { return static_cast<float>(v / 65536.0); }

int32_t SingleToFixed(float x) {
  double scaled = std::trunc(static_cast<double>(x) * 65536.0);
  if (scaled > INT32_MAX) return INT32_MAX;
  if (scaled < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(scaled);
}

double CubicBezierValue(double p0, double p1, double p2, double p3, double t) {
  // Power-basis coefficients, so t = 0 gives p0 and t = 1 gives p3.
  double c = 3 * (p1 - p0);
  double b = 3 * (p2 - p1) - c;
  double a = p3 - p0 - c - b;
  return p0 + c * t + b * t * t + a * t * t * t;
}

} // namespace movelle::swf

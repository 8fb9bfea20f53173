// Small numeric helpers shared by the record and tag codecs: bit widths of fields and the
// fixed-point forms the format stores.
#pragma once

#include <cstdint>

namespace movelle::swf {

// Smallest n in 1..31 with value < 2^n; 0 for 0 and for values of 2^31 and more.
int GetBitsCount(uint32_t value);
// Width of a signed field: 0 for 0, else GetBitsCount(|value|) + extra.
int GetSignedBitsCount(int32_t value, int extra = 1);
int32_t MaxAbs2(int32_t a, int32_t b);
int32_t MaxAbs4(int32_t a, int32_t b, int32_t c, int32_t d);

// 8.8 fixed point (frame rates).
float WordToSingle(uint16_t w);
uint16_t SingleToWord(float x);
// 16.16 fixed point (matrix terms); SingleToFixed truncates.
float FixedToSingle(int32_t v);
int32_t SingleToFixed(float x);

// One coordinate of a cubic Bezier curve at parameter t.
double CubicBezierValue(double p0, double p1, double p2, double p3, double t);

} // namespace movelle::swf

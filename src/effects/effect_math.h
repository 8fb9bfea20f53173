// Rounding and range helpers shared by the generators.
#pragma once

#include <cstdint>

namespace movelle::effects {

// Nearest integer, ties to even, saturated to the int32 range (NaN gives 0).
int32_t RoundEven(double x);
// a / b, or 1 when b is 0, so that an empty window shows its final state.
double Ratio(double a, double b);
// Integer division that treats a zero divisor as 1.
int32_t DivOr1(int32_t a, int32_t b);

} // namespace movelle::effects

/*
 * Gives the additive and multiplicative alpha terms of a fade-in at step k of n.
 */
#include "effects/pose.h"

#include "effects/effect_math.h"

namespace movelle::effects {

int32_t AdditiveFadeIn(int32_t k, int32_t n) { return -RoundEven(255.0 - 254.0 * Ratio(k, n)); }

int32_t MultiplicativeFadeIn(int32_t k, int32_t n) { return RoundEven(256.0 * Ratio(k, n)); }

} // namespace movelle::effects

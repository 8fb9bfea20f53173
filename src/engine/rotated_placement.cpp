/*
 * Computes the upright box of a w x h image turned clockwise, and where the image's original
 * corner lands in it. One of four cases is chosen by the quadrant of the normalised angle.
 */
#include "engine/rotated_placement.h"

#include "engine/slide_timing.h"

#include <cmath>
#include <numbers>

namespace movelle::engine {

TRotatedPlacement RotatePlacement(int x, int y, int w, int h, double degrees) {
  // Non-finite angles count as 0; all others are folded into [0, 360).
  if (!std::isfinite(degrees)) degrees = 0;
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0) degrees += 360;
  const double radians = degrees * std::numbers::pi / 180.0;
  const double s = std::sin(radians), c = std::cos(radians);
  TRotatedPlacement p;
  p.X = RoundHalfEven(w / 2.0 + x - (std::abs(c) * w + std::abs(s) * h) / 2);
  p.Y = RoundHalfEven(h / 2.0 + y - (std::abs(s) * w + std::abs(c) * h) / 2);
  p.Width = RoundHalfEven(std::abs(s) * h + std::abs(c) * w);
  p.Height = RoundHalfEven(std::abs(c) * h + std::abs(s) * w);
  // At 90 degrees, a 100x50 image at the origin gives a 50x100 box at (25,-25). The second case
  // applies, moving X to 75 with offset (50,0), the box's top right.
  if (s > 0 && degrees > 90) {
    p.X += p.Width;
    p.Y -= RoundHalfEven(h * c);
    p.OffsetX = p.Width;
    p.OffsetY = -RoundHalfEven(h * c);
  } else if (s > 0) {
    p.X += RoundHalfEven(h * s);
    p.OffsetX = RoundHalfEven(h * s);
  } else if (degrees > 270) {
    p.Y -= RoundHalfEven(w * s);
    p.OffsetY = -RoundHalfEven(w * s);
  } else {
    p.X -= RoundHalfEven(w * c);
    p.Y += p.Height;
    p.OffsetX = -RoundHalfEven(w * c);
    p.OffsetY = p.Height;
  }
  return p;
}

} // namespace movelle::engine

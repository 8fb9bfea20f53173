/*
 * Smooths a bitmap in place row by row. It keeps a copy of the unsmoothed current row so that each
 * pixel's left and right neighbours are read before they are overwritten. Each colour byte's
 * weighted sum is divided by eight, rounding half to even.
 */
#include "pptfile/geometry_smoothing.h"

#include <vector>

namespace movelle::pptfile {

namespace {

// sum / 8 rounded to the nearest integer, ties to even.
unsigned roundedEighth(unsigned sum) {
  unsigned q = sum / 8;
  const unsigned r = sum % 8;
  // For example, sum 20 gives q 2 and r 4 with q even, so 2; sum 28 gives q 3 and r 4 with q odd,
  // so 4.
  if (r > 4 || (r == 4 && (q & 1))) ++q;
  return q;
}

unsigned channel(swf::Rgba c, int shift) { return (c >> shift) & 0xFFu; }

} // namespace

void TGuasianSmoothBitmapFilter::Apply(swf::Image& image) const {
  const int w = image.width, h = image.height;
  // Images narrower or shorter than three pixels, or with fewer pixels than width times height,
  // are left unchanged.
  if (w < 3 || h < 3 || image.pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return;
  std::vector<swf::Rgba> current(static_cast<size_t>(w));
  auto row = [&](int y) { return image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w; };
  for (int y = 1; y < h - 1; ++y) {
    std::copy(row(y), row(y) + w, current.begin());
    const auto above = row(y - 1); // already smoothed
    const auto below = row(y + 1);
    auto out = row(y);
    for (int x = 1; x < w - 1; ++x) {
      swf::Rgba result = current[static_cast<size_t>(x)] & 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        // The weights total 8, so the largest sum is 8 × 255 = 2040 and the rounded result never
        // exceeds 255.
        const unsigned sum = 4 * channel(current[static_cast<size_t>(x)], shift) +
                             channel(current[static_cast<size_t>(x - 1)], shift) +
                             channel(current[static_cast<size_t>(x + 1)], shift) + channel(above[x], shift) +
                             channel(below[x], shift);
        result |= static_cast<swf::Rgba>(roundedEighth(sum)) << shift;
      }
      out[x] = result;
    }
  }
}

} // namespace movelle::pptfile

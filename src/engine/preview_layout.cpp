/*
 * Fits a slide into the fixed preview by the side that would overflow, and centres it along the
 * other side, rounding half to even.
 */
#include "engine/preview_layout.h"

#include "engine/slide_timing.h"

namespace movelle::engine {

TPreviewLayout PreviewLayoutOf(int slideWidth, int slideHeight) {
  TPreviewLayout layout;
  if (slideWidth <= 0 || slideHeight <= 0) return layout;
  // Taller than 105/140 means the height limits. A 600x800 slide gives Width round(78.75)=79 and X
  // round(30.5)=30.
  if (double(slideHeight) / slideWidth > 0.75) {
    layout.Width = RoundHalfEven(double(slideWidth) * TPreviewLayout::kHeight / slideHeight);
    layout.X = RoundHalfEven((TPreviewLayout::kWidth - layout.Width) / 2.0);
  } else {
    layout.Height = RoundHalfEven(double(slideHeight) * TPreviewLayout::kWidth / slideWidth);
    layout.Y = RoundHalfEven((TPreviewLayout::kHeight - layout.Height) / 2.0);
  }
  if (layout.Width < 1) layout.Width = 1;
  if (layout.Height < 1) layout.Height = 1;
  return layout;
}

} // namespace movelle::engine

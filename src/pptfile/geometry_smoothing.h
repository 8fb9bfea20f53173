// The smoothing filter applied to rendered shape bitmaps: a 3 x 3 convolution with the kernel
// 0 1 0 / 1 4 1 / 0 1 0 and divisor 8 over every colour channel. The first and last rows and
// columns and the alpha channel are kept. Rows are smoothed in place from the top, so each row
// reads its already smoothed predecessor and the unsmoothed row below it.
#pragma once

#include "swf/canvas/draw_canvas.h"

namespace movelle::pptfile {

class TGuasianSmoothBitmapFilter {
public:
  void Apply(swf::Image& image) const;
};

} // namespace movelle::pptfile

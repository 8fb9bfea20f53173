// Where the slide stands in its 140 x 105 preview: fitted by its longer side and centred.
#pragma once

namespace movelle::engine {

struct TPreviewLayout {
  static constexpr int kWidth = 140;
  static constexpr int kHeight = 105;
  int X = 0, Y = 0, Width = kWidth, Height = kHeight;
};

// Refuses no size: a slide without area gets the whole preview.
TPreviewLayout PreviewLayoutOf(int slideWidth, int slideHeight);

} // namespace movelle::engine

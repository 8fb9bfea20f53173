// Raster pictures of slides and single shapes: a slide at a scale on white, a shape as a 32-bit
// bitmap of what it draws (RenderBitmap) and as an 8-bit mask of where it draws (RenderMask).
//
// Sizes come from the presentation, which is outside input: a bitmap is never larger than the
// limits below. Larger requests are drawn scaled down in proportion (the result says by how
// much); sizes that are not finite or have no area are refused with BitmapSizeError.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <QImage>

#include <cstdint>
#include <stdexcept>

namespace movelle::pptfile {
class TPictureSource;
class TShape;
class TSlide;
} // namespace movelle::pptfile

namespace movelle::platform {

struct BitmapLimits {
  int maxSide = 8192;
  uint64_t maxPixels = uint64_t{32} << 20;
};

struct BitmapSizeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A requested size fitted into the limits.
struct FittedBitmapSize {
  int width = 0;
  int height = 0;
  double scale = 1; // 1, or the factor the request was scaled down by
};

// Rounds the requested size (at least one pixel each way) and scales it down to fit.
FittedBitmapSize fitBitmapSize(double width, double height, const BitmapLimits& limits = {});

// The shape's drawn extent at scale 1 with its box at 0,0 (line width, text overflow and 3-D
// sides included): never empty, a shape with no width or height still covers its line.
swf::RectD shapeExtent(const pptfile::TShape& shape, uint32_t flags, const pptfile::TPictureSource* pictures = nullptr);

struct RenderedBitmap {
  QImage image;
  double scale = 1; // pixels per point
};

// The slide at `scale` pixels per point (before the limits), on white. Throws ReadError when the
// drawing cannot be read and BitmapSizeError for an unusable size.
RenderedBitmap renderSlide(pptfile::TSlide& slide, double scale, const pptfile::TPictureSource* pictures,
                           const BitmapLimits& limits = {});

// The shape as drawn without rotation (and without its text when noText), on transparent black;
// sets the shape's ImageLeft and ImageTop to where the bitmap's corner stands on the slide.
RenderedBitmap renderShapeBitmap(pptfile::TShape& shape, bool noText, const pptfile::TPictureSource* pictures,
                                 const BitmapLimits& limits = {});

// An 8-bit grey mask of the same extent as the shape's bitmap: white where the shape draws,
// grey where it draws part-transparent, black elsewhere.
RenderedBitmap renderShapeMask(pptfile::TShape& shape, bool noText, const pptfile::TPictureSource* pictures,
                               const BitmapLimits& limits = {});

} // namespace movelle::platform

/*
 * Rasterizes slides and single shapes into QImages kept within BitmapLimits. Each render path
 * works out a size in points, passes it through fitBitmapSize, and draws through a RasterCanvas
 * scaled by the returned factor. A shape's extent is measured by shapeExtent on a scratch image.
 * The shape is drawn shifted so that the extent's corner lands on pixel 0,0, and its place on the
 * slide is written back into ImageLeft and ImageTop. The mask is that same drawing flattened onto
 * black and turned grey.
 */
#include "platform/shape_bitmap.h"

#include "platform/raster_canvas.h"
#include "pptfile/draw_flags.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace movelle::platform {

namespace {

std::string sizeText(double width, double height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// Draws the shape with its extent's corner at the bitmap's corner, on transparent black.
RenderedBitmap drawShape(pptfile::TShape& shape, uint32_t measureFlags, uint32_t drawFlags,
                         const pptfile::TPictureSource* pictures, const BitmapLimits& limits) {
  // The extent can reach left of or above the shape's box, so its left and top may be negative;
  // drawing at -extent.top and -extent.left moves that corner to 0,0.
  const swf::RectD extent = shapeExtent(shape, measureFlags, pictures);
  const FittedBitmapSize size = fitBitmapSize(extent.width(), extent.height(), limits);
  RenderedBitmap result;
  result.scale = size.scale;
  result.image = QImage(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  result.image.fill(Qt::transparent);
  {
    RasterCanvas canvas(result.image);
    canvas.setTransform(swf::Matrix2D::scaling(size.scale, size.scale));
    shape.Draw(canvas, drawFlags, -extent.top, -extent.left, pictures);
  }
  // For example, a shape at Left 100 whose extent starts at -2 gets ImageLeft 98.
  shape.ImageLeft = static_cast<float>(extent.left + shape.Left);
  shape.ImageTop = static_cast<float>(extent.top + shape.Top);
  return result;
}

} // namespace

swf::RectD shapeExtent(const pptfile::TShape& shape, uint32_t flags, const pptfile::TPictureSource* pictures) {
  // Measuring needs a canvas but keeps no pixels, so a one-pixel image serves.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  RasterCanvas measuring(scratch);
  // The measurement starts from the box rounded to whole points, using absolute sizes so that a
  // negative width or height still gives a positive box.
  swf::RectD extent{0, 0, std::nearbyint(std::fabs(shape.Width())), std::nearbyint(std::fabs(shape.Height()))};
  shape.MeasureExtent(measuring, extent, flags, 0, 0, pictures);
  // A flat line of height 0 with line width 3 gets height 3; with line width 0.2 it gets 1.
  const double minimum = std::max(1.0, std::nearbyint(double(shape.LineWidth())));
  if (extent.width() < 1) extent.right = extent.left + minimum;
  if (extent.height() < 1) extent.bottom = extent.top + minimum;
  return extent;
}


FittedBitmapSize fitBitmapSize(double width, double height, const BitmapLimits& limits) {
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0)
    throw BitmapSizeError("a bitmap of " + sizeText(width, height) + " pixels cannot be made");
  // Scaling only ever shrinks; a request that already fits keeps scale 1.
  double scale = 1;
  scale = std::min(scale, limits.maxSide / width);
  scale = std::min(scale, limits.maxSide / height);
  if (width * height * scale * scale > double(limits.maxPixels))
    scale = std::min(scale, std::sqrt(double(limits.maxPixels) / (width * height)));
  FittedBitmapSize size;
  size.scale = scale;
  // A request 0.3 points wide rounds to 0 and is clamped to one pixel.
  size.width = std::clamp(static_cast<int>(std::nearbyint(width * scale)), 1, limits.maxSide);
  size.height = std::clamp(static_cast<int>(std::nearbyint(height * scale)), 1, limits.maxSide);
  // Rounding up may step over the pixel limit by a row or column; take it back.
  while (uint64_t(size.width) * uint64_t(size.height) > limits.maxPixels) {
    // Continuing the example, 5793 x 5793 is 33,558,849 pixels, over 33,554,432, so width drops to
    // 5792, giving 33,553,056.
    if (size.width >= size.height) --size.width; else --size.height;
  }
  return size;
}

RenderedBitmap renderSlide(pptfile::TSlide& slide, double scale, const pptfile::TPictureSource* pictures,
                           const BitmapLimits& limits) {
  const pptfile::TPageSetup& page = slide.Presentation().PageSetup();
  // The scale is checked before it multiplies the page size, so NaN or a negative value never
  // reaches fitBitmapSize.
  if (!std::isfinite(scale) || scale <= 0) throw BitmapSizeError("the scale must be a positive number");
  const FittedBitmapSize size = fitBitmapSize(page.SlideWidth * scale, page.SlideHeight * scale, limits);
  RenderedBitmap result;
  // The returned scale combines the requested scale with any shrinking, so callers can map pixels
  // back to points.
  result.scale = scale * size.scale;
  result.image = QImage(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  result.image.fill(Qt::white);
  RasterCanvas canvas(result.image);
  canvas.setTransform(swf::Matrix2D::scaling(result.scale, result.scale));
  slide.Draw(canvas, {0, 0, page.SlideWidth, page.SlideHeight}, false, false, pictures);
  return result;
}

RenderedBitmap renderShapeBitmap(pptfile::TShape& shape, bool noText, const pptfile::TPictureSource* pictures,
                                 const BitmapLimits& limits) {
  // The same flags serve for measuring and drawing, so when text is left out it is also left out
  // of the extent.
  const uint32_t flags = noText ? pptfile::draw_flag::kNoText : 0;
  return drawShape(shape, flags, flags, pictures, limits);
}

RenderedBitmap renderShapeMask(pptfile::TShape& shape, bool noText, const pptfile::TPictureSource* pictures,
                               const BitmapLimits& limits) {
  // The extent is the bitmap's, text included, whatever noText says, so both line up.
  const uint32_t flags = pptfile::draw_flag::kMask | (noText ? pptfile::draw_flag::kNoText : 0);
  RenderedBitmap result = drawShape(shape, 0, flags, pictures, limits);
  // Drawing onto opaque black turns uncovered pixels black and part-transparent ones into darker
  // shades, which become grey levels below.
  QImage opaque(result.image.size(), QImage::Format_RGB32);
  opaque.fill(Qt::black);
  {
    QPainter painter(&opaque);
    painter.drawImage(0, 0, result.image);
  }
  result.image = opaque.convertToFormat(QImage::Format_Grayscale8);
  return result;
}

} // namespace movelle::platform

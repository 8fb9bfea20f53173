// Slide and shape bitmaps: sizes fitted into the limits (never allocated larger), pixels of
// fills, backgrounds and turned shapes where they belong, shape bitmaps and masks of the same
// extent with their place on the slide.
#include "platform/shape_bitmap.h"

#include "pptfile/shape.h"
#include "pptfile/shape_property_ids.h"
#include "../pptfile/slide_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace movelle::platform {
namespace {

using namespace pptfile;
using namespace pptfile::test;

// With limits {100, 2000}, 1000 x 500 scaled to the pixel limit is about 63.2 x 31.6. Rounding to
// 63 x 32 would give 2016 pixels, over the limit, so 62 x 32 (1984 pixels) is expected.
TEST(BitmapSize, RequestsAreFittedIntoTheLimits) {
  const struct {
    const char* name;
    double width, height;
    // {} takes the default limits. The braces give maxSide first and then maxPixels.
    BitmapLimits limits;
    int expectedWidth, expectedHeight;
  } cases[] = {
      {"within the limits", 100, 50, {}, 100, 50},
      {"fractions round, at least one pixel", 0.2, 10.6, {}, 1, 11},
      {"too wide: scaled down in proportion", 20000, 100, {}, 8192, 41},
      {"too many pixels: scaled to the pixel limit, rounding kept under it", 8000, 8000, {}, 5792, 5793},
      {"small limits", 1000, 500, {100, 2000}, 62, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FittedBitmapSize size = fitBitmapSize(c.width, c.height, c.limits);
    EXPECT_EQ(size.width, c.expectedWidth);
    EXPECT_EQ(size.height, c.expectedHeight);
    EXPECT_LE(size.width, c.limits.maxSide);
    // The product is taken in 64 bits, so a large width times height cannot overflow int.
    EXPECT_LE(uint64_t(size.width) * uint64_t(size.height), c.limits.maxPixels);
  }
}

// Each of these requests (zero, negative, NaN, infinite) must throw BitmapSizeError; the limits
// argument is left at its default.
TEST(BitmapSize, UnusableSizesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  for (const auto& [width, height] : {std::pair{0.0, 10.0}, {10.0, -1.0}, {nan, 10.0}, {infinity, 10.0}})
    EXPECT_THROW(fitBitmapSize(width, height), BitmapSizeError) << width << " x " << height;
}

// Masks off the alpha byte, so colours compare as 0xRRGGBB whatever their opacity.
QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// A master with a blue background; the slide follows it and holds one red rectangle without a
// line at (100, 100)-(200, 150), turned by `rotation` (stored, clockwise 16.16).
std::unique_ptr<TPresentation> redRectangleOnBlue(uint32_t rotation = 0) {
  // Stored colours use the opposite byte order to QRgb: 0xFF0000 here is expected to show as blue,
  // and the rectangle's 0x0000FF as red.
  const Bytes background = shapeContainer(
      {fsp(1, 1025, 0xC00), fopt({{prop::kFillType, 0}, {prop::kFillColor, 0xFF0000}, {prop::kLineBooleans, 0x00080000}})});
  const BuiltPage blueMaster{kMasterId, container(rt::kMainMaster, {slideAtom(0, 0), kScheme, drawing({}, background)})};
  return buildPresentation({blueMaster}, {slide(256, rectangle(2, 100, 100, 200, 150, 0,
                                                               {{prop::kFillColor, 0x0000FF}, {prop::kLineBooleans, 0x00080000},
                                                                {prop::kRotation, rotation}}))});
}

// At scale 1, (150, 125) is the rectangle's centre and (150, 95) lies 5 points above its top edge.
// With the quarter turn, red is expected at (110, 125) and blue at (150, 95), so the turned shape
// fills the stored 100 x 50 box.
TEST(SlideBitmap, BackgroundAndShapesLandWhereTheyBelong) {
  const struct {
    const char* name;
    uint32_t rotation;
    double scale;
    int redX, redY, blueX, blueY;
  } cases[] = {
      {"one pixel per point", 0, 1, 150, 125, 150, 95},
      {"half scale", 0, 0.5, 75, 62, 75, 45},
      {"quarter turn fills its stored bounding box", 0xFFA60000, 1, 110, 125, 150, 95},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = redRectangleOnBlue(c.rotation);
    const RenderedBitmap bitmap = renderSlide(*p->Model().Slides().at(0), c.scale, nullptr);
    // The slide is 720 points wide, so the bitmap's width is 720 times the scale, rounded.
    EXPECT_EQ(bitmap.image.width(), std::lround(720 * c.scale));
    EXPECT_EQ(pixel(bitmap.image, c.redX, c.redY), 0xFF0000u);
    EXPECT_EQ(pixel(bitmap.image, c.blueX, c.blueY), 0x0000FFu);
  }
}

TEST(SlideBitmap, LargeScalesAreDrawnWithinTheLimits) {
  const auto p = redRectangleOnBlue();
  // maxSide 400 and maxPixels 80,000: at scale 16 the slide would be 11,520 pixels wide, so the
  // drawing scale is reduced and reported in bitmap.scale.
  const BitmapLimits limits{400, 400 * 200};
  const RenderedBitmap bitmap = renderSlide(*p->Model().Slides().at(0), 16, nullptr, limits);
  EXPECT_LE(bitmap.image.width(), 400);
  EXPECT_LE(qint64(bitmap.image.width()) * bitmap.image.height(), 400 * 200);
  EXPECT_LT(bitmap.scale, 16);
  // The red rectangle is still in its place at the reduced scale.
  EXPECT_EQ(pixel(bitmap.image, int(150 * bitmap.scale), int(125 * bitmap.scale)), 0xFF0000u);
  // A NaN scale cannot give a size, so it throws instead of drawing.
  EXPECT_THROW(renderSlide(*p->Model().Slides().at(0), std::nan(""), nullptr), BitmapSizeError);
}

TEST(ShapeBitmap, BitmapAndMaskShareTheExtentAndPlace) {
  // A 0.75 point line adds one pixel on every side of the 100 x 50 box.
  const auto p = buildPresentation({master(kMasterId)},
                                   {slide(256, rectangle(2, 100, 100, 200, 150, 0,
                                                         {{prop::kFillColor, 0x0000FF}, {prop::kFillOpacity, 0x8000}}))});
  TShape& shape = onlyShape(*p);
  // Rendering also stores the bitmap's place on the slide in the shape: the box's 100 minus the
  // one pixel of line gives 99 for both ImageLeft and ImageTop.
  const RenderedBitmap bitmap = renderShapeBitmap(shape, true, nullptr);
  EXPECT_EQ(bitmap.image.size(), QSize(102, 52));
  EXPECT_EQ(shape.ImageLeft, 99);
  EXPECT_EQ(shape.ImageTop, 99);
  // The 0x8000 fill opacity gives alpha 128 at the centre. The pixel is premultiplied, so it is
  // unpremultiplied before its red is read.
  EXPECT_EQ(qAlpha(bitmap.image.pixel(51, 26)), 128) << "half-transparent fill";
  EXPECT_EQ(qRed(qUnpremultiply(bitmap.image.pixel(51, 26))), 255);
  // The mask has the bitmap's size and stores opacity as grey: 128 for the fill, more where the
  // opaque line lies over the edge, 0 outside.
  const RenderedBitmap mask = renderShapeMask(shape, true, nullptr);
  EXPECT_EQ(mask.image.size(), bitmap.image.size());
  EXPECT_EQ(mask.image.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(qGray(mask.image.pixel(51, 26)), 128) << "grey of the fill's opacity";
  EXPECT_GT(qGray(mask.image.pixel(1, 26)), 128) << "the opaque line over the edge";
  EXPECT_EQ(qGray(mask.image.pixel(0, 0)), 0) << "outside the shape";
}

} // namespace
} // namespace movelle::platform

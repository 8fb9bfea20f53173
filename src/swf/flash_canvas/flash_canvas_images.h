// Pictures of the Flash canvas: decoded images become lossless bitmap definitions (each picture
// once per movie), hatch and monochrome pattern tiles are coloured, and raster operations that
// SWF cannot blend are turned into transparency where that gives the same picture.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/movie/flash_image.h"

#include <cstdint>
#include <vector>

namespace movelle::swf {

class TFlashMovie;

// The 8 x 8 tile of a hatch brush: line pixels in `colour`, the others in `background`.
Image hatchTileImage(HatchStyle style, Rgba colour, Rgba background);
// A monochrome pattern with its dark pixels in `dark` and its light pixels in `light`.
Image recolourMonochrome(const Image& pattern, Rgba dark, Rgba light);
// What an image drawn with `op` leaves visible: AND keeps what white pixels cover, OR what black
// pixels cover (those become transparent); NOT-copy inverts the colours.
Image imageForRasterOp(const Image& image, RasterOp op);

// Bitmap definitions added to one movie, shared by the figures that use the same picture.
class CanvasImages {
public:
  explicit CanvasImages(TFlashMovie& movie) : movie_(&movie) {}
  // The definition of `image` (which must not be empty); opaque pictures are written without alpha.
  TFlashImage& add(const Image& image);
  TFlashImage& addHatch(HatchStyle style, Rgba colour, Rgba background);

private:
  TFlashMovie* movie_; // not owned
  struct Defined {
    uint64_t hash;
    Image image;
    TFlashImage* definition;
  };
  std::vector<Defined> defined_; // compared by content: equal pictures share one definition
};

// The image as a BMP picture (bottom-up rows): 24 bits when every pixel is opaque, else 32.
BmpImage bmpOfImage(const Image& image);

} // namespace movelle::swf

/*
 * Builds a movie that plays one effect on a test picture. galleryPixel gives the colour of each
 * pixel. addGalleryObject paints those pixels into a 32-bit bitmap and wraps it in an image-filled
 * shape. MakeGalleryMovie then describes that shape on the slide-sized stage in a TAnEffect and
 * hands it, frame by frame, to the entrance or exit generator. Each pass of the frame loop sets
 * the frame number, lets the generator place the object and shows the frame. The movie either runs
 * lead, effect and lead again, or ends stopped at a chosen step.
 */
#include "effects/effect_gallery.h"

#include "effects/effect_generators.h"
#include "effects/effect_math.h"
#include "swf/media/bmp_image.h"
#include "swf/movie/flash_image.h"
#include "swf/movie/flash_shape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace movelle::effects {
namespace {

// Each font pixel becomes an 8 × 8 block, so a letter is 40 × 56 pixels.
constexpr int kLetterScale = 8;
// "FX" in a 5 × 7 pixel font.
constexpr std::array<const char*, 7> kLetterF{"11111", "10000", "10000", "11110", "10000", "10000", "10000"};
constexpr std::array<const char*, 7> kLetterX{"10001", "10001", "01010", "00100", "01010", "10001", "10001"};

struct Rgb {
  uint8_t r, g, b;
};

// Four coloured quarters (so that cropping shows which part is seen), a dark border and white
// lettering across the middle.
Rgb galleryPixel(int x, int y) {
  const int w = kGalleryObjectWidth, h = kGalleryObjectHeight;
  // The 3-pixel border is tested first, so it wins over both the lettering and the quarters.
  if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) return {40, 40, 40};
  // Worked for the 200 × 100 object: top = (100 − 56) / 2 = 22 and left = (200 − 80 − 8) / 2 = 56,
  // so F spans x 56–95 and X spans x 104–143.
  const int letterW = 5 * kLetterScale, gap = kLetterScale, top = (h - 7 * kLetterScale) / 2;
  const int left = (w - 2 * letterW - gap) / 2;
  for (int letter = 0; letter < 2; ++letter) {
    const int lx = x - left - letter * (letterW + gap), ly = y - top;
    if (lx < 0 || ly < 0 || lx >= letterW || ly >= 7 * kLetterScale) continue;
    const auto& rows = letter == 0 ? kLetterF : kLetterX;
    // After the range check, the row index is 0–6 and the column index is 0–4, so both stay inside
    // the 5 × 7 pattern.
    if (rows[size_t(ly / kLetterScale)][lx / kLetterScale] == '1') return {255, 255, 255};
  }
  // The top-left quarter is red, the top-right green, the bottom-left blue and the bottom-right
  // amber.
  const bool right = x >= w / 2, bottom = y >= h / 2;
  if (!right && !bottom) return {220, 60, 60};
  if (right && !bottom) return {60, 170, 80};
  if (!right) return {60, 90, 210};
  return {240, 170, 40};
}

swf::TFlashShape& addGalleryObject(swf::TFlashMovie& movie) {
  swf::BmpImage bitmap;
  bitmap.width = kGalleryObjectWidth;
  bitmap.height = kGalleryObjectHeight;
  bitmap.bitCount = 32;
  bitmap.rowBytes = bitmap.width * 4;
  bitmap.redMask = 0x00FF0000u;
  bitmap.greenMask = 0x0000FF00u;
  bitmap.blueMask = 0x000000FFu;
  bitmap.alphaMask = 0xFF000000u;
  // Bytes are written blue, green, red, alpha, matching the masks: blue is the lowest byte and
  // alpha the highest.
  bitmap.pixels.resize(size_t(bitmap.rowBytes) * bitmap.height);
  for (int y = 0; y < kGalleryObjectHeight; ++y) {
    // Rows are addressed from the bottom, so picture row y is row height − 1 − y from the bottom.
    auto row = bitmap.rowFromBottom(uint32_t(kGalleryObjectHeight - 1 - y));
    for (int x = 0; x < kGalleryObjectWidth; ++x) {
      const Rgb c = galleryPixel(x, y);
      row[size_t(x) * 4 + 0] = c.b;
      row[size_t(x) * 4 + 1] = c.g;
      row[size_t(x) * 4 + 2] = c.r;
      row[size_t(x) * 4 + 3] = 255;
    }
  }
  // The image is added to the movie before the shape that uses it as its fill.
  auto& image = movie.AddIdentified(std::make_unique<swf::TFlashImage>());
  image.LoadFromBitmap(std::move(bitmap));
  auto& shape = movie.AddIdentified(std::make_unique<swf::TFlashShape>());
  shape.SetBounds(0, 0, kGalleryObjectWidth, kGalleryObjectHeight);
  shape.SetImageFill(image, 1);
  shape.Edges().MakeRectangle(kGalleryObjectWidth, kGalleryObjectHeight);
  return shape;
}

} // namespace

std::unique_ptr<swf::TFlashMovie> MakeGalleryMovie(int effectType, bool exit, int code,
                                                   const GalleryMovieOptions& options) {
  // Out-of-range options are clamped: 1–120 fps, and 0–60 seconds, with a non-finite duration
  // taken as 1 second.
  const int fps = std::clamp(options.FramesPerSecond, 1, 120);
  const double seconds = std::clamp(std::isfinite(options.Seconds) ? options.Seconds : 1.0, 0.0, 60.0);
  auto movie = std::make_unique<swf::TFlashMovie>(0, 0, kGalleryStageWidth, kGalleryStageHeight, float(fps), true);
  movie->SetBackgroundColor({255, 255, 255});
  swf::TFlashShape& object = addGalleryObject(*movie);

  TAnEffect effect;
  effect.Movie = movie.get();
  effect.Target = &object;
  effect.SlideWidth = kGalleryStageWidth;
  effect.SlideHeight = kGalleryStageHeight;
  effect.FrameRate = fps;
  effect.Direction = code;
  effect.Depth = 1;
  // The delay equals the lead, so the generator's frame window opens after the lead frames.
  effect.Delay = float(kGalleryLeadSeconds);
  effect.Duration = float(seconds);
  effect.X = kGalleryObjectX;
  effect.Y = kGalleryObjectY;
  effect.Width = kGalleryObjectWidth;
  effect.Height = kGalleryObjectHeight;

  // At 12 fps and 1 s: lead = 6 and length = 12, so last = 24 and frames 0–24 are made. With
  // StopAtStep 5, last = 11.
  const int lead = RoundEven(kGalleryLeadSeconds * fps), length = RoundEven(seconds * fps);
  const int last = options.StopAtStep ? lead + std::clamp(*options.StopAtStep, 0, length) : lead + length + lead;
  // An exit needs the object already on depth 1 during the lead; an entrance is placed by its
  // generator.
  if (exit) movie->PlaceObject(&object, 1).SetTranslate(kGalleryObjectX, kGalleryObjectY);
  for (int frame = 0; frame <= last; ++frame) {
    effect.Frame = frame;
    if (exit) GenerateExit(effectType, effect);
    else GenerateEntrance(effectType, effect);
    // Only a movie ended at a step gets a stop action; the others loop.
    if (frame == last && options.StopAtStep) movie->FrameActions().Stop();
    movie->ShowFrame();
  }
  return movie;
}

} // namespace movelle::effects

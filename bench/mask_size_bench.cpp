// Prints how much a masked effect adds to a slide movie: each masked entrance, 2 seconds at 24
// frames per second on a 200 × 100 object, with the bytes, mask shapes and mask sprites it adds.
//
//   mask_size_bench
#include "effects/effect_catalog.h"
#include "effects/effect_generators.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"

#include <cstdio>
#include <memory>

namespace {

using namespace movelle;

// Compressed movie size in bytes, the mask shapes (every shape except the target) and the sprites.
struct Figures {
  size_t bytes, shapes, sprites;
};

// Builds a 720 × 540, 24 fps compressed movie holding one blue 200 × 100 rectangle, and calls the
// entrance generator on every frame when withEffect is set.
Figures movieWith(int type, int code, bool withEffect) {
  swf::TFlashMovie movie(0, 0, 720, 540, 24, true);
  movie.SetCompressed(true);
  auto& object = movie.AddIdentified(std::make_unique<swf::TFlashShape>());
  object.SetBounds(0, 0, 200, 100);
  object.SetSolidColor(swf::SWFRGBA(0, 0, 255));
  object.Edges().MakeRectangle(200, 100);
  effects::TAnEffect effect;
  effect.Movie = &movie;
  effect.Target = &object;
  effect.SlideWidth = 720;
  effect.SlideHeight = 540;
  effect.FrameRate = 24;
  effect.Duration = 2;
  effect.Direction = code;
  effect.X = 260;
  effect.Y = 220;
  effect.Width = 200;
  effect.Height = 100;
  // Frames 0 to 48 inclusive give 49 ShowFrame calls: 2 s × 24 fps plus the first frame.
  for (int frame = 0; frame <= 48; ++frame) {
    effect.Frame = frame;
    if (withEffect) effects::GenerateEntrance(type, effect);
    movie.ShowFrame();
  }
  // The 1 subtracted is the target rectangle itself, so only the shapes the effect added are
  // counted.
  return {movie.SaveToBytes().size(), movie.Shapes().Count() - 1, movie.Sprites().Count()};
}

} // namespace

int main() {
  // Only entrance types in this list are reported.
  const int masked[] = {3, 4, 5, 6, 8, 9, 12, 13, 14, 16, 18, 20, 21, 22, 29};
  std::printf("%-16s %6s %10s %7s %8s\n", "effect", "code", "bytes", "masks", "sprites");
  // A baseline movie without the effect; its type and code are not used. The bytes column is each
  // masked movie minus this size.
  const Figures empty = movieWith(1, 0, false);
  for (const auto& effect : effects::EntranceCatalog()) {
    bool isMasked = false;
    for (int type : masked) isMasked = isMasked || type == effect.Type;
    if (!isMasked) continue;
    // Only the first code of each effect is measured, so Codes must not be empty.
    const int code = effect.Codes.front();
    const Figures f = movieWith(effect.Type, code, true);
    std::printf("%-16s %6d %10zu %7zu %8zu\n", effect.Name.c_str(), code, f.bytes - empty.bytes, f.shapes, f.sprites);
  }
  return 0;
}

// A stored GIF of several frames as a sprite that plays them: each frame as the GIF shows it
// (drawn over what the previous frame's disposal left), stretched over the shape, for as many
// movie frames as its delay lasts; the sprite repeats as often as the GIF does and then stays on
// its last frame.
#pragma once

#include <cstdint>
#include <span>

namespace movelle::pptfile {
class TDecodeBudget;
class TShape;
}
namespace movelle::swf {
class TFlashMovie;
class TFlashSprite;
} // namespace movelle::swf

namespace movelle::engine {

// Movie frames a GIF frame of `delayCentiseconds` lasts at `frameRate`: at least one; a delay
// of 0 or 1 hundredth is shown for a tenth of a second, as browsers do.
int GifDelayFrames(int delayCentiseconds, double frameRate);

// How many times the sprite plays the GIF's frames for its NETSCAPE2.0 loop count (-1 when the
// GIF has none): 0 for "forever"; without a count once, with a count N the first time and N
// repeats, as browsers do. A count whose plays would take more than `maxPlacements` placements of
// `frameCount` frames also plays forever: nobody watches a slide that long.
int GifPlays(int loopCount, size_t frameCount, size_t maxPlacements);

// The picture a picture shape shows when it is a stored GIF; empty otherwise.
std::span<const uint8_t> StoredGifOf(const pptfile::TShape& shape);

struct TGifPicture {
  std::span<const uint8_t> Bytes;
  int Width = 0, Height = 0; // of the shape, pixels
  bool FlipH = false, FlipV = false;
  // The presentation's decoding budget, charged with every frame before it is decoded; none: not
  // charged.
  pptfile::TDecodeBudget* Budget = nullptr;
};

// The sprite of a GIF of several frames, mirrored as the shape is; null (nothing added) when
// the GIF has one frame, is damaged, too large to play or past the budget: the caller then shows a
// still picture.
swf::TFlashSprite* AddAnimatedGif(swf::TFlashMovie& movie, const TGifPicture& gif, double frameRate);

} // namespace movelle::engine

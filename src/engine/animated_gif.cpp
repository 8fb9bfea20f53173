#include "engine/animated_gif.h"

#include "engine/image_shape.h"
#include "platform/gif_frames.h"
#include "pptfile/blip.h"
#include "pptfile/decode_budget.h"
#include "pptfile/picture_atom.h"
#include "pptfile/picture_draw.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "swf/movie/flash_image.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_place_object.h"
#include "swf/movie/flash_shape.h"
#include "swf/movie/flash_sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace movelle::engine {

namespace {

// Every composed frame is a bitmap of the whole GIF in the movie: a few million pixels at most.
constexpr platform::GifLimits kMoviePictureLimits{.maxPixels = uint64_t{1} << 22,
                                                  .maxFrames = 1024,
                                                  .maxTotalPixels = uint64_t{1} << 23};
// Placements written for the repeats of a GIF that stops: a few kilobytes of tags.
constexpr size_t kMaxRepeatPlacements = 4096;

} // namespace

int GifDelayFrames(int delayCentiseconds, double frameRate) {
  const int centiseconds = delayCentiseconds <= 1 ? 10 : delayCentiseconds;
  const double frames = std::round(centiseconds / 100.0 * frameRate);
  return int(std::clamp(frames, 1.0, double(std::numeric_limits<uint16_t>::max())));
}

int GifPlays(int loopCount, size_t frameCount, size_t maxPlacements) {
  if (loopCount == 0) return 0;
  const size_t plays = loopCount < 0 ? 1 : size_t(loopCount) + 1;
  if (frameCount == 0 || plays > maxPlacements / frameCount) return 0;
  return int(plays);
}

std::span<const uint8_t> StoredGifOf(const pptfile::TShape& shape) {
  if (!shape.PictureFormat) return {};
  const pptfile::TPictureAtom* atom =
      pptfile::PictureOf(*shape.PictureFormat, shape.Slide().Presentation().PictureStore());
  if (!atom) return {};
  const std::vector<uint8_t>& data = atom->Data(); // reading finds a GIF stored as a PNG
  if (atom->PictureType() != pptfile::kPictureGif) return {};
  return data;
}

swf::TFlashSprite* AddAnimatedGif(swf::TFlashMovie& movie, const TGifPicture& gif, double frameRate) {
  if (gif.Bytes.empty()) return nullptr;
  platform::GifAnimation animation;
  std::vector<QImage> frames;
  const platform::PixelReservation reserve = [&gif](uint64_t pixels) -> std::optional<std::string> {
    if (!gif.Budget || gif.Budget->TakePixels(pixels)) return std::nullopt;
    return gif.Budget->RefusePixels("the animation of a GIF picture (shown still)", pixels);
  };
  try {
    animation = platform::readGifFrames(gif.Bytes, kMoviePictureLimits, reserve);
    if (animation.frames.size() < 2) return nullptr;
    // Each composed frame is a picture of the whole screen.
    if (reserve(uint64_t(animation.width) * uint64_t(animation.height) * animation.frames.size())) return nullptr;
    frames = platform::composeGifFrames(animation, kMoviePictureLimits);
  } catch (const platform::GifError&) {
    return nullptr; // the picture is drawn as a still one
  }
  std::vector<swf::TFlashShape*> shapes;
  for (const QImage& frame : frames) {
    auto& image = movie.AddIdentified(std::make_unique<swf::TFlashImage>());
    LoadImageWithAlpha(image, frame);
    shapes.push_back(&AddImageShape(movie, image, gif.Width, gif.Height));
  }
  const int plays = GifPlays(animation.loopCount, frames.size(), kMaxRepeatPlacements);
  swf::TFlashSprite& sprite = movie.AddSprite();
  // Every frame, the last one too, for its own delay; a sprite that loops forever goes back to
  // its first frame by itself, one that stops is written out as many times as it plays.
  for (int play = 0; play < std::max(plays, 1); ++play) {
    for (size_t i = 0; i < shapes.size(); ++i) {
      swf::TFlashPlaceObject& place = sprite.PlaceObject(shapes[i], 1);
      place.Place().Move = play > 0 || i > 0; // each frame replaces the one before
      if (gif.FlipH || gif.FlipV) {
        place.SetScale(gif.FlipH ? -1 : 1, gif.FlipV ? -1 : 1);
        place.SetTranslate(gif.FlipH ? gif.Width : 0, gif.FlipV ? gif.Height : 0);
      }
      if (plays > 0 && play + 1 == plays && i + 1 == shapes.size()) {
        sprite.FrameActions().Stop(); // the last frame of the last play stays
        sprite.ShowFrame(1);
      } else {
        sprite.ShowFrame(uint16_t(GifDelayFrames(animation.frames[i].delayCentiseconds, frameRate)));
      }
    }
  }
  return &sprite;
}

} // namespace movelle::engine

// The frames of a GIF picture through giflib: each frame's rectangle, delay, disposal method and
// pixels, and the frames as composed on the logical screen, as a player shows them. Sizes and
// counts are checked before anything is allocated.
#pragma once

#include "platform/pixel_reservation.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace movelle::platform {

struct GifError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class GifDisposal : uint8_t {
  Unspecified = 0,
  Keep = 1,              // leave the frame in place
  RestoreBackground = 2, // clear the frame's rectangle (to transparent)
  RestorePrevious = 3,   // put back what was there before the frame
};

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0; // on the logical screen
  int delayCentiseconds = 0;
  GifDisposal disposal = GifDisposal::Unspecified;
  int transparentIndex = -1;
  bool interlaced = false;
  QImage image; // the frame's own rectangle, ARGB32, transparent pixels with alpha 0
};

struct GifAnimation {
  int width = 0, height = 0; // the logical screen
  int loopCount = -1;        // from the NETSCAPE2.0 extension (0 = forever); -1 when absent
  std::vector<GifFrame> frames;
};

struct GifLimits {
  uint64_t maxPixels = uint64_t{1} << 25;      // of the screen and of one frame
  size_t maxFrames = 4096;
  uint64_t maxTotalPixels = uint64_t{1} << 27; // all frames together, decoded or composed
};

// Reads every frame; each frame's pixels are reserved (when asked to) before they are allocated.
// Throws GifError naming the reason (not a GIF, damaged, too large, refused).
GifAnimation readGifFrames(std::span<const uint8_t> bytes, const GifLimits& limits = {},
                           const PixelReservation& reserve = {});

// The frames as shown one after another on the logical screen (ARGB32, screen-sized), each
// frame drawn over what the previous frame's disposal method left.
std::vector<QImage> composeGifFrames(const GifAnimation& animation, const GifLimits& limits = {});

} // namespace movelle::platform

/*
 * Decodes a GIF held in memory with giflib into per-frame ARGB images, then composes them into
 * full-screen pictures. readGifFrames walks the records in order: extensions set the pending
 * graphics control values or the loop count, and each image descriptor becomes a frame that takes
 * those values and then resets them. The size, frame-count and total-pixel limits are checked
 * before any pixel buffer is allocated, along with an optional reservation callback.
 * composeGifFrames replays the frames on one screen, applies each frame's disposal, and copies the
 * screen after each draw.
 */
#include "platform/gif_frames.h"

#include <gif_lib.h>

#include <QPainter>

#include <cstring>
#include <memory>
#include <string>

namespace movelle::platform {

namespace {

struct MemoryInput {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

// giflib's read callback copies at most the bytes left, treating a negative count as zero, and
// returns how many it copied, so reading past the end yields a short read.
int readFromMemory(GifFileType* gif, GifByteType* target, int count) {
  auto* input = static_cast<MemoryInput*>(gif->UserData);
  const size_t n = std::min<size_t>(static_cast<size_t>(std::max(count, 0)), input->bytes.size() - input->position);
  std::memcpy(target, input->bytes.data() + input->position, n);
  input->position += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    // The error code from closing is not used.
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

[[noreturn]] void fail(const std::string& what, int giflibError) {
  // GifErrorString may give null for an unknown code; only the description is used then.
  const char* reason = GifErrorString(giflibError);
  throw GifError("the GIF picture " + what + (reason ? std::string(" (") + reason + ")" : std::string()));
}

// Holds the last graphics control extension's values, which apply to the next image only; -1 means
// no transparent index.
struct PendingControl {
  int delay = 0;
  GifDisposal disposal = GifDisposal::Unspecified;
  int transparentIndex = -1;
};

// Skips the remaining sub-blocks of an extension.
void skipExtensionBlocks(GifFileType* gif, GifByteType* block) {
  while (block) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) fail("has a damaged extension", gif->Error);
  }
}

void readExtension(GifFileType* gif, PendingControl& control, GifAnimation& animation) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) fail("has a damaged extension", gif->Error);
  if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
    GraphicsControlBlock gcb{};
    DGifExtensionToGCB(block[0], block + 1, &gcb);
    control.delay = gcb.DelayTime;
    // Only modes 0 to 3 map onto GifDisposal by number; any other mode becomes Unspecified.
    control.disposal = gcb.DisposalMode >= 0 && gcb.DisposalMode <= 3 ? static_cast<GifDisposal>(gcb.DisposalMode)
                                                                      : GifDisposal::Unspecified;
    control.transparentIndex = gcb.TransparentColor;
  } else if (code == APPLICATION_EXT_FUNC_CODE && block && block[0] == 11 && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) fail("has a damaged extension", gif->Error);
    // The loop count is in the sub-block after NETSCAPE2.0: byte 1 must be sub-block id 1, and
    // bytes 2 and 3 hold the count low byte first, so 0x2C 0x01 gives 300.
    if (block && block[0] >= 3 && block[1] == 1) animation.loopCount = block[2] | (block[3] << 8);
  }
  // The remaining sub-blocks must be consumed so the next DGifGetRecordType starts on a record
  // boundary.
  skipExtensionBlocks(gif, block);
}

GifFrame readFrame(GifFileType* gif, PendingControl& control, const GifLimits& limits, uint64_t& totalPixels,
                   const PixelReservation& reserve) {
  if (DGifGetImageDesc(gif) == GIF_ERROR) fail("has a damaged frame header", gif->Error);
  const GifImageDesc& desc = gif->Image;
  GifFrame frame;
  frame.left = desc.Left;
  frame.top = desc.Top;
  frame.width = desc.Width;
  frame.height = desc.Height;
  frame.interlaced = desc.Interlace;
  frame.delayCentiseconds = control.delay;
  frame.disposal = control.disposal;
  frame.transparentIndex = control.transparentIndex;
  // The reset means a frame without its own control extension gets no delay, unspecified disposal
  // and no transparency.
  control = {};
  const uint64_t pixels = uint64_t(frame.width) * uint64_t(frame.height);
  // These checks run before any buffer is allocated: the frame's own area, the running total over
  // all frames, then the caller's reservation, whose returned message refuses the frame.
  if (frame.width <= 0 || frame.height <= 0) throw GifError("the GIF picture has a frame of no size");
  if (pixels > limits.maxPixels) throw GifError("a frame of the GIF picture is too large (" + std::to_string(frame.width) + " x " + std::to_string(frame.height) + ")");
  totalPixels += pixels;
  if (totalPixels > limits.maxTotalPixels) throw GifError("the GIF picture's frames are too large together");
  if (reserve)
    if (const auto refused = reserve(pixels)) throw GifError(*refused);
  // A frame's local color map takes precedence over the global one; with neither, every pixel
  // comes out transparent.
  const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  std::vector<GifPixelType> indexes(static_cast<size_t>(pixels));
  const auto readRow = [&](int row) {
    if (DGifGetLine(gif, indexes.data() + size_t(row) * size_t(frame.width), frame.width) == GIF_ERROR)
      fail("is cut short or damaged", gif->Error);
  };
  if (frame.interlaced) {
    // Interlaced rows arrive in four passes: every 8th row from 0, every 8th from 4, every 4th
    // from 2, then every 2nd from 1. For height 10 the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9, and
    // each row is stored at its display position.
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int row = kStart[pass]; row < frame.height; row += kStep[pass]) readRow(row);
  } else {
    for (int row = 0; row < frame.height; ++row) readRow(row);
  }
  frame.image = QImage(frame.width, frame.height, QImage::Format_ARGB32);
  if (frame.image.isNull()) throw GifError("not enough memory for a frame of the GIF picture");
  for (int y = 0; y < frame.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(frame.image.scanLine(y));
    for (int x = 0; x < frame.width; ++x) {
      const int index = indexes[size_t(y) * size_t(frame.width) + size_t(x)];
      // The transparent index and any index beyond the color map give a fully transparent pixel.
      if (index == frame.transparentIndex || !colors || index >= colors->ColorCount) {
        line[x] = qRgba(0, 0, 0, 0);
      } else {
        const GifColorType& c = colors->Colors[index];
        line[x] = qRgb(c.Red, c.Green, c.Blue);
      }
    }
  }
  return frame;
}

} // namespace

GifAnimation readGifFrames(std::span<const uint8_t> bytes, const GifLimits& limits, const PixelReservation& reserve) {
  MemoryInput input{bytes};
  int error = 0;
  GifHandle gif(DGifOpen(&input, readFromMemory, &error));
  if (!gif) fail("cannot be opened", error);
  GifAnimation animation;
  animation.width = gif->SWidth;
  animation.height = gif->SHeight;
  if (animation.width <= 0 || animation.height <= 0) throw GifError("the GIF picture has no size");
  // The logical screen is checked against the same per-picture pixel limit as the frames.
  if (uint64_t(animation.width) * uint64_t(animation.height) > limits.maxPixels)
    throw GifError("the GIF picture is too large (" + std::to_string(animation.width) + " x " +
                   std::to_string(animation.height) + ")");
  PendingControl control;
  uint64_t totalPixels = 0;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      // Pictures often end without their terminator; the frames read so far stand.
      if (!animation.frames.empty()) break;
      fail("is cut short or damaged", gif->Error);
    }
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      readExtension(gif.get(), control, animation);
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      // The frame count is checked before decoding, so maxFrames frames are accepted and the next
      // one fails.
      if (animation.frames.size() >= limits.maxFrames) throw GifError("the GIF picture has too many frames");
      animation.frames.push_back(readFrame(gif.get(), control, limits, totalPixels, reserve));
    } else {
      fail("has an unknown record", gif->Error);
    }
  }
  // A stream that reaches its terminator without any image is rejected.
  if (animation.frames.empty()) throw GifError("the GIF picture has no frames");
  return animation;
}

std::vector<QImage> composeGifFrames(const GifAnimation& animation, const GifLimits& limits) {
  const uint64_t screenPixels = uint64_t(animation.width) * uint64_t(animation.height);
  // Composition keeps one full-screen copy per frame, so the screen area times the frame count
  // must fit the total pixel limit.
  if (screenPixels == 0 || screenPixels > limits.maxPixels ||
      screenPixels * animation.frames.size() > limits.maxTotalPixels)
    throw GifError("the GIF picture's composed frames are too large together");
  QImage screen(animation.width, animation.height, QImage::Format_ARGB32);
  screen.fill(Qt::transparent);
  std::vector<QImage> composed;
  for (const GifFrame& frame : animation.frames) {
    // Restore-previous needs the screen as it was before this frame is drawn.
    const QImage before = frame.disposal == GifDisposal::RestorePrevious ? screen.copy() : QImage();
    {
      // The painter is scoped so it ends before the screen is copied.
      QPainter painter(&screen);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      // Source-over keeps earlier content wherever the frame's pixels are transparent.
      painter.drawImage(frame.left, frame.top, frame.image);
    }
    composed.push_back(screen.copy());
    if (frame.disposal == GifDisposal::RestoreBackground) {
      QPainter painter(&screen);
      // Source mode makes the transparent fill replace pixels instead of blending into them; other
      // disposals leave the frame on the screen.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.fillRect(frame.left, frame.top, frame.width, frame.height, Qt::transparent);
    } else if (frame.disposal == GifDisposal::RestorePrevious) {
      screen = before;
    }
  }
  return composed;
}

} // namespace movelle::platform

// GIF frames through giflib: rectangles, delays and disposal methods of a fixture made with
// ImageMagick, frames composed as a player shows them, and refusals of damaged or oversized
// pictures.
#include "platform/gif_frames.h"

#include "../swf/media/media_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace movelle::platform {
namespace {

// 8 x 8 screen: red 8 x 8 kept; lime 4 x 4 at 2,2 cleared to the background; blue 2 x 2 at 0,0
// restoring the previous picture.
const std::vector<uint8_t> kFrames = test::readBytes("tests/data/pictures/frames.gif");

TEST(GifFrames, FramesKeepTheirRectanglesDelaysAndDisposal) {
  // The fixture holds three frames, described in the comment on kFrames.
  const GifAnimation gif = readGifFrames(kFrames);
  EXPECT_EQ(gif.width, 8);
  EXPECT_EQ(gif.height, 8);
  EXPECT_EQ(gif.loopCount, 0) << "loops forever";
  const struct {
    int left, top, width, height, delay;
    GifDisposal disposal;
    QRgb colour;
  } expected[] = {
      {0, 0, 8, 8, 10, GifDisposal::Keep, qRgb(255, 0, 0)},
      {2, 2, 4, 4, 20, GifDisposal::RestoreBackground, qRgb(0, 255, 0)},
      {0, 0, 2, 2, 30, GifDisposal::RestorePrevious, qRgb(0, 0, 255)},
  };
  // This is an ASSERT rather than an EXPECT, because a wrong frame count would make the indexing
  // into expected below go out of bounds.
  ASSERT_EQ(gif.frames.size(), std::size(expected));
  for (size_t i = 0; i < gif.frames.size(); ++i) {
    SCOPED_TRACE(i);
    const GifFrame& frame = gif.frames[i];
    EXPECT_EQ(frame.left, expected[i].left);
    EXPECT_EQ(frame.top, expected[i].top);
    EXPECT_EQ(frame.width, expected[i].width);
    EXPECT_EQ(frame.height, expected[i].height);
    EXPECT_EQ(frame.delayCentiseconds, expected[i].delay);
    EXPECT_EQ(frame.disposal, expected[i].disposal);
    // A frame's image is only its own rectangle, not the 8 by 8 screen. Its pixel (0,0) is
    // therefore the frame's first pixel wherever the frame sits.
    EXPECT_EQ(frame.image.size(), QSize(expected[i].width, expected[i].height));
    EXPECT_EQ(frame.image.pixel(0, 0), expected[i].colour);
  }
}

TEST(GifFrames, ComposedFramesFollowTheDisposalMethods) {
  // Composed frames are whole screens. Each shows the earlier frames after their disposal, with
  // the current frame drawn over them.
  const std::vector<QImage> frames = composeGifFrames(readGifFrames(kFrames));
  ASSERT_EQ(frames.size(), 3u);
  // Probes at (3,3) and (5,5) lie inside the lime rectangle, which spans 2 to 5. By frame 2 that
  // rectangle has been cleared to transparent. Points (6,6), (7,7) and (2,0) lie outside it and
  // keep the red of frame 0.
  const QRgb red = qRgb(255, 0, 0), lime = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), clear = qRgba(0, 0, 0, 0);
  const struct {
    size_t frame;
    int x, y;
    QRgb colour;
  } probes[] = {
      {0, 0, 0, red},  {0, 7, 7, red},  {1, 0, 0, red},  {1, 3, 3, lime}, {1, 6, 6, red},
      {2, 0, 0, blue}, {2, 3, 3, clear}, {2, 5, 5, clear}, {2, 7, 7, red}, {2, 2, 0, red},
  };
  for (const auto& p : probes) {
    EXPECT_EQ(frames[p.frame].size(), QSize(8, 8));
    const QRgb got = frames[p.frame].pixel(p.x, p.y);
    // A pixel with alpha 0 is folded to clear. Only its transparency is compared, not whatever
    // colour bits it keeps.
    EXPECT_EQ(qAlpha(got) == 0 ? clear : got, p.colour) << "frame " << p.frame << " at " << p.x << "," << p.y;
  }
}

TEST(GifFrames, DamagedAndOversizedPicturesAreRefused) {
  // The first 30 bytes stop inside the first frame.
  std::vector<uint8_t> cut(kFrames.begin(), kFrames.begin() + 30);
  std::vector<uint8_t> huge = kFrames;
  huge[6] = huge[7] = huge[8] = huge[9] = 0xFF; // a 65535 x 65535 screen
  GifLimits twoFrames;
  // The fixture has three frames, one more than this limit allows.
  twoFrames.maxFrames = 2;
  GifLimits fewPixels;
  // Frame 0 has 64 pixels and fits under 70. Frame 1 adds 4 * 4 = 16 for a total of 80, which is
  // over the limit.
  fewPixels.maxTotalPixels = 70; // the first frame alone has 64
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    GifLimits limits;
    const char* words;
  } cases[] = {
      {"not a gif", {'P', 'K', 3, 4}, {}, "cannot be opened"},
      {"cut in the first frame", cut, {}, "GIF picture"},
      {"screen too large", huge, {}, "too large"},
      {"too many frames", kFrames, twoFrames, "too many frames"},
      {"frames too large together", kFrames, fewPixels, "too large together"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must fail with a GifError whose message includes the given words.
    test::expectError<GifError>([&] { readGifFrames(c.bytes, c.limits); }, c.words);
  }
}

} // namespace
} // namespace movelle::platform

// Animated GIF pictures as sprites: movie frames per GIF frame at the movie's frame rate, every
// frame (the last one too) as the GIF shows it after the previous frame's disposal, the GIF's
// loop count, mirroring, and the still picture kept for GIFs that cannot play.
#include "engine_test_support.h"
#include "text_test_support.h"

#include "engine/animated_gif.h"
#include "pptfile/decode_budget.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_sprite.h"

#include "../swf/media/media_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace movelle::engine::test {
namespace {

// 8 x 8 screen, looping forever: red 8 x 8 kept (0.1 s); lime 4 x 4 at 2,2 cleared to the
// background (0.2 s); blue 2 x 2 at 0,0 restoring the previous picture (0.3 s).
const std::vector<uint8_t> kFrames = movelle::test::readBytes("tests/data/pictures/frames.gif");
constexpr size_t kLoopCountAt = 0x2B;             // the NETSCAPE2.0 extension's loop count
constexpr size_t kLoopExtensionAt = 0x1B, kLoopExtensionSize = 19;
constexpr size_t kSecondFrameAt = 0x43;           // the second frame's control extension

std::vector<uint8_t> withLoopCount(uint16_t count) {
  std::vector<uint8_t> bytes = kFrames;
  bytes[kLoopCountAt] = uint8_t(count & 0xFF);
  bytes[kLoopCountAt + 1] = uint8_t(count >> 8);
  return bytes;
}

std::vector<uint8_t> withoutLoopCount() {
  std::vector<uint8_t> bytes = kFrames;
  bytes.erase(bytes.begin() + kLoopExtensionAt, bytes.begin() + kLoopExtensionAt + kLoopExtensionSize);
  return bytes;
}

// One placement of the sprite and the movie frames it stays.
struct GifStep {
  uint16_t character = 0;
  bool move = false;
  int frames = 0;
  bool stops = false;
  swf::TSWFMatrix matrix;
};

struct PlayedGif {
  std::vector<GifStep> steps;
  std::vector<swf::TSWFDefineBitsLossless> bitmaps;
  std::vector<int> frames() const {
    std::vector<int> counts;
    for (const GifStep& step : steps) counts.push_back(step.frames);
    return counts;
  }
};

bool stopsPlaying(const swf::TSWFDoAction& action) {
  return std::any_of(action.Actions.begin(), action.Actions.end(), [](const auto& a) {
    const auto* plain = std::get_if<swf::TSWFActionPlain>(&a);
    return plain && plain->ActionCode == swf::kActionStop;
  });
}

// The GIF's sprite written into a movie and read back; no steps when nothing was added.
PlayedGif playGif(std::span<const uint8_t> gif, double frameRate, bool flipH = false, bool flipV = false,
                  pptfile::TDecodeBudget* budget = nullptr) {
  ensureGuiApplication();
  swf::TFlashMovie movie(0, 0, 720, 540, float(frameRate), true);
  PlayedGif played;
  swf::TFlashSprite* sprite = AddAnimatedGif(movie, {gif, 80, 40, flipH, flipV, budget}, frameRate);
  if (!sprite) {
    EXPECT_TRUE(movie.ObjectList().empty()) << "a GIF that does not play adds nothing";
    return played;
  }
  movie.PlaceObject(sprite, 10);
  movie.ShowFrame();
  const auto tags = savedTags(movie);
  played.bitmaps = tagsOf<swf::TSWFDefineBitsLossless>(tags);
  const auto sprites = tagsOf<swf::TSWFDefineSprite>(tags);
  EXPECT_EQ(sprites.size(), 1u);
  if (sprites.empty()) return played;
  for (const auto& tag : sprites[0].ControlTags) {
    if (const auto* place = std::get_if<swf::TSWFPlaceObject2>(&tag.AsVariant())) {
      EXPECT_EQ(place->Depth, 1);
      played.steps.push_back({place->CharacterId.value_or(0), place->Move, 0, false, place->Matrix.value_or(swf::TSWFMatrix{})});
    } else if (std::holds_alternative<swf::TSWFShowFrame>(tag.AsVariant())) {
      if (played.steps.empty()) ADD_FAILURE() << "a frame before the first placement";
      else ++played.steps.back().frames;
    } else if (const auto* action = std::get_if<swf::TSWFDoAction>(&tag.AsVariant())) {
      if (!played.steps.empty() && stopsPlaying(*action)) played.steps.back().stops = true;
    }
  }
  return played;
}

TEST(AnimatedGif, DelaysBecomeMovieFramesAtTheFrameRate) {
  const struct {
    int centiseconds;
    double frameRate;
    int frames;
  } cases[] = {
      {10, 12, 1}, {20, 12, 2}, {30, 12, 4}, {50, 12, 6}, {100, 24, 24}, {30, 24, 7},
      // a delay of 0 or 1 hundredth lasts a tenth of a second, as browsers show it
      {0, 12, 1}, {1, 30, 3}, {2, 30, 1},
      // never less than one frame, never more than a ShowFrame count holds
      {3, 12, 1}, {65535, 100, 65535},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GifDelayFrames(c.centiseconds, c.frameRate), c.frames) << c.centiseconds << " cs at " << c.frameRate;
}

TEST(AnimatedGif, PlaysFollowTheLoopCount) {
  const struct {
    int loopCount;
    size_t frameCount;
    int plays;
  } cases[] = {
      {0, 3, 0},    // forever
      {-1, 3, 1},   // no loop count: once
      {1, 3, 2},    // once and one repeat
      {2, 3, 3},
      {1364, 3, 1365}, {1365, 3, 0}, // 4098 placements: too many to write out, loops forever
      {65535, 1024, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GifPlays(c.loopCount, c.frameCount, 4096), c.plays) << "loop count " << c.loopCount;
}

// The frames of the sprite: every GIF frame, the last one too, for its own delay (not twice it),
// in the order and number of plays the GIF asks for.
TEST(AnimatedGif, SpriteShowsEveryFrameForItsDelayAndLoopsLikeTheGif) {
  const struct {
    const char* name;
    std::vector<uint8_t> gif;
    double frameRate;
    std::vector<int> frames;
    bool stops;
  } cases[] = {
      {"forever at 12", kFrames, 12, {1, 2, 4}, false},
      {"forever at 24", kFrames, 24, {2, 5, 7}, false},
      {"no loop count: once, ends on the last frame", withoutLoopCount(), 12, {1, 2, 1}, true},
      {"loop count 2: three plays", withLoopCount(2), 12, {1, 2, 4, 1, 2, 4, 1, 2, 1}, true},
      {"a count too long to write out loops forever", withLoopCount(65535), 12, {1, 2, 4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayedGif played = playGif(c.gif, c.frameRate);
    EXPECT_EQ(played.frames(), c.frames);
    ASSERT_EQ(played.steps.size(), c.frames.size());
    ASSERT_EQ(played.bitmaps.size(), 3u) << "one bitmap per GIF frame, shared by the plays";
    for (size_t i = 0; i < played.steps.size(); ++i) {
      EXPECT_EQ(played.steps[i].move, i > 0) << "each frame replaces the one before, step " << i;
      EXPECT_EQ(played.steps[i].stops, c.stops && i + 1 == played.steps.size()) << "step " << i;
      EXPECT_EQ(played.steps[i].character, played.steps[i % 3].character) << "step " << i;
    }
    EXPECT_NE(played.steps[0].character, played.steps[1].character);
    EXPECT_NE(played.steps[1].character, played.steps[2].character);
  }
}

// ARGB of a pixel of a 32-bit lossless bitmap (premultiplied; opaque or clear here).
uint32_t bitmapPixel(const swf::TSWFDefineBitsLossless& bitmap, int x, int y) {
  std::vector<uint8_t> pixels(size_t(bitmap.Width) * bitmap.Height * 4);
  uLongf size = uLongf(pixels.size());
  EXPECT_EQ(uncompress(pixels.data(), &size, bitmap.ZlibData.data(), uLong(bitmap.ZlibData.size())), Z_OK);
  const uint8_t* p = &pixels[(size_t(y) * bitmap.Width + size_t(x)) * 4];
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

TEST(AnimatedGif, EachFrameIsTheWholePictureAfterTheDisposalOfTheOneBefore) {
  const PlayedGif played = playGif(kFrames, 12);
  ASSERT_EQ(played.bitmaps.size(), 3u);
  constexpr uint32_t red = 0xFFFF0000, lime = 0xFF00FF00, blue = 0xFF0000FF, clear = 0;
  const struct {
    size_t frame;
    int x, y;
    uint32_t argb;
  } probes[] = {
      {0, 0, 0, red},  {0, 7, 7, red},
      {1, 0, 0, red},  {1, 3, 3, lime}, {1, 7, 7, red},                   // drawn over the kept red
      {2, 0, 0, blue}, {2, 3, 3, clear}, {2, 5, 5, clear}, {2, 7, 7, red}, // lime's square cleared
  };
  for (const auto& bitmap : played.bitmaps) {
    EXPECT_EQ(bitmap.Width, 8);
    EXPECT_EQ(bitmap.Height, 8);
  }
  for (const auto& p : probes) {
    const uint32_t got = bitmapPixel(played.bitmaps[p.frame], p.x, p.y);
    EXPECT_EQ(got >> 24 == 0 ? clear : got, p.argb) << "frame " << p.frame << " at " << p.x << "," << p.y;
  }
}

TEST(AnimatedGif, AMirroredShapeMirrorsEveryFrameWithinItsBox) {
  const struct {
    bool flipH, flipV;
    bool negativeX, negativeY;
    int32_t translateX, translateY; // twips: the 80 x 40 box
  } cases[] = {
      {true, false, true, false, 80 * 20, 0},
      {false, true, false, true, 0, 40 * 20},
      {true, true, true, true, 80 * 20, 40 * 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.flipH) + std::to_string(c.flipV));
    const PlayedGif played = playGif(kFrames, 12, c.flipH, c.flipV);
    ASSERT_EQ(played.steps.size(), 3u);
    for (const GifStep& step : played.steps) {
      EXPECT_EQ(step.matrix.ScaleX < 0, c.negativeX);
      EXPECT_EQ(step.matrix.ScaleY < 0, c.negativeY);
      EXPECT_EQ(step.matrix.TranslateX, c.translateX);
      EXPECT_EQ(step.matrix.TranslateY, c.translateY);
    }
  }
  for (const GifStep& step : playGif(kFrames, 12).steps) EXPECT_FALSE(step.matrix.HasScale) << "unmirrored";
}

TEST(AnimatedGif, AGifThatCannotPlayAddsNothing) {
  std::vector<uint8_t> oneFrame(kFrames.begin(), kFrames.begin() + kSecondFrameAt);
  oneFrame.push_back(0x3B); // the trailer
  const std::vector<uint8_t> cut(kFrames.begin(), kFrames.begin() + 30);
  std::vector<uint8_t> huge = kFrames;
  huge[6] = huge[7] = huge[8] = huge[9] = 0xFF; // a 65535 x 65535 screen
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"one frame", oneFrame}, {"cut short", cut}, {"too large", huge}, {"empty", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(playGif(c.bytes, 12).steps.empty());
  }
}

// The frames are charged to the presentation's decoding budget: each decoded frame, then the
// composed frames of the whole screen. Past it the GIF is shown still, and the budget says why.
TEST(AnimatedGif, AGifPastThePresentationsBudgetAddsNothingAndSaysWhy) {
  const uint64_t screen = uint64_t(kFrames[6] | kFrames[7] << 8) * uint64_t(kFrames[8] | kFrames[9] << 8);
  const struct {
    const char* name;
    uint64_t pixels;
    bool plays;
  } cases[] = {
      {"nothing left", 0, false},
      {"room for the decoded frames only", 3 * screen, false},
      {"room for the decoded and the composed frames", 6 * screen, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pptfile::TDecodeBudget budget({.MaxBytes = 1 << 20, .MaxPixels = c.pixels});
    EXPECT_EQ(playGif(kFrames, 12, false, false, &budget).steps.empty(), !c.plays);
    if (c.plays) {
      EXPECT_TRUE(budget.Refusals().empty());
    } else {
      ASSERT_EQ(budget.Refusals().size(), 1u);
      EXPECT_THAT(budget.Refusals()[0], testing::HasSubstr("GIF picture (shown still) left out"));
    }
  }
}

// tests/data/presentations/animated_gif.ppt: one slide with a picture shape holding an animated GIF.
TEST(AnimatedGif, TheSlideMovieOfAPresentationPlaysItsGif) {
  ScratchFolder out("animated-gif");
  auto converter = makeConverter(true);
  ASSERT_TRUE(converter->SetOutputFolder(out.path() / "data"));
  ASSERT_EQ(converter->Convert("tests/data/presentations/animated_gif.ppt"), 0) << converter->LastError();
  const auto tags = fileTags(out.path() / "data" / "Slide1.swf");
  size_t playing = 0;
  for (const auto& sprite : tagsOf<swf::TSWFDefineSprite>(tags)) {
    const auto placed = std::count_if(sprite.ControlTags.begin(), sprite.ControlTags.end(), [](const auto& tag) {
      return std::holds_alternative<swf::TSWFPlaceObject2>(tag.AsVariant());
    });
    if (sprite.FrameCount > 1 && placed > 1) ++playing;
  }
  EXPECT_EQ(playing, 1u) << "one sprite plays the GIF's frames";
}

} // namespace
} // namespace movelle::engine::test

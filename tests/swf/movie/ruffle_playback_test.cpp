// Plays a movie built with the movie builder in Ruffle (headless Chromium) and checks what a
// user would see and what its scripts print: a gradient shape, a half-transparent placement,
// a sprite, a button and frame actions that call gotoSlide(3) the way slide buttons do.
#include "../../player/ruffle_harness.h"

#include "swf/movie/flash_movie.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace movelle::swf {
namespace {

// A rectangle in twips filled with fill style 1.
TSWFDefineShape rectangleShape(int32_t x, int32_t y, int32_t w, int32_t h, TSWFFillStyle fill) {
  TSWFDefineShape shape;
  shape.TagCode = 32;
  shape.ShapeBounds = TSWFRect::FromBounds(x, y, x + w, y + h);
  shape.Shape.FillStyles.push_back(std::move(fill));
  TSWFStyleChangeRecord start;
  start.SetMoveTo(x, y);
  start.SetFillStyle1(1);
  shape.Shape.Records = {start, TSWFStraightEdgeRecord{w, 0}, TSWFStraightEdgeRecord{0, h},
                         TSWFStraightEdgeRecord{-w, 0}, TSWFStraightEdgeRecord{0, -h}, TSWFEndShapeRecord{}};
  return shape;
}

// `_global.bPause = false; gotoSlide(slide)` as the engine writes it for a link.
void jumpToSlide(TFlashActionScript& script, int32_t slide) {
  script.Push({TPushValueInfo::String("_global")});
  script.GetVariable();
  script.Push({TPushValueInfo::String("bPause"), TPushValueInfo::Boolean(false)});
  script.SetMember();
  script.Push({TPushValueInfo::Integer(slide), TPushValueInfo::Integer(1), TPushValueInfo::String("gotoSlide")});
  script.CallFunction();
  script.Pop();
}

// The player's gotoSlide, here a stub that traces its argument.
void defineTracingGotoSlide(TFlashActionScript& script) {
  uint32_t end = script.NewMarker();
  script.DefineFunction("gotoSlide", {"n"}, end);
  script.Push({TPushValueInfo::String("n")});
  script.GetVariable();
  script.Trace();
  script.PlaceMarker(end);
}

// 200 x 150 pixels: gradient on the left half, a half-transparent green box top right (60
// pixels high, white below), a sprite with a yellow box bottom right, a black button top left.
std::vector<uint8_t> buildDemoMovie() {
  TFlashMovie movie(0, 0, 200, 150, 12, true);
  movie.SetCompressed(true);
  movie.SetVersion(7);
  movie.SetBackgroundColor({255, 255, 255});

  TSWFMatrix gradientMatrix; // the gradient square (32768 twips) spread over 2000 twips
  gradientMatrix.SetScale(2000.0f / 32768.0f, 3000.0f / 32768.0f);
  gradientMatrix.SetTranslate(1000, 1500);
  auto& gradient = movie.AddDefinition(rectangleShape(
      0, 0, 2000, 3000,
      TSWFFillStyle::LinearGradient(gradientMatrix, {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}})));
  movie.PlaceObject(&gradient, 1);

  auto& green = movie.AddDefinition(rectangleShape(2000, 0, 2000, 1200, TSWFFillStyle::Solid({0, 255, 0, 255})));
  auto& halfGreen = movie.PlaceObject(&green, 2);
  halfGreen.ColorTransform().SetMultA(128);

  auto& yellow = movie.AddDefinition(rectangleShape(0, 0, 2000, 1500, TSWFFillStyle::Solid({255, 255, 0, 255})));
  auto& sprite = movie.AddSprite(&yellow);
  movie.PlaceObject(&sprite, 3).SetTranslate(100, 75);

  auto& black = movie.AddDefinition(rectangleShape(200, 200, 400, 400, TSWFFillStyle::Solid({0, 0, 0, 255})));
  auto& button = movie.AddButton(false, true);
  button.AddRecord(&black, kButtonUp | kButtonDown | kButtonHitTest, 1);
  button.AddRecord(&black, kButtonOver, 1).Matrix.SetScale(1.02f, 1.02f);
  jumpToSlide(button.OnReleaseActions(), 3);
  movie.PlaceObject(&button, 4);

  defineTracingGotoSlide(movie.FrameActions());
  jumpToSlide(movie.FrameActions(), 3);
  movie.FrameActions().Stop();
  movie.ShowFrame();
  return movie.SaveToBytes();
}

TEST(RufflePlayback, DemoMovieShowsItsPicturesAndTracesTheSlideJump) {
  if (auto reason = test::RuffleUnavailableReason()) GTEST_SKIP() << reason.value();
  auto folder = std::filesystem::path(MOVELLE_BINARY_DIR) / "swf-player-output";
  std::filesystem::create_directories(folder);
  auto swfPath = folder / "demo.swf";
  auto bytes = buildDemoMovie();
  {
    std::ofstream out(swfPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  struct Probe {
    int x, y;
    std::array<int, 4> expected;
    const char* what;
  };
  const Probe probes[] = {
      {3, 140, {255, 0, 0, 255}, "left edge of the gradient is red"},
      {97, 140, {0, 0, 255, 255}, "right edge of the gradient is blue"},
      {150, 30, {127, 255, 127, 255}, "green at half alpha over white"},
      {150, 112, {255, 255, 0, 255}, "yellow box inside the sprite"},
      {20, 20, {0, 0, 0, 255}, "black button in its up state"},
      {150, 67, {255, 255, 255, 255}, "white background between the boxes"},
  };
  test::RuffleRequest request{.swf = swfPath.string(), .screenshot = (folder / "demo.png").string(), .frames = 2,
                              .clicks = {{20, 20}}, .probes = {}};
  for (const auto& p : probes) request.probes.push_back({p.x, p.y});
  test::RuffleRun run = test::PlayInRuffle(request);

  ASSERT_EQ(run.exitCode, 0) << run.json;
  ASSERT_TRUE(run.loaded) << run.json;
  // Once from the frame actions, once from the click on the button.
  EXPECT_EQ(run.trace, (std::vector<std::string>{"3", "3"})) << run.json;
  EXPECT_TRUE(run.warnings.empty()) << run.json;
  EXPECT_TRUE(run.errors.empty()) << run.json;
  ASSERT_EQ(run.probes.size(), std::size(probes)) << run.json;
  for (size_t i = 0; i < std::size(probes); ++i) {
    ASSERT_TRUE(run.probes[i].has_value()) << probes[i].what;
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR((*run.probes[i])[c], probes[i].expected[c], 12) << probes[i].what << " channel " << c << "\n" << run.json;
  }
}

} // namespace
} // namespace movelle::swf

// Animated pictures keep playing in step when an effect places them anew in every frame.
#include "effects/effect_generators.h"
#include "effects_test_support.h"
#include "swf/movie/flash_sprite.h"

#include <gtest/gtest.h>

namespace movelle::effects {
namespace {

// A sprite of `frames` frames standing for an animated picture.
swf::TFlashSprite& animatedPicture(test::EffectBench& bench, int frames) {
  // One ShowFrame per requested frame gives the sprite `frames` frames. It then replaces the
  // bench's plain shape as the effect's target.
  swf::TFlashSprite& sprite = bench.Movie->AddSprite(bench.Object);
  for (int i = 0; i < frames; ++i) sprite.ShowFrame();
  bench.Effect.Target = &sprite;
  return sprite;
}

// The placement takes the sprite's character id as its name. The frame actions must address that
// name, push the frame, go there and play, and then set an empty target again so later actions no
// longer address the picture.
TEST(AnimatedPictureSync, TheFrameReachedIsPlayedFromCountingFromOne) {
  test::EffectBench bench(30, 23);
  swf::TFlashSprite& picture = animatedPicture(bench, 10);
  bench.Effect.Direction = 3;
  swf::TFlashPlaceObject* place = GenerateEntrance(2, bench.Effect);
  const std::string name = std::to_string(picture.CharacterID());
  EXPECT_EQ(place->Place().Name, name);
  const auto& actions = bench.Movie->FrameActions().Actions();
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(std::get<swf::TSWFActionSetTarget>(actions[0]).Name, name);
  // Frame 23 of a 10-frame picture is its frame index 3, GotoFrame's frame 4.
  EXPECT_EQ(std::get<swf::TSWFActionPush>(actions[1]).Values.at(0).Number, 4);
  EXPECT_TRUE(std::get<swf::TSWFActionGotoFrame2>(actions[2]).Play);
  EXPECT_EQ(std::get<swf::TSWFActionSetTarget>(actions[3]).Name, "");
}

// For type 22 the target path appends ".mc_Gif", the name the masked placement gives the object
// inside its mask sprite. Frame 5 of a 4-frame picture is index 1, so 2 is pushed.
TEST(AnimatedPictureSync, AMaskedPictureIsReachedInsideItsMaskSprite) {
  test::EffectBench bench(30, 5);
  swf::TFlashSprite& picture = animatedPicture(bench, 4);
  bench.Effect.Direction = 2;
  GenerateEntrance(22, bench.Effect);
  const auto& actions = bench.Movie->FrameActions().Actions();
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(std::get<swf::TSWFActionSetTarget>(actions[0]).Name, std::to_string(picture.CharacterID()) + ".mc_Gif");
  EXPECT_EQ(std::get<swf::TSWFActionPush>(actions[1]).Values.at(0).Number, 2);
}

// A one-frame picture has nothing to keep in step, so no frame actions are pending, yet its
// placement still gets a non-empty name.
TEST(AnimatedPictureSync, AStillPictureGetsItsNameButNoActions) {
  test::EffectBench bench(30, 5);
  animatedPicture(bench, 1);
  GenerateEntrance(1, bench.Effect);
  EXPECT_FALSE(bench.Movie->HasPending());
  EXPECT_FALSE(bench.LastPlacement()->Place().Name->empty());
}

} // namespace
} // namespace movelle::effects

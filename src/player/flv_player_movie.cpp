/*
 * Builds the FLV player component as one compressed version 7 movie with a single frame. It holds
 * a video object named video at depth 1, a transparent button named toggle at depth 2 and a play
 * badge sprite named badge at depth 3. The assembled flv script becomes the frame's actions and
 * reaches these objects by their names.
 */
#include "player/flv_player_movie.h"

#include "player/avm1_assembler.h"
#include "player/player_shapes.h"
#include "swf/movie/flash_movie.h"
#include "swf/format/tags_video.h"

#include <memory>

namespace movelle::player {

using namespace movelle::swf;

std::vector<uint8_t> BuildFlvPlayerMovie(const PlayerScripts& scripts) {
  constexpr int kWidth = 320, kHeight = 240;
  TFlashMovie movie(0, 0, kWidth, kHeight, 12, true);
  movie.SetVersion(7);
  movie.SetCompressed(true);
  ShapeKit kit(movie);

  TSWFDefineVideoStream stream;
  stream.Width = kWidth;
  stream.Height = kHeight;
  stream.Smoothing = true;
  movie.PlaceObject(&movie.AddDefinition(TSWFTag(stream)), 1).SetName("video");

  // the whole video is the play/pause button (its size is set by the script)
  auto& hit = kit.Box(0, 0, 100, 100, SWFRGBA(0, 0, 0, 0));
  auto& toggle = movie.AddButton(false, true);
  // One transparent box is every state and the hit area, so the button cannot be seen but can be
  // clicked.
  toggle.AddRecord(&hit, kButtonUp | kButtonOver | kButtonDown | kButtonHitTest, 1);
  movie.PlaceObject(&toggle, 2).SetName("toggle");

  // a round play badge shown while paused, centred on its origin
  auto& badge = movie.AddSprite();
  auto& disc = movie.AddIdentified(std::make_unique<TFlashShape>());
  disc.SetBounds(-24, -24, 24, 24);
  disc.SetSolidColor(SWFRGBA(0, 0, 0, 150));
  disc.Edges().MoveTo(-24, -24);
  disc.Edges().MakeEllipse(48, 48);
  badge.PlaceObject(&disc, 1);
  badge.PlaceObject(&kit.Polygons({{{-8, -13}, {14, 0}, {-8, 13}}}, SWFRGBA(255, 255, 255)), 2);
  badge.ShowFrame();
  movie.PlaceObject(&badge, 3).SetName("badge");

  for (const auto& action : Assemble(scripts.flv, "flv_player.asm")) movie.FrameActions().Add(action);
  movie.ShowFrame();
  return movie.SaveToBytes();
}

} // namespace movelle::player

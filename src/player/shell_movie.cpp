/*
 * Builds the shell movie's bytes: one uncompressed version 7 frame whose action loads player.swf
 * into level 3.
 */
#include "player/shell_movie.h"

#include "player/player_movie.h"
#include "swf/flash_movie.h"

namespace movelle::player {

std::vector<uint8_t> BuildShellMovie(float frameRate) {
  swf::TFlashMovie movie(0, 0, kStageWidth, kStageHeight, frameRate, true);
  movie.SetVersion(7);
  movie.SetCompressed(false);
  movie.FrameActions().GetUrl("player.swf", "_level3");
  movie.ShowFrame();
  return movie.SaveToBytes();
}

} // namespace movelle::player

/*
 * Builds the shell movie in memory and returns its bytes; its one frame's action loads
 * "player.swf" into level 3.
 */
#include "package/shell_movie.h"

#include "swf/movie/flash_movie.h"

namespace movelle::package {

std::vector<uint8_t> shellMovieBytes(double frameRate) {
  swf::TFlashMovie movie(0, 0, 970, 610, static_cast<float>(frameRate), true);
  movie.SetVersion(7);
  movie.SetCompressed(false);
  movie.FrameActions().GetUrl("player.swf", "_level3");
  movie.ShowFrame();
  return movie.SaveToBytes();
}

} // namespace movelle::package

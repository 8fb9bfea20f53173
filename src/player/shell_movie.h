// The shell movie written next to each presentation's player: version 7, not compressed,
// 970 x 610 pixels at the playing frame rate, one frame that loads "player.swf" into _level3.
#pragma once

#include <cstdint>
#include <vector>

namespace movelle::player {

std::vector<uint8_t> BuildShellMovie(float frameRate);

} // namespace movelle::player

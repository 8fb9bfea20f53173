// The shell movie ("shell.swf" of a presentation folder), the page's movie: version 7, not
// compressed, 970 x 610 pixels at the playing frame rate, one frame that loads "player.swf"
// into level 3.
#pragma once

#include <cstdint>
#include <vector>

namespace movelle::package {

std::vector<uint8_t> shellMovieBytes(double frameRate);

} // namespace movelle::package

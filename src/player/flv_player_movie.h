// The FLV player component, flvPlayer.swf: a slide's movie placeholder sets _global.flv (the
// video's relative URL), _global.flvWidth, _global.flvHeight and _global.flvPause, then loads
// this movie into a sprite. It plays the video through a NetStream into a Video of that size,
// starts paused when flvPause is set, and a click toggles play and pause.
#pragma once

#include "player/player_scripts.h"

#include <cstdint>
#include <vector>

namespace movelle::player {

std::vector<uint8_t> BuildFlvPlayerMovie(const PlayerScripts& scripts);

} // namespace movelle::player

// The player movie (version 7, 970 x 610): bars, panel, buttons and the slide view, with the
// player's script. The same movie with previewMode set shows sample texts for the settings.
#pragma once

#include "player/player_scripts.h"
#include "player/player_style.h"

#include <cstdint>
#include <vector>

namespace movelle::player {

constexpr int kStageWidth = 970, kStageHeight = 610;

std::vector<uint8_t> BuildPlayerMovie(const PlayerTemplate& look, const PlayerStyle& style,
                                      const PlayerScripts& scripts, bool preview);

} // namespace movelle::player

// The script sources of the player movies, read from their folder (src/player/scripts).
#pragma once

#include <filesystem>
#include <string>

namespace movelle::player {

struct PlayerScripts {
  std::string helpers; // helpers.asm
  std::string player;  // player.asm
  std::string flv;     // flv_player.asm
};

// Throws std::runtime_error naming the file that cannot be read.
PlayerScripts LoadPlayerScripts(const std::filesystem::path& folder);


} // namespace movelle::player

// Writes the player files into an application data folder:
//   Player/<template>-<style>.swf    the players (style 1 "Default", 2 "Green", 3 "Purple")
//   Template/<template>-<style>.swf  their previews for the settings window
//   flvPlayer.swf                    the FLV player component copied next to swfs.xml
// (The shell movie that loads a player is written per presentation by the output assembly, at
// the presentation's playing frame rate.)
#pragma once

#include "player/player_scripts.h"

#include <filesystem>
#include <vector>

namespace movelle::player {

// Returns the files written; throws std::runtime_error naming a file that cannot be written.
std::vector<std::filesystem::path> WritePlayerFiles(const std::filesystem::path& dataFolder,
                                                    const PlayerScripts& scripts);

} // namespace movelle::player

/*
 * Reads the player's three script sources as whole files, failing with the path of the first file
 * that cannot be opened.
 */
#include "player/player_scripts.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace movelle::player {

namespace {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the player script " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

PlayerScripts LoadPlayerScripts(const std::filesystem::path& folder) {
  // A braced list initialises its members left to right, so helpers.asm is read and reported
  // first.
  return {readText(folder / "helpers.asm"), readText(folder / "player.asm"), readText(folder / "flv_player.asm")};
}

} // namespace movelle::player

// movelle-player-gen SCRIPTS_FOLDER DATA_FOLDER: assembles the player scripts and writes the
// player, preview, shell and FLV player movies into DATA_FOLDER (run by the build).
#include "player/player_files.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: movelle-player-gen SCRIPTS_FOLDER DATA_FOLDER\n");
    return 2;
  }
  try {
    auto written = movelle::player::WritePlayerFiles(argv[2], movelle::player::LoadPlayerScripts(argv[1]));
    std::printf("movelle-player-gen: %zu files written to %s\n", written.size(), argv[2]);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "movelle-player-gen: %s\n", error.what());
    return 1;
  }
}

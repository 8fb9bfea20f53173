/*
 * Writes one player and one preview movie for each template and style, plus the FLV player
 * component, and returns the paths in the order written.
 */
#include "player/player_files.h"

#include "player/flv_player_movie.h"
#include "player/player_movie.h"

#include <fstream>
#include <stdexcept>

namespace movelle::player {

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, const std::vector<uint8_t>& bytes, std::vector<fs::path>& written) {
  // Folders are created as needed and an existing file is truncated. The stream is checked after
  // the write, so a failed open or write throws before the path is recorded.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
  written.push_back(file);
}

} // namespace

std::vector<fs::path> WritePlayerFiles(const fs::path& dataFolder, const PlayerScripts& scripts) {
  std::vector<fs::path> written;
  const auto styles = PlayerStyles();
  for (const PlayerTemplate& look : PlayerTemplates())
    for (size_t style = 0; style < styles.size(); ++style) {
      const std::string name = PlayerFileName(look, style);
      // The preview differs only by the preview flag and keeps the same file name under Template.
      writeFile(dataFolder / "Player" / name, BuildPlayerMovie(look, styles[style], scripts, false), written);
      writeFile(dataFolder / "Template" / name, BuildPlayerMovie(look, styles[style], scripts, true), written);
    }
  writeFile(dataFolder / "flvPlayer.swf", BuildFlvPlayerMovie(scripts), written);
  return written;
}

} // namespace movelle::player

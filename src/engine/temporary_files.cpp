/*
 * Names the fixed scratch files inside one folder and deletes them all, ignoring any that do not
 * exist.
 */
#include "engine/temporary_files.h"

#include <system_error>

namespace movelle::engine {

TTemporaryFiles TTemporaryFiles::In(const std::filesystem::path& outputFolder, bool generation2000) {
  TTemporaryFiles files;
  files.Folder = outputFolder;
  files.Png = outputFolder / "tmp.PNG";
  files.Bmp = outputFolder / "tmp.BMP";
  files.GifBmp = outputFolder / "tmpGif.BMP";
  files.Wmf = outputFolder / "tmp.WMF";
  files.Jpg = outputFolder / "tmp.JPG";
  // The background JPEG's name depends on the generation.
  files.BackgroundJpg = outputFolder / (generation2000 ? "tmpBKJPG.JPG" : "tmpBk.JPG");
  files.BackgroundMusic = outputFolder / "Sound" / "bg.mp3";
  files.AudioJob = outputFolder / "Sound" / "meAudio.xml";
  return files;
}

std::vector<std::filesystem::path> TTemporaryFiles::All() const {
  return {Png, Bmp, GifBmp, Wmf, Jpg, BackgroundJpg, BackgroundMusic, AudioJob};
}

void TTemporaryFiles::RemoveAll() const noexcept {
  for (const auto& path : All()) {
    // Empty paths occur only in a default-constructed set and are skipped; remove with an error
    // code neither throws nor stops on a missing file.
    if (path.empty()) continue;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

} // namespace movelle::engine

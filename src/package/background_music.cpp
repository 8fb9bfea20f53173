/*
 * Chooses the file to install as background music: a source that is not WAV is used as it stands,
 * a WAV is converted once into a temporary folder that this object keeps alive, and installAs
 * copies whichever file was prepared.
 */
#include "package/background_music.h"

#include "package/audio_to_mp3.h"
#include "package/file_placement.h"
#include "package/output_names.h"

namespace movelle::package {

namespace fs = std::filesystem;

BackgroundMusic::BackgroundMusic(const std::string& source) {
  std::error_code ec;
  if (source.empty() || !fs::is_regular_file(source, ec)) return;
  if (lowerCaseExtension(source) != ".wav") {
    prepared_ = source;
    return;
  }
  scratch_.emplace();
  const fs::path mp3 = scratch_->path() / "sound.mp3";
  convertToMp3(source, mp3);
  prepared_ = mp3;
}

void BackgroundMusic::installAs(const fs::path& target) const {
  if (!prepared_) return;
  copyReplacing(*prepared_, target);
}

} // namespace movelle::package

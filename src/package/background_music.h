// The background music of the player: the file the option BGSound names, as "sound.mp3" next to
// the player. A WAV is converted to MP3 once per run; any other file is copied unchanged.
#pragma once

#include "platform/private_temp_folder.h"

#include <filesystem>
#include <optional>
#include <string>

namespace movelle::package {

class BackgroundMusic {
public:
  // Prepares the music of `source` (the option's value): nothing when it is empty or names no
  // regular file; a ".wav" (in any case) is converted into a private temporary folder, which
  // throws AudioConversionError when the file cannot be converted.
  explicit BackgroundMusic(const std::string& source);

  bool present() const { return prepared_.has_value(); }
  // Copies the prepared music to `target`, replacing it; throws std::runtime_error.
  void installAs(const std::filesystem::path& target) const;

private:
  std::optional<platform::PrivateTempFolder> scratch_;
  std::optional<std::filesystem::path> prepared_;
};

} // namespace movelle::package

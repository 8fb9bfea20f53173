// The player configuration ("swfs.xml" of a presentation folder): what the player shows and how
// it plays. The conversion engine later appends the slide index to the same file.
#pragma once

#include <string>

namespace movelle::package {

struct OutputOptions;

struct PlayerConfiguration {
  std::string presentationPath; // FileName: the full path of the presentation
  std::string model = "Full";   // the player model; "Full" when the option is empty
  bool loop = false;
  bool byMouse = false;
  double frameRate = 12;
  bool backgroundMusic = false; // BGSound "sound.mp3" is written only when the music was installed
  bool logo = false;            // Logo "logo.jpg" or empty
  std::string authorName, authorMail, authorDescription;
  bool photo = false; // Author/Photo "photo.jpg" or empty
};

// Base 12, 18, 24 or 30 for frame rate index 0..3 (any other 12), times 0.25 .. 2 for speed
// index 0..7 (index 3 or any other value is 1): index 1 and speed 1 give 9.
double playingFrameRate(int slideFps, int playSpeed);

// The configuration for one presentation; the file facts (music, logo, photo) are passed in.
PlayerConfiguration makePlayerConfiguration(const OutputOptions& options, const std::string& presentationPath,
                                            bool backgroundMusic, bool logo, bool photo);

} // namespace movelle::package

// The player half of a presentation's output folder, written before its slides are converted:
// the player configuration "swfs.xml", the player "player.swf", the company logo and author photo,
// a user player model "Model.xml", the shell movie "shell.swf" and the background music.
#pragma once

#include "package/output_options.h"

#include <filesystem>
#include <optional>
#include <string>

namespace movelle::platform {
class TApp;
}

namespace movelle::package {

class BackgroundMusic;

// The files of the program the player half is copied from; missing ones are left out.
struct PlayerFiles {
  std::optional<std::filesystem::path> player; // Player/<PlayerName>, or the first Player/*.swf
  std::optional<std::filesystem::path> logo;   // Player/logo.jpg
  std::optional<std::filesystem::path> photo;  // Player/photo.jpg
  std::optional<std::filesystem::path> model;  // Model/<PlayerModel>.xml for a user model
};

// Whether the model is one of the program's own ("Full", "General", "Simple").
bool isBuiltInPlayerModel(const std::string& model);

PlayerFiles findPlayerFiles(const platform::TApp& app, const OutputOptions& options);

// Writes the player half into `folder` (which exists). Throws std::runtime_error naming the file.
void writePlayerHalf(const std::filesystem::path& folder, const std::filesystem::path& presentation,
                     const OutputOptions& options, const PlayerFiles& files, const BackgroundMusic& music);

} // namespace movelle::package

/*
 * Finds the player files a presentation folder needs in the application's folders and writes the
 * player half of that folder. This half is swfs.xml, copies of the player template, logo, photo
 * and user model, a generated shell movie and the background music. findPlayerFiles runs first and
 * writePlayerHalf uses what it found; any file that was not found is simply not written.
 */
#include "package/presentation_folder.h"

#include "package/background_music.h"
#include "package/file_placement.h"
#include "package/output_names.h"
#include "package/player_configuration.h"
#include "package/player_configuration_xml.h"
#include "package/shell_movie.h"

#include "platform/app_folders.h"
#include "platform/safe_output_file.h"

#include <set>

namespace movelle::package {

namespace fs = std::filesystem;

namespace {

// The first player template by name when none is chosen.
std::optional<fs::path> firstPlayerTemplate(const platform::TApp& app) {
  // The std::set sorts the names and holds each only once, so a name in several Player folders
  // counts once and begin() is the first by path order. app.findFile then picks the folder that
  // supplies it.
  std::set<fs::path> templates;
  for (const auto& folder : app.findFolders("Player")) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file(ec) && lowerCaseExtension(entry.path()) == ".swf") templates.insert(entry.path().filename());
  }
  if (templates.empty()) return std::nullopt;
  return app.findFile(fs::path("Player") / *templates.begin());
}

} // namespace

bool isBuiltInPlayerModel(const std::string& model) {
  return model == "Full" || model == "General" || model == "Simple";
}

PlayerFiles findPlayerFiles(const platform::TApp& app, const OutputOptions& options) {
  PlayerFiles files;
  files.player = options.playerName.empty() ? firstPlayerTemplate(app)
                                            : app.findFile(fs::path("Player") / options.playerName);
  files.logo = app.findFile("Player/logo.jpg");
  files.photo = app.findFile("Player/photo.jpg");
  // Built-in models need no file; a user model is looked up as Model/<name>.xml, and an empty
  // model option looks up nothing.
  if (!options.playerModel.empty() && !isBuiltInPlayerModel(options.playerModel))
    files.model = app.findFile(fs::path("Model") / (options.playerModel + ".xml"));
  return files;
}

void writePlayerHalf(const fs::path& folder, const fs::path& presentation, const OutputOptions& options,
                     const PlayerFiles& files, const BackgroundMusic& music) {
  const PlayerConfiguration configuration = makePlayerConfiguration(
      options, presentation.string(), music.present(), files.logo.has_value(), files.photo.has_value());
  writePlayerConfiguration(folder / "swfs.xml", configuration);
  if (files.player) copyReplacing(*files.player, folder / "player.swf");
  if (files.logo) copyReplacing(*files.logo, folder / "logo.jpg");
  if (files.photo) copyReplacing(*files.photo, folder / "photo.jpg");
  if (files.model) copyReplacing(*files.model, folder / "Model.xml");
  // The shell movie is made from the configuration's frame rate, so it matches the FrameRate
  // written into swfs.xml.
  const auto shell = shellMovieBytes(configuration.frameRate);
  platform::writeFileInFolder(folder, "shell.swf", shell);
  // The music goes next to the player, where the configuration's "sound.mp3" points.
  if (music.present()) music.installAs(folder / "sound.mp3");
}

} // namespace movelle::package

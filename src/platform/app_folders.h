// TApp, the application globals, and the folders the program reads from and writes to.
//
// Read-only data shipped with the program (player templates "Player", models "Model",
// resources) lives under the install prefix's share folder, or the source tree's data/ folder
// when the program runs from its build tree. What the program writes goes to the user's XDG
// folders: user models, photo and logo in the data home, "Output", "Temp" in the cache home and
// the logs in the state home. MOVELLE_APP_FOLDER=<folder> puts all of them in that one folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace movelle::platform {

using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment, as an EnvironmentLookup.
std::optional<std::string> processEnvironment(std::string_view name);

// Where the program's read-only data was installed, and whether the running program is the one
// in the build tree (whose data is the build's generated files, then the source tree's).
struct InstallLayout {
  std::filesystem::path installDataFolder;
  std::filesystem::path sourceDataFolder;
  bool runningFromBuildTree = false;
  std::filesystem::path buildDataFolder; // generated at build time: player movies, viewer

  static InstallLayout ofThisProgram();
};

struct AppFolders {
  std::optional<std::filesystem::path> appFolder; // set when MOVELLE_APP_FOLDER is
  std::vector<std::filesystem::path> dataFolders; // read-only data, in search order
  std::filesystem::path userFolder;               // writable: user models, photo, logo
  std::filesystem::path outputFolder;             // default output root
  std::filesystem::path tempFolder;               // scratch files, emptied at exit
  std::filesystem::path logFolder;

  static AppFolders resolve(const EnvironmentLookup& environment, const InstallLayout& layout);
};

class TApp {
public:
  static constexpr const char* kTitle = "Korvane Movelle Studio";

  // The folders of this process (environment and installation).
  TApp();
  explicit TApp(AppFolders folders);

  std::string title() const { return kTitle; }
  const AppFolders& folders() const { return folders_; }

  // The first existing file at `relative` (e.g. "Player/Modern-1.swf"), user folder first, then
  // the data folders. Relative paths that are absolute or climb out with ".." find nothing.
  std::optional<std::filesystem::path> findFile(const std::filesystem::path& relative) const;
  // Every existing folder at `relative` in search order, e.g. all "Model" folders.
  std::vector<std::filesystem::path> findFolders(const std::filesystem::path& relative) const;
  // Where the program writes a file at `relative` (always in the user folder).
  std::filesystem::path userPath(const std::filesystem::path& relative) const;

  // Creates the output and temp folders when missing (done at start-up).
  void createRuntimeFolders() const;

private:
  std::vector<std::filesystem::path> searchOrder() const;

  AppFolders folders_;
};

} // namespace movelle::platform

/*
 * Works out where the program reads its shipped data and writes its own files, and looks files up
 * across those folders. InstallLayout::ofThisProgram uses the running executable's location to
 * decide whether the build tree's data folders join the installed one. AppFolders::resolve turns
 * that layout and an environment lookup into concrete folders, either all inside one
 * MOVELLE_APP_FOLDER or spread over the XDG folders under HOME. TApp keeps the result, and its
 * lookups search the user folder before the data folders, rejecting relative paths that are rooted
 * or contain "..".
 */
#include "platform/app_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace movelle::platform {

namespace fs = std::filesystem;

namespace {

// An XDG base folder: the variable when it holds an absolute path (relative ones are invalid and
// ignored), else the fallback under the home folder.
fs::path xdgFolder(const EnvironmentLookup& environment, std::string_view variable, const fs::path& home,
                   const char* fallback) {
  // With XDG_CACHE_HOME=/tmp/c/../c the result is /tmp/c; unset, empty or relative values all give
  // home/fallback.
  if (auto value = environment(variable); value && fs::path(*value).is_absolute())
    return fs::path(*value).lexically_normal();
  return home / fallback;
}

bool isInside(const fs::path& path, const fs::path& folder) {
  // A path equal to the folder gives "." and counts as inside; /usr/local/bin/x against /usr/bin
  // gives "../local/bin/x" and does not. The comparison is lexical, so links are not resolved.
  const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

bool isSafeRelative(const fs::path& relative) {
  // Rejects "" and anything rooted; the loop then rejects a ".." component anywhere, so
  // "Player/../x" fails even though it would stay inside.
  if (relative.empty() || relative.has_root_path()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

} // namespace

std::optional<std::string> processEnvironment(std::string_view name) {
  // Unset and empty variables both count as absent; for HOME only, the real user's password
  // database entry is the fallback.
  if (const char* value = std::getenv(std::string(name).c_str()); value && *value) return std::string(value);
  if (name == "HOME")
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return std::string(user->pw_dir);
  return std::nullopt;
}

InstallLayout InstallLayout::ofThisProgram() {
  InstallLayout layout{MOVELLE_DATA_INSTALL_DIR, MOVELLE_SOURCE_DATA_DIR, false, MOVELLE_BUILD_DATA_DIR};
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  const fs::path prefix = layout.installDataFolder.parent_path().parent_path();
  // With an install data folder of /usr/share/movelle the prefix is /usr, and only a program
  // outside /usr/bin counts as running from the build tree; when /proc/self/exe cannot be read,
  // the program is taken as installed.
  layout.runningFromBuildTree = !ec && !isInside(program, prefix / "bin");
  return layout;
}

AppFolders AppFolders::resolve(const EnvironmentLookup& environment, const InstallLayout& layout) {
  AppFolders folders;
  if (auto single = environment("MOVELLE_APP_FOLDER")) {
    // A relative MOVELLE_APP_FOLDER is resolved against the current working folder.
    const fs::path app = fs::absolute(*single).lexically_normal();
    folders.appFolder = app;
    folders.dataFolders = {app};
    folders.userFolder = app;
    folders.outputFolder = app / "Output";
    folders.tempFolder = app / "Temp";
    folders.logFolder = app;
    return folders;
  }
  const auto home = environment("HOME");
  // HOME is needed only without MOVELLE_APP_FOLDER; a relative HOME is rejected rather than
  // resolved.
  if (!home || !fs::path(*home).is_absolute())
    throw std::runtime_error("cannot find the user's home folder: HOME is not an absolute path");
  if (layout.runningFromBuildTree) {
    // Data folders are searched in this order: build output, then source data, then install data.
    // The build folder is skipped when it is empty.
    if (!layout.buildDataFolder.empty()) folders.dataFolders.push_back(layout.buildDataFolder);
    folders.dataFolders.push_back(layout.sourceDataFolder);
  }
  folders.dataFolders.push_back(layout.installDataFolder);
  folders.userFolder = xdgFolder(environment, "XDG_DATA_HOME", *home, ".local/share") / "movelle";
  folders.outputFolder = folders.userFolder / "Output";
  folders.tempFolder = xdgFolder(environment, "XDG_CACHE_HOME", *home, ".cache") / "movelle" / "Temp";
  folders.logFolder = xdgFolder(environment, "XDG_STATE_HOME", *home, ".local/state") / "movelle";
  return folders;
}

TApp::TApp() : TApp(AppFolders::resolve(processEnvironment, InstallLayout::ofThisProgram())) {}

TApp::TApp(AppFolders folders) : folders_(std::move(folders)) {}

std::vector<fs::path> TApp::searchOrder() const {
  std::vector<fs::path> order{folders_.userFolder};
  for (const auto& folder : folders_.dataFolders)
    if (folder != folders_.userFolder) order.push_back(folder);
  return order;
}

std::optional<fs::path> TApp::findFile(const fs::path& relative) const {
  if (!isSafeRelative(relative)) return std::nullopt;
  std::error_code ec;
  for (const auto& folder : searchOrder())
    if (fs::is_regular_file(folder / relative, ec)) return folder / relative;
  return std::nullopt;
}

std::vector<fs::path> TApp::findFolders(const fs::path& relative) const {
  std::vector<fs::path> found;
  if (!isSafeRelative(relative)) return found;
  std::error_code ec;
  for (const auto& folder : searchOrder())
    if (fs::is_directory(folder / relative, ec)) found.push_back(folder / relative);
  return found;
}

fs::path TApp::userPath(const fs::path& relative) const {
  if (!isSafeRelative(relative))
    throw std::invalid_argument("'" + relative.string() + "' is not a path inside the user folder");
  return folders_.userFolder / relative;
}

void TApp::createRuntimeFolders() const {
  // This uses the throwing overload, so a folder that cannot be created raises
  // std::filesystem::filesystem_error; the user and log folders are not created here.
  fs::create_directories(folders_.outputFolder);
  fs::create_directories(folders_.tempFolder);
}

} // namespace movelle::platform

// The three most recently saved project files, kept in the settings group "RecentPros" as
// string values "0" (newest), "1", "2".
#pragma once

#include "platform/options_store.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace movelle::package {

class RecentProjects {
public:
  static constexpr const char* kGroup = "RecentPros";
  static constexpr std::size_t kMaxEntries = 3;

  // settingsFile as for TOptionsStore: empty for the user's store.
  explicit RecentProjects(std::optional<std::string> settingsFile = std::nullopt);

  // The stored paths, newest first.
  std::vector<std::string> paths() const;
  // Puts fileName first, drops its older occurrences and keeps the newest three; returns the
  // paths written, newest first.
  std::vector<std::string> remember(const std::string& fileName) const;
  // Deletes the entries whose file no longer exists; returns the remaining paths, newest first.
  std::vector<std::string> dropMissing(const std::function<bool(const std::string&)>& fileExists) const;

private:
  std::vector<std::string> sortedNames() const;
  void replaceAll(const std::vector<std::string>& paths) const;

  platform::TOptionsStore store_;
};

} // namespace movelle::package

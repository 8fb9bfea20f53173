/*
 * Keeps the recent list in a TOptionsStore group whose value names are positions. paths() sorts
 * the names numerically and reads their values. remember and dropMissing build the new list and
 * rewrite the whole group through replaceAll, which renumbers the entries from "0".
 */
#include "package/recent_projects.h"

#include <algorithm>
#include <charconv>

namespace movelle::package {

namespace {

// Numbered names in numeric order ("2" before "10"), any others after them.
bool nameBefore(const std::string& a, const std::string& b) {
  // A name counts as a number only when from_chars consumes all of it: "12" gives 12, while "1a"
  // and "" give nothing.
  auto number = [](const std::string& name) -> std::optional<unsigned long> {
    unsigned long value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
  };
  const auto na = number(a);
  const auto nb = number(b);
  if (na && nb) return *na < *nb;
  // Exactly one name is numbered, and it sorts first, so "3" comes before "a".
  if (na || nb) return na.has_value();
  return a < b;
}

} // namespace

RecentProjects::RecentProjects(std::optional<std::string> settingsFile)
    : store_(std::move(settingsFile), kGroup) {}

std::vector<std::string> RecentProjects::sortedNames() const {
  auto names = store_.names();
  std::sort(names.begin(), names.end(), nameBefore);
  return names;
}

std::vector<std::string> RecentProjects::paths() const {
  std::vector<std::string> result;
  for (const auto& name : sortedNames()) result.push_back(store_.readString(name));
  return result;
}

void RecentProjects::replaceAll(const std::vector<std::string>& paths) const {
  // Every old value is removed first, so no entry above the new count is left behind.
  for (const auto& name : store_.names()) store_.remove(name);
  for (std::size_t i = 0; i < paths.size(); ++i)
    store_.write(std::to_string(i), QString::fromStdString(paths[i]), platform::OptionType::String);
}

std::vector<std::string> RecentProjects::remember(const std::string& fileName) const {
  auto list = paths();
  std::erase(list, fileName);
  list.insert(list.begin(), fileName);
  // Example: with A, B, C stored, remembering D gives D, A, B, C, cut to D, A, B. Remembering B
  // instead gives B, A, C.
  if (list.size() > kMaxEntries) list.resize(kMaxEntries);
  replaceAll(list);
  return list;
}

std::vector<std::string> RecentProjects::dropMissing(const std::function<bool(const std::string&)>& fileExists) const {
  const auto stored = paths();
  std::vector<std::string> kept;
  std::copy_if(stored.begin(), stored.end(), std::back_inserter(kept), fileExists);
  // The group is rewritten only when the counts differ, which renumbers the kept entries.
  if (kept.size() != stored.size() || kept.size() != store_.names().size()) replaceAll(kept);
  return kept;
}

} // namespace movelle::package

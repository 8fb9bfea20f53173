// What a metafile playback tells its caller besides drawing: how many records were played and
// which records were skipped, and why.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace movelle::swf {

struct MetafileReport {
  static constexpr std::size_t kMaxWarnings = 50;

  std::size_t records = 0;
  std::size_t skippedRecords = 0;
  std::vector<std::string> warnings; // the first kMaxWarnings only

  void warn(std::string message) {
    if (warnings.size() < kMaxWarnings) warnings.push_back(std::move(message));
  }
};

} // namespace movelle::swf

// Reads back the entries of a log file written by the log writer (for diagnostics and checks).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movelle::platform {

struct LogEntry {
  std::string time;
  std::string level; // as written: "event", "error", "separator" or a number
  std::string category;
  std::string message; // may span lines
};

// The entries in file order. A line that does not start an entry continues the previous
// message. Reads at most maxBytes; throws std::runtime_error when the file cannot be read.
std::vector<LogEntry> readLogEntries(const std::filesystem::path& file, std::size_t maxBytes = 64u << 20);

} // namespace movelle::platform

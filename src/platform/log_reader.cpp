/*
 * Parses a log file back into entries. A capped prefix of the file is split at line breaks; a line
 * opening with a millisecond timestamp and a tab starts an entry, and any other line is appended
 * to the message of the entry before it. Lines before the first entry are dropped.
 */
#include "platform/log_reader.h"

#include "platform/bounded_read.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace movelle::platform {

namespace {

// "YYYY-MM-DD HH:MM:SS.mmm" followed by a tab starts an entry.
bool startsEntry(const std::string& line) {
  // Each 'd' must be a digit and every other character must match exactly, so a line shorter than
  // the 24 pattern characters never starts an entry.
  static constexpr const char* kPattern = "dddd-dd-dd dd:dd:dd.ddd\t";
  for (std::size_t i = 0; kPattern[i]; ++i) {
    if (i >= line.size()) return false;
    const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
    if (kPattern[i] == 'd' ? !digit : line[i] != kPattern[i]) return false;
  }
  return true;
}

} // namespace

std::vector<LogEntry> readLogEntries(const std::filesystem::path& file, std::size_t maxBytes) {
  auto text = readFilePrefix(file, maxBytes);
  if (!text) throw std::runtime_error("cannot read the log file " + file.string());
  // Every entry ends with one line break; line breaks before it belong to the message.
  if (!text->empty() && text->back() == '\n') text->pop_back();

  std::vector<LogEntry> entries;
  if (text->empty()) return entries;
  std::size_t start = 0;
  // The loop runs past the last break: for "a\nb" it yields "a", then "b", and start ends at 4,
  // past the size of 3.
  while (start <= text->size()) {
    const std::size_t end = std::min(text->find('\n', start), text->size());
    const std::string line = text->substr(start, end - start);
    start = end + 1;
    if (!startsEntry(line)) {
      if (!entries.empty()) entries.back().message += "\n" + line;
      continue;
    }
    LogEntry entry;
    std::istringstream fields(line);
    std::getline(fields, entry.time, '\t');
    std::getline(fields, entry.level, '\t');
    std::getline(fields, entry.category, '\t');
    // Missing fields stay empty; the message takes the rest of the line, tabs included.
    std::getline(fields, entry.message);
    entries.push_back(std::move(entry));
  }
  return entries;
}

} // namespace movelle::platform

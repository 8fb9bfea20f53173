// The application log ("Log" in the log folder) for the life of the program: opened with its
// start entries, closed with its end entry.
#pragma once

#include "platform/log_writer.h"

#include <filesystem>
#include <string>

namespace movelle::platform {

class TApplicationLog {
public:
  static constexpr const char* kName = "Log";

  // Opens the log and writes "Global Movelle Studio Version" <programVersion> and "Global"
  // "system start". A log that cannot be opened is ignored: the program runs without one.
  TApplicationLog(const std::filesystem::path& logFolder, const std::string& programVersion);
  // Writes "Global" "system end" and closes the log.
  ~TApplicationLog();
  TApplicationLog(const TApplicationLog&) = delete;
  TApplicationLog& operator=(const TApplicationLog&) = delete;

  // For callers that write to the log themselves (null when it could not be opened).
  LogHandle* handle() const { return handle_; }
  void write(int level, const std::string& category, const std::string& message) const;

private:
  LogHandle* handle_ = nullptr;
};

} // namespace movelle::platform

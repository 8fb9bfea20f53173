// The log writer: named logs in a log folder, one file per name ("<name>.log"), one line-led entry
// per call with time, level, category and message. Several logs may be open at once, and several
// handles (in this or other threads or processes) may write the same file: entries never mix.
#pragma once

#include <filesystem>
#include <string>

namespace movelle::platform {

// Levels callers write with.
enum LogLevel : int {
  kLogSeparator = 32,
  kLogEvent = 105,
  kLogError = 120,
};

// The settings callers open logs with: the application log keeps more history than the others.
inline constexpr int kApplicationLogSetting = 8;
inline constexpr int kModuleLogSetting = 1;

class LogHandle;

// Opens the log `name` in `folder` (created when missing) and stores its handle in *handle.
// The setting is the size in MiB above which the previous contents are moved aside to
// "<name>.old.log" when the log is opened (values below 1 count as 1).
// On failure *handle is null and false is returned; writing to a null handle does nothing, so
// callers may ignore the failure.
bool InitializeLog(LogHandle** handle, const std::string& name, const std::filesystem::path& folder,
                   int setting);
// Appends one entry. Messages may span lines; they are written as given.
void WriteLog(LogHandle* handle, int level, const std::string& category, const std::string& message);
// Closes the log and frees the handle; a null handle is ignored.
void FinalizeLog(LogHandle* handle);

// The file a log of that name is written to.
std::filesystem::path logFilePath(const std::filesystem::path& folder, const std::string& name);
// "event", "error", "separator", or the number for any other level.
std::string logLevelName(int level);
// A log name is a plain file name: not empty, no path separator, not "." or "..".
bool isValidLogName(const std::string& name);

// Owns one open log for a scope: InitializeLog on construction, FinalizeLog on destruction.
class TLog {
public:
  TLog(const std::string& name, const std::filesystem::path& folder, int setting);
  ~TLog();
  TLog(const TLog&) = delete;
  TLog& operator=(const TLog&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  void write(int level, const std::string& category, const std::string& message) const;

private:
  LogHandle* handle_ = nullptr;
};

} // namespace movelle::platform

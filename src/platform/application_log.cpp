/*
 * Wraps the log writer's open, write and close calls so the start entries are written on
 * construction and the end entry just before the log is closed on destruction.
 */
#include "platform/application_log.h"

namespace movelle::platform {

TApplicationLog::TApplicationLog(const std::filesystem::path& logFolder, const std::string& programVersion) {
  InitializeLog(&handle_, kName, logFolder, kApplicationLogSetting);
  write(kLogEvent, "Global Movelle Studio Version", programVersion);
  write(kLogEvent, "Global", "system start");
}

TApplicationLog::~TApplicationLog() {
  write(kLogEvent, "Global", "system end");
  FinalizeLog(handle_);
}

void TApplicationLog::write(int level, const std::string& category, const std::string& message) const {
  WriteLog(handle_, level, category, message);
}

} // namespace movelle::platform

/*
 * Hands each log line to the listener first, then appends it to the named log in the folder.
 */
#include "engine/engine_log.h"

#include "platform/log_writer.h"

namespace movelle::engine {

void TEngineLog::Write(int level, const std::string& source, const std::string& text) const {
  if (listener_) listener_(level, source, text);
  // Without a folder only the listener sees the line. If the log cannot be opened, the line is
  // dropped from the file, though the listener has already received it.
  if (folder_.empty()) return;
  platform::LogHandle* handle = nullptr;
  if (!platform::InitializeLog(&handle, kLogName, folder_, platform::kModuleLogSetting)) return;
  platform::WriteLog(handle, level, source, text);
  platform::FinalizeLog(handle);
}

void TEngineLog::Event(const std::string& source, const std::string& text) const {
  Write(platform::kLogEvent, source, text);
}

void TEngineLog::Error(const std::string& source, const std::string& text) const {
  Write(platform::kLogError, source, text);
}

void TEngineLog::Separator(const std::string& text) const {
  Write(platform::kLogSeparator, "", text);
}

} // namespace movelle::engine

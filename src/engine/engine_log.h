// The conversion log: each line opens the named log, writes (level, source, text) and closes it
// again, so that nothing is lost when the program ends in the middle of a conversion.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace movelle::engine {

class TEngineLog {
public:
  static constexpr const char* kLogName = "VEZ2ADE2003";

  // No folder: lines are only passed to the listener (if any).
  TEngineLog() = default;
  explicit TEngineLog(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Called with every line as well, e.g. for a verbose command line or a test.
  using Listener = std::function<void(int level, const std::string& source, const std::string& text)>;
  void SetListener(Listener listener) { listener_ = std::move(listener); }

  void Write(int level, const std::string& source, const std::string& text) const;
  void Event(const std::string& source, const std::string& text) const;
  void Error(const std::string& source, const std::string& text) const;
  void Separator(const std::string& text) const;

private:
  std::filesystem::path folder_;
  Listener listener_;
};

} // namespace movelle::engine

/*
 * Appends tab-separated, timestamped entries to one file per log name. InitializeLog resolves the
 * absolute file path, takes the mutex that all handles of that path share, moves an oversized file
 * aside, and opens the file for appending. WriteLog formats one line, and the handle writes it
 * under that mutex. FinalizeLog deletes the handle, closing its descriptor, and TLog ties these
 * calls to an object's lifetime.
 */
#include "platform/log_writer.h"

#include "platform/local_time.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

namespace movelle::platform {

namespace {

// One mutex per log file, shared by every handle open on it, so that rotation and entries of
// different handles never interleave. Entries are also appended with one write(2) on an
// O_APPEND descriptor, which keeps other processes' entries apart.
std::shared_ptr<std::mutex> mutexForFile(const std::string& file) {
  static std::mutex registryMutex;
  static std::map<std::string, std::weak_ptr<std::mutex>> registry;
  std::lock_guard lock(registryMutex);
  // Expired entries are pruned on every call, so the registry keeps only files that still have an
  // open handle.
  for (auto it = registry.begin(); it != registry.end();)
    it = it->second.expired() ? registry.erase(it) : std::next(it);
  // A fresh slot holds an empty weak pointer whose lock gives null, so the first handle of a file
  // creates its mutex.
  auto& slot = registry[file];
  auto mutex = slot.lock();
  if (!mutex) {
    mutex = std::make_shared<std::mutex>();
    slot = mutex;
  }
  return mutex;
}

std::string timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis));
  return localTimeText(seconds) + fraction;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    // An interrupted call is retried, and a short write continues where it stopped; a zero or
    // failed write ends with false.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

} // namespace

class LogHandle {
public:
  LogHandle(int fd, std::shared_ptr<std::mutex> mutex) : fd_(fd), mutex_(std::move(mutex)) {}
  ~LogHandle() { ::close(fd_); }
  LogHandle(const LogHandle&) = delete;
  LogHandle& operator=(const LogHandle&) = delete;

  void append(const std::string& entry) {
    std::lock_guard lock(*mutex_);
    writeAll(fd_, entry);
  }

private:
  int fd_;
  // Kept for the handle's lifetime, which keeps the file's registry entry alive for later handles.
  std::shared_ptr<std::mutex> mutex_;
};

bool isValidLogName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::filesystem::path logFilePath(const std::filesystem::path& folder, const std::string& name) {
  return folder / (name + ".log");
}

std::string logLevelName(int level) {
  switch (level) {
  case kLogEvent: return "event";
  case kLogError: return "error";
  case kLogSeparator: return "separator";
  default: return std::to_string(level);
  }
}

bool InitializeLog(LogHandle** handle, const std::string& name, const std::filesystem::path& folder,
                   int setting) {
  if (!handle) return false;
  *handle = nullptr;
  if (!isValidLogName(name) || folder.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The normalized absolute path is the registry key, so handles opened through different relative
  // spellings of one folder share a mutex.
  const auto file = std::filesystem::absolute(logFilePath(folder, name), ec).lexically_normal();
  if (ec) return false;
  auto mutex = mutexForFile(file.string());
  // Held across the size check, the rename and the open, so no other handle in this process
  // appends between rotation and reopening.
  std::lock_guard lock(*mutex);

  // A setting of 8 gives 8 << 20 = 8388608 bytes; 0 or a negative setting gives 1 MiB.
  const std::uintmax_t limit = static_cast<std::uintmax_t>(setting < 1 ? 1 : setting) << 20;
  struct stat facts {};
  // lstat does not follow links, so only a real regular file over the limit is renamed to
  // "<name>.old.log".
  if (::lstat(file.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
      static_cast<std::uintmax_t>(facts.st_size) > limit)
    std::filesystem::rename(file, logFilePath(folder, name + ".old"), ec);

  // O_NOFOLLOW: a link planted in the log folder does not redirect the log elsewhere.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return false;
  *handle = new LogHandle(fd, std::move(mutex));
  return true;
}

void WriteLog(LogHandle* handle, int level, const std::string& category, const std::string& message) {
  if (!handle) return;
  // Level 105 is written as "event" and 7 as "7"; this tab layout and the final line break are
  // what readLogEntries splits on.
  handle->append(timestamp() + '\t' + logLevelName(level) + '\t' + category + '\t' + message + '\n');
}

void FinalizeLog(LogHandle* handle) { delete handle; }

TLog::TLog(const std::string& name, const std::filesystem::path& folder, int setting) {
  // A failure leaves handle_ null, which isOpen reports and write ignores.
  InitializeLog(&handle_, name, folder, setting);
}

TLog::~TLog() { FinalizeLog(handle_); }

void TLog::write(int level, const std::string& category, const std::string& message) const {
  WriteLog(handle_, level, category, message);
}

} // namespace movelle::platform

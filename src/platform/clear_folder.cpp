#include "platform/clear_folder.h"

#include "platform/app_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace movelle::platform {

namespace {

// Deep enough for any real folder tree, small enough to keep the open descriptors bounded.
constexpr int kMaxDepth = 64;

class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

std::vector<std::string> entryNames(int dirFd) {
  std::vector<std::string> names;
  const int own = ::dup(dirFd);
  if (own < 0) return names;
  DIR* dir = ::fdopendir(own);
  if (!dir) {
    ::close(own);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

// unlink needs write permission on the folder, not on the file; a read-only folder inside the one
// being cleared is made writable for its owner, as clearing a read-only flag would.
bool removeEntry(int dirFd, const std::string& name) {
  if (::unlinkat(dirFd, name.c_str(), 0) == 0) return true;
  if (errno != EACCES && errno != EPERM) return false;
  struct stat facts {};
  if (::fstat(dirFd, &facts) != 0 || ::fchmod(dirFd, facts.st_mode | S_IWUSR) != 0) return false;
  return ::unlinkat(dirFd, name.c_str(), 0) == 0;
}

void clearAt(int dirFd, const std::string& shown, bool recursive, int depth, ClearResult& result) {
  for (const auto& name : entryNames(dirFd)) {
    const std::string path = shown + "/" + name;
    struct stat facts {};
    if (::fstatat(dirFd, name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) result.failures.push_back(path + ": " + std::strerror(errno));
      continue;
    }
    if (S_ISDIR(facts.st_mode)) {
      if (!recursive) continue;
      if (depth >= kMaxDepth) {
        result.failures.push_back(path + ": folders nested too deeply");
        continue;
      }
      // O_NOFOLLOW: a folder swapped for a link meanwhile is not entered.
      FileDescriptor sub(::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (sub.get() < 0) {
        result.failures.push_back(path + ": " + std::strerror(errno));
        continue;
      }
      clearAt(sub.get(), path, recursive, depth + 1, result);
      continue;
    }
    if (removeEntry(dirFd, name))
      ++result.removed;
    else if (errno != ENOENT)
      result.failures.push_back(path + ": " + std::strerror(errno));
  }
}

} // namespace

ClearResult clearFolder(const std::filesystem::path& folder, bool recursive) {
  std::string shown = folder.string();
  // A trailing separator would make open() follow a link named by the last component.
  while (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  if (shown.empty()) throw std::runtime_error("cannot clear a folder with an empty name");
  FileDescriptor root(::open(shown.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (root.get() < 0) {
    if (errno == ENOENT) return {};
    if (errno == ELOOP) throw std::runtime_error("refusing to clear " + shown + ": it is a symbolic link");
    throw std::runtime_error("cannot clear " + shown + ": " + std::strerror(errno));
  }
  ClearResult result;
  clearAt(root.get(), shown, recursive, 0, result);
  return result;
}

ClearResult clearTemp(const TApp& app) { return clearFolder(app.folders().tempFolder, false); }

} // namespace movelle::platform

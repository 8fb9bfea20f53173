#include "platform/remove_below.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>
#include <utility>

namespace movelle::platform {

namespace {

class OpenFolder {
public:
  explicit OpenFolder(int fd) : fd_(fd) {}
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFolder(OpenFolder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  OpenFolder& operator=(OpenFolder&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  int fd() const { return fd_; }

private:
  int fd_;
};

std::vector<std::string> pathComponents(const std::string& relativePath) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= relativePath.size()) {
    const std::size_t slash = relativePath.find('/', start);
    const std::size_t end = slash == std::string::npos ? relativePath.size() : slash;
    parts.push_back(relativePath.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// unlink needs write permission on the folder; a read-only folder that is itself listed (ours)
// is made writable for its owner, as clearing a read-only flag would. Any other folder keeps
// its mode.
bool unlinkMakingWritable(int dirFd, const std::string& name, int flags, bool folderIsListed) {
  if (::unlinkat(dirFd, name.c_str(), flags) == 0) return true;
  if (!folderIsListed || (errno != EACCES && errno != EPERM)) return false;
  struct stat facts {};
  if (::fstat(dirFd, &facts) != 0 || ::fchmod(dirFd, facts.st_mode | S_IWUSR) != 0) return false;
  return ::unlinkat(dirFd, name.c_str(), flags) == 0;
}

void removeOne(int rootFd, const std::string& shownRoot, const EntryBelow& entry,
               const std::set<std::string>& listedFolders, RemovalResult& result) {
  const std::string shown = shownRoot + "/" + entry.relativePath;
  const std::vector<std::string> parts = pathComponents(entry.relativePath);
  // Walk down to the entry's folder; O_NOFOLLOW stops at a component that is a link now.
  OpenFolder parent(::dup(rootFd));
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    OpenFolder next(::openat(parent.fd(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (next.fd() < 0) {
      // Gone with its folder, or below a link or file that took the folder's place: not ours to touch.
      if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR)
        result.failures.push_back(shown + ": " + std::strerror(errno));
      return;
    }
    parent = std::move(next);
  }
  const std::string& name = parts.back();
  struct stat facts {};
  if (::fstatat(parent.fd(), name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) result.failures.push_back(shown + ": " + std::strerror(errno));
    return;
  }
  const bool isFolder = S_ISDIR(facts.st_mode);
  if (isFolder && !entry.folder) return; // a folder took a listed file's place: not ours
  const std::size_t slash = entry.relativePath.rfind('/');
  const bool parentListed =
      slash != std::string::npos && listedFolders.count(entry.relativePath.substr(0, slash)) > 0;
  if (unlinkMakingWritable(parent.fd(), name, isFolder ? AT_REMOVEDIR : 0, parentListed)) {
    ++result.removed;
  } else if (isFolder && (errno == ENOTEMPTY || errno == EEXIST)) {
    result.keptFolders.push_back(entry.relativePath);
  } else if (errno != ENOENT) {
    result.failures.push_back(shown + ": " + std::strerror(errno));
  }
}

} // namespace

bool isPlainRelativePath(const std::string& relativePath) {
  if (relativePath.empty() || relativePath.front() == '/' || relativePath.find('\0') != std::string::npos)
    return false;
  for (const std::string& part : pathComponents(relativePath))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

RemovalResult removeEntriesBelow(const std::filesystem::path& root, std::vector<EntryBelow> entries) {
  std::string shownRoot = root.string();
  // A trailing separator would make open() follow a link named by the last component.
  while (shownRoot.size() > 1 && shownRoot.back() == '/') shownRoot.pop_back();
  if (shownRoot.empty()) throw std::runtime_error("cannot remove entries below a folder with an empty name");
  OpenFolder rootFolder(::open(shownRoot.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (rootFolder.fd() < 0) {
    if (errno == ELOOP) throw std::runtime_error("refusing to remove anything in " + shownRoot + ": it is a symbolic link");
    throw std::runtime_error("cannot open " + shownRoot + ": " + std::strerror(errno));
  }
  RemovalResult result;
  std::erase_if(entries, [&](const EntryBelow& entry) {
    if (isPlainRelativePath(entry.relativePath)) return false;
    result.failures.push_back(shownRoot + "/" + entry.relativePath + ": not a path inside the folder");
    return true;
  });
  // Files before folders, and deeper folders before the folders that hold them.
  const auto depth = [](const EntryBelow& entry) { return std::count(entry.relativePath.begin(), entry.relativePath.end(), '/'); };
  std::stable_sort(entries.begin(), entries.end(), [&](const EntryBelow& a, const EntryBelow& b) {
    if (a.folder != b.folder) return !a.folder;
    return a.folder && depth(a) > depth(b);
  });
  std::set<std::string> listedFolders;
  for (const EntryBelow& entry : entries)
    if (entry.folder) listedFolders.insert(entry.relativePath);
  for (const EntryBelow& entry : entries) removeOne(rootFolder.fd(), shownRoot, entry, listedFolders, result);
  return result;
}

} // namespace movelle::platform

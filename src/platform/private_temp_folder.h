// A temporary folder only this user can enter (created like mkdtemp, mode 0700), removed with
// everything in it when the object goes. Scratch files of the conversion and the packaging live here and never
// under fixed names in shared folders, where another user could place a link first.
#pragma once

#include <filesystem>

namespace movelle::platform {

class PrivateTempFolder {
public:
  // A new folder "movelle-XXXXXX" in `parent` (the system's temporary folder by default).
  // Throws std::runtime_error when it cannot be created.
  explicit PrivateTempFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path());
  ~PrivateTempFolder();
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

} // namespace movelle::platform

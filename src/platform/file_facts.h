// Facts about a file shown to the user: its size and date, and the program's version.
#pragma once

#include <filesystem>
#include <string>

namespace movelle::platform {

struct FileFacts {
  std::string size;         // "File Size: N KB" (whole kilobytes), empty when there is no such file
  std::string lastModified; // "Last Modified: YYYY-MM-DD HH:MM:SS" in local time, empty likewise
};

FileFacts fileFacts(const std::filesystem::path& file);

// The four-part version of one of this program's executables ("0.1.0.0"), or an empty string for
// any other file: only our own programs carry a version we can vouch for.
std::string fileVersion(const std::filesystem::path& file);

} // namespace movelle::platform

/*
 * Makes a uniquely named folder under the parent with mkdtemp, and removes it recursively,
 * ignoring errors, when the object is destroyed.
 */
#include "platform/private_temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace movelle::platform {

PrivateTempFolder::PrivateTempFolder(const std::filesystem::path& parent) {
  std::string pattern = (parent / "movelle-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy of
  // the pattern.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()))
    throw std::runtime_error("cannot create a temporary folder in " + parent.string() + ": " + std::strerror(errno));
  path_ = buffer.data();
}

PrivateTempFolder::~PrivateTempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec); // remove_all removes links as entries, never their targets
}

} // namespace movelle::platform

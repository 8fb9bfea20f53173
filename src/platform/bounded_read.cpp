#include "platform/bounded_read.h"

#include <algorithm>
#include <fstream>

namespace movelle::platform {

std::optional<std::string> readFilePrefix(const std::filesystem::path& file, std::size_t maxBytes) {
  std::ifstream input(file, std::ios::binary);
  if (!input) return std::nullopt;
  // Read in chunks: memory follows the file's real length, not the bound.
  std::string text;
  char chunk[64 * 1024];
  while (text.size() < maxBytes && input) {
    input.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, maxBytes - text.size())));
    text.append(chunk, static_cast<std::size_t>(input.gcount()));
  }
  return text;
}

} // namespace movelle::platform

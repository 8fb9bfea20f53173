#include "platform/bounded_read.h"

#include <fstream>

namespace movelle::platform {

std::optional<std::string> readFilePrefix(const std::filesystem::path& file, std::size_t maxBytes) {
  std::ifstream input(file, std::ios::binary);
  if (!input) return std::nullopt;
  std::string text(maxBytes, '\0');
  input.read(text.data(), static_cast<std::streamsize>(maxBytes));
  text.resize(static_cast<std::size_t>(input.gcount()));
  return text;
}

} // namespace movelle::platform

#include "effects/path_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace movelle::effects {

std::optional<double> ParsePathNumber(std::string_view token) {
  std::string text(token);
  for (char& c : text)
    if (c == ',') c = '.';
  // from_chars takes no leading "+"; PowerPoint does not write one, but tolerate it.
  size_t begin = !text.empty() && text[0] == '+' ? 1 : 0;
  double value = 0;
  const char* first = text.data() + begin;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error != std::errc{} || end != last || first == last || !std::isfinite(value)) return std::nullopt;
  return value;
}

} // namespace movelle::effects

/*
 * Maps a font family to a substitute family by a case-insensitive linear scan of a fixed table,
 * returning the table's string or null when no entry matches.
 */
#include "platform/metric_stand_ins.h"

#include <algorithm>
#include <cctype>

namespace movelle::platform {

namespace {

struct StandIn {
  std::string_view family;
  const char* standIn;
};

constexpr StandIn kStandIns[] = {
    {"Tahoma", "Liberation Sans"},
};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first, so std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

} // namespace

const char* MetricStandInFor(std::string_view family) {
  for (const StandIn& entry : kStandIns)
    if (equalIgnoringCase(entry.family, family)) return entry.standIn;
  return nullptr;
}

} // namespace movelle::platform

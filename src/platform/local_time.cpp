/*
 * Formats a time_t as local-time text: localtime_r fills the broken-down fields, and the year
 * (counted from 1900) and the zero-based month are corrected before printing.
 */
#include "platform/local_time.h"

#include <cstdio>

namespace movelle::platform {

std::string localTimeText(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

} // namespace movelle::platform

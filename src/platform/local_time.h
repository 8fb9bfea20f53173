#pragma once

#include <ctime>
#include <string>

namespace movelle::platform {

// "YYYY-MM-DD HH:MM:SS" in the local time zone: the one date format of logs and file facts.
std::string localTimeText(std::time_t seconds);

} // namespace movelle::platform

#pragma once

#include <string>

namespace movelle::platform {

// The program's version string, e.g. "0.1.0"; stands in for a file version resource.
std::string programVersion();

} // namespace movelle::platform

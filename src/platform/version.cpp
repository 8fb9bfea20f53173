/*
 * Returns the MOVELLE_VERSION macro as the program's version string.
 */
#include "platform/version.h"

namespace movelle::platform {

std::string programVersion() { return MOVELLE_VERSION; }

} // namespace movelle::platform

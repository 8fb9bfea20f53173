// Installed families that stand in for presentation fonts the system's font configuration gives
// no metric-compatible alias for. Each was chosen by measuring text in a font with the original's
// metrics: Tahoma's advances are within 2 % of Liberation Sans (Arial's metrics), while the
// general sans-serif fallback (DejaVu Sans) is about 16 % wider and would overflow boxes that
// were sized to Tahoma text. An installed original always wins over its stand-in.
#pragma once

#include <string_view>

namespace movelle::platform {

// The stand-in family for Family (any letter case); null when there is none.
const char* MetricStandInFor(std::string_view family);

} // namespace movelle::platform

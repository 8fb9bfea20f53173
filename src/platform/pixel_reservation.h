// Asked before the pixels of a decoded picture are allocated, with how many more are about to
// be: empty to go on, or why the picture is left out (its presentation's budget is spent).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace movelle::platform {

using PixelReservation = std::function<std::optional<std::string>(uint64_t pixels)>;

} // namespace movelle::platform

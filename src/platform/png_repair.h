// Rebuilds a PNG whose compressed image data is whole but whose checks are wrong (a zlib stream
// ending in a wrong Adler-32, chunks with wrong CRCs, rows with an unknown filter type), so that
// a strict decoder accepts it: the IDAT data is inflated without its trailing check (data beyond
// the image is dropped), rows from the first damaged one on are cleared, the data is deflated
// again into one IDAT chunk, and every chunk is written with a fresh CRC. Plain C++ and zlib.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace movelle::platform {

// The rebuilt file, or nothing when the data is not a PNG, its header is unusable, its image data
// does not inflate to a whole image or would exceed maxImageBytes once inflated.
std::optional<std::vector<uint8_t>> RepairPng(std::span<const uint8_t> data, uint64_t maxImageBytes);

} // namespace movelle::platform

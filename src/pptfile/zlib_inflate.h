// Inflates the zlib streams that presentation files carry (compressed metafile pictures, OLE
// storages) with a cap on the output, so that a small hostile stream cannot expand without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace movelle::pptfile {

// The largest picture or storage inflated from one stream.
inline constexpr size_t kMaxInflatedBytes = size_t{256} << 20;

// The inflated bytes. Throws ReadError when the data is not a complete zlib stream or would
// inflate to more than maxBytes.
std::vector<uint8_t> InflateZlib(std::span<const uint8_t> compressed, size_t maxBytes = kMaxInflatedBytes);

} // namespace movelle::pptfile

// Inflates the zlib streams that presentation files carry (compressed metafile pictures, OLE
// storages) with a cap on the output, so that a small hostile stream cannot expand without bound.
#pragma once

#include "pptfile/read_error.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace movelle::pptfile {

// The largest picture or storage inflated from one stream.
inline constexpr size_t kMaxInflatedBytes = size_t{256} << 20;

// The data would inflate to more than the bytes allowed.
class InflateLimitError : public ReadError {
public:
  using ReadError::ReadError;
};

// The inflated bytes. Throws ReadError when the data is not a complete zlib stream, and
// InflateLimitError when it would inflate to more than maxBytes. The size the data declares, when
// known, is reserved at once: growing the output step by step would hold it up to twice over.
std::vector<uint8_t> InflateZlib(std::span<const uint8_t> compressed, size_t maxBytes = kMaxInflatedBytes,
                                 size_t declaredBytes = 0);

} // namespace movelle::pptfile

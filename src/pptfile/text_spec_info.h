// Special-info runs of a text: the language of each stretch of characters.
#pragma once

#include <cstdint>
#include <vector>

namespace movelle::pptfile {

struct TTextSpecInfo {
  uint16_t Language = 0; // the first non-zero of language and alternate language
  uint32_t CharCount = 0;
  uint32_t Start = 1; // 1-based position in the frame's text
};

using TTextSpecInfos = std::vector<TTextSpecInfo>;

} // namespace movelle::pptfile

#include <span>

namespace movelle::pptfile {

// The runs of a TextSpecialInfoAtom's bytes (character count and special-info exception each).
// Throws ReadError when a run does not fit in the record.
TTextSpecInfos ReadSpecialInfoRuns(std::span<const uint8_t> bytes);

} // namespace movelle::pptfile

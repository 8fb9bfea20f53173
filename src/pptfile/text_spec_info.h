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

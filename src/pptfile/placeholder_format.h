// A placeholder shape's place on its layout and its placeholder type (the placement id).
#pragma once

#include <cstdint>

namespace movelle::pptfile {

struct TPlaceHolderFormat {
  int32_t PlacementIndex = 0;
  uint8_t PlaceholderType = 0;
};

// The name of a placeholder type (the published placement ids), e.g. "title", "body".
const char* PlaceholderTypeName(uint8_t type);

} // namespace movelle::pptfile

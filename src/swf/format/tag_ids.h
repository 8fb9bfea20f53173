// The character identifier a definition tag defines, set generically.
#pragma once

#include "swf/format/tags.h"

namespace movelle::swf {

// Throws SwfError when the tag defines no character.
void SetDefinedCharacterId(TSWFTag& tag, uint16_t id);

} // namespace movelle::swf

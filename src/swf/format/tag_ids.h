// The character identifier a definition tag defines, read and set generically.
#pragma once

#include "swf/format/tags.h"

#include <optional>

namespace movelle::swf {

std::optional<uint16_t> DefinedCharacterId(const TSWFTag& tag);
// Throws SwfError when the tag defines no character.
void SetDefinedCharacterId(TSWFTag& tag, uint16_t id);

} // namespace movelle::swf

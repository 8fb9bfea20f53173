// The order in which a movie's objects are written. Builders may create a container (a sprite,
// a button) before the characters it shows, or an edit text before the font it names; players
// resolve such references when the tag is read, so a character must be defined before any tag
// refers to it. The order keeps the objects as they are and only moves a definition forward to
// just before the first object that refers to it.
#pragma once

#include "swf/format/tags.h"

#include <cstddef>
#include <vector>

namespace movelle::swf {

// `objectTags[i]` holds the tags object i writes. Returns the object indices in writing order.
// Only objects made of definition tags alone move; control tags keep their place and frames.
std::vector<size_t> DefinitionsBeforeUse(std::vector<std::vector<TSWFTag>>& objectTags);

} // namespace movelle::swf

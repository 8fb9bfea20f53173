/*
 * Maps a placeholder type byte to a readable name for messages and listings.
 */
#include "pptfile/placeholder_format.h"

namespace movelle::pptfile {

const char* PlaceholderTypeName(uint8_t type) {
  static constexpr const char* kNames[] = {
      "none", "master title", "master body", "master centred title", "master subtitle", "master notes slide image",
      "master notes body", "master date", "master slide number", "master footer", "master header",
      "notes slide image", "notes body", "title", "body", "centred title", "subtitle", "vertical title",
      "vertical body", "object", "graph", "table", "clip art", "organisation chart", "media clip",
      "vertical object", "picture"};
  // Types 0 to 26 index the table; any larger value gives "unknown" instead of reading past it.
  return type < sizeof kNames / sizeof kNames[0] ? kNames[type] : "unknown";
}

} // namespace movelle::pptfile

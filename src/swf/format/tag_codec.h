// Encoding and decoding of whole tags: the body of each tag type and its framing.
#pragma once

#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/tags.h"

#include <span>
#include <string>

namespace movelle::swf {

struct TagContext {
  int Version = 10;          // the movie's SWF version (clip event width, strings)
  bool DecodeActions = true; // read action bodies into records rather than raw bytes
  bool InsideSprite = false; // sprite definitions cannot nest
};

uint16_t TagCodeOf(const TSWFTag& tag);
// The lowest SWF version that can hold the tag.
int TagMinVersion(const TSWFTag& tag);
// The format's standard name ("DefineShape2", "PlaceObject2"), or "Unknown" with the code.
std::string TagName(uint16_t code);
// Whether the tag defines a character (and so takes an identifier).
bool IsDefinitionTag(uint16_t code);

std::vector<uint8_t> EncodeTagBody(const TSWFTag& tag, const TagContext& context);
// Header and body.
void WriteTag(BitWriter& w, const TSWFTag& tag, const TagContext& context);
// Never throws for malformed bodies: such a tag becomes a TSWFErrorTag holding the reason and
// the bytes; unknown codes become TSWFUnknownTag.
TSWFTag DecodeTag(uint16_t code, std::span<const uint8_t> body, bool longHeader, const TagContext& context);

} // namespace movelle::swf

// Encoding of action lists, clip actions and button condition actions. Branch offsets are
// computed from markers when a list is written; reading turns offsets back into markers.
#pragma once

#include "swf/format/actions.h"
#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"

namespace movelle::swf {

uint8_t ActionCodeOf(const TSWFAction& action);
int ActionMinVersion(const TSWFAction& action);
// 3 for an empty list.
int ActionListMinVersion(const TSWFActionList& list);

// Writes the actions without the closing zero byte.
void WriteActionList(BitWriter& w, const TSWFActionList& list);
// Reads actions until the closing zero byte (consumed) or maxBytes have been read. With
// decode false the bytes are kept as one TSWFActionByteCode (without the closing zero).
TSWFActionList ReadActionList(BitReader& r, size_t maxBytes, bool decode);

void WriteClipActions(BitWriter& w, const TSWFClipActions& clip, int swfVersion);
TSWFClipActions ReadClipActions(BitReader& r, int swfVersion, bool decode);

} // namespace movelle::swf

// Body of the DefineShape family.
#include "swf/format/record_codec.h"
#include "swf/format/shape_codec.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec_parts.h"

namespace movelle::swf::detail {

namespace {
// Maps a shape tag code to the shape format generation used by the shape codec: codes 2, 22, 32
// and 83 give generations 1 to 4. Any other code throws SwfError, so a TSWFDefineShape with a
// wrong TagCode fails before any byte is written or read.
ShapeFormat formatOf(uint16_t code) {
  switch (code) {
  case 2: return {1};
  case 22: return {2};
  case 32: return {3};
  case 83: return {4};
  default: throw SwfError("tag code " + std::to_string(code) + " is no shape definition");
  }
}
} // namespace

// Writes the ID word and the shape bounds. Only for generation 4 it then writes the edge bounds
// and the flags byte. Styles and records follow in the generation's own format.
void WriteBody(BitWriter& w, const TSWFDefineShape& t, const TagContext&) {
  ShapeFormat format = formatOf(t.TagCode);
  w.WriteWord(t.ShapeID);
  WriteRect(w, t.ShapeBounds);
  if (format.Generation == 4) {
    WriteRect(w, t.EdgeBounds);
    w.WriteByte(t.Shape4Flags);
  }
  WriteShapeWithStyle(w, t.Shape, format);
}

// Reads the fields in the same order WriteBody writes them. TagCode must already be set on t,
// because it chooses the format before any byte is read.
void ReadBody(BitReader& r, TSWFDefineShape& t, const TagContext&) {
  ShapeFormat format = formatOf(t.TagCode);
  t.ShapeID = r.ReadWord();
  t.ShapeBounds = ReadRect(r);
  if (format.Generation == 4) {
    t.EdgeBounds = ReadRect(r);
    t.Shape4Flags = r.ReadByte();
  }
  t.Shape = ReadShapeWithStyle(r, format);
}

} // namespace movelle::swf::detail

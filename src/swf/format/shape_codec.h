// Encoding of fill styles, line styles and shape records (SHAPE and SHAPEWITHSTYLE).
#pragma once

#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/shape_records.h"

namespace movelle::swf {

// Which DefineShape generation the styles belong to: 1..4. Colours carry alpha from 3 on,
// line styles are the extended form in 4. Font glyphs use generation 1.
struct ShapeFormat {
  int Generation = 1;
  bool WithAlpha() const { return Generation >= 3; }
};

void WriteFillStyles(BitWriter& w, const std::vector<TSWFFillStyle>& styles, ShapeFormat f);
void WriteLineStyles(BitWriter& w, const std::vector<TSWFLineStyle>& styles, ShapeFormat f);
std::vector<TSWFFillStyle> ReadFillStyles(BitReader& r, ShapeFormat f);
std::vector<TSWFLineStyle> ReadLineStyles(BitReader& r, ShapeFormat f);

// Writes the records with the given starting index widths. An end record is written only as
// the last record; a list that does not end with one gets the six-bit end marker appended.
// Ends at a byte boundary.
void WriteShapeRecords(BitWriter& w, const std::vector<TSWFShapeRecord>& records, int fillBits, int lineBits,
                       ShapeFormat f);
// Reads records up to and including the end record, then aligns to the byte.
std::vector<TSWFShapeRecord> ReadShapeRecords(BitReader& r, int fillBits, int lineBits, ShapeFormat f);

// Styles, the two index widths and the records.
void WriteShapeWithStyle(BitWriter& w, const TSWFShapeContent& shape, ShapeFormat f);
TSWFShapeContent ReadShapeWithStyle(BitReader& r, ShapeFormat f);

} // namespace movelle::swf

// Encodings of the value records (RECT, RGB, RGBA, MATRIX, CXFORM, CXFORMWITHALPHA).
// Each record writer ends at a byte boundary; each reader drops the unused bits of its last byte.
#pragma once

#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/records.h"

namespace movelle::swf {

void WriteRect(BitWriter& w, const TSWFRect& r);
TSWFRect ReadRect(BitReader& r);

void WriteRGB(BitWriter& w, const TSWFRGB& c);
void WriteRGB(BitWriter& w, const TSWFRGBA& c); // drops alpha
void WriteRGBA(BitWriter& w, const TSWFRGBA& c);
TSWFRGB ReadRGB(BitReader& r);
TSWFRGBA ReadRGBAsRGBA(BitReader& r); // opaque
TSWFRGBA ReadRGBA(BitReader& r);
inline void WriteColor(BitWriter& w, const TSWFRGBA& c, bool withAlpha) {
  withAlpha ? WriteRGBA(w, c) : WriteRGB(w, c);
}
inline TSWFRGBA ReadColor(BitReader& r, bool withAlpha) { return withAlpha ? ReadRGBA(r) : ReadRGBAsRGBA(r); }

void WriteMatrix(BitWriter& w, const TSWFMatrix& m);
TSWFMatrix ReadMatrix(BitReader& r);

// The alpha terms are written when cx.HasAlpha is set (CXFORMWITHALPHA).
void WriteColorTransform(BitWriter& w, const TSWFColorTransform& cx);
TSWFColorTransform ReadColorTransform(BitReader& r, bool withAlpha);

} // namespace movelle::swf

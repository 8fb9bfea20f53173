// Device-independent bitmaps as metafile records carry them: a BITMAPINFO (or core) header with
// its colour table, and the pixel rows, either apart (EMF) or packed together (WMF). They are
// decoded by the BMP reader, which checks sizes against the bytes present and a pixel budget
// before allocating.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/metafile/metafile_bytes.h"

namespace movelle::swf {

enum class DibAlpha {
  Opaque,        // the fourth byte of 32-bit pixels is ignored (what GDI's blits do)
  Premultiplied  // 32-bit pixels carry premultiplied alpha (what AlphaBlend expects)
};

struct DecodedDib {
  Image image;            // top row first
  bool topDown = false;   // the rows were stored top row first (a negative height)
  int bitsPerPixel = 0;
};

// Decodes header `info` and rows `bits`. Throws MetafileError for unsupported or damaged bitmaps.
DecodedDib decodeDib(const MetafileBytes& info, const MetafileBytes& bits, DibAlpha alpha = DibAlpha::Opaque);

// Decodes a packed DIB: header, colour table and rows in one block.
DecodedDib decodePackedDib(const MetafileBytes& packed, DibAlpha alpha = DibAlpha::Opaque);

// The source rectangle of a DIB record as the picture's rows run: records count y from the
// bottom row of a bottom-up DIB.
RectD dibSourceRect(const DecodedDib& dib, double x, double y, double width, double height);

} // namespace movelle::swf

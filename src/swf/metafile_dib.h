// Device-independent bitmaps as metafile records carry them: a BITMAPINFO (or core) header with
// its colour table, and the pixel rows. Decoding is bounded: sizes are checked against the bytes
// present and against a pixel budget before anything is allocated.
#pragma once

#include "swf/draw_canvas.h"
#include "swf/metafile_bytes.h"

namespace movelle::swf {

// The largest bitmap a metafile may carry (32 M pixels, 128 MB decoded).
inline constexpr std::uint64_t kMaxDibPixels = std::uint64_t(1) << 25;

enum class DibAlpha {
  Opaque,        // the fourth byte of 32-bit pixels is ignored (what GDI's blits do)
  Premultiplied  // 32-bit pixels carry premultiplied alpha (what AlphaBlend expects)
};

struct DibLayout {
  int width = 0;
  int height = 0;         // always positive
  bool topDown = false;   // rows stored from the top (negative height in the header)
  int bitsPerPixel = 0;
  std::size_t headerSize = 0;
  std::size_t colourTableOffset = 0;
  std::size_t colourCount = 0;
  std::size_t colourEntrySize = 4; // 3 for core headers
  std::uint32_t compression = 0;
  std::uint32_t masks[3] = {0, 0, 0};
  std::size_t stride = 0;   // bytes per row
  std::size_t bitsOffset = 0; // of the rows after the colour table in a packed DIB
};

// Reads and checks the header at the start of `info`. Throws MetafileError.
DibLayout readDibLayout(const MetafileBytes& info);

// Decodes header `info` and rows `bits`. Throws MetafileError for unsupported or damaged bitmaps.
Image decodeDib(const MetafileBytes& info, const MetafileBytes& bits, DibAlpha alpha = DibAlpha::Opaque);

// Decodes a packed DIB: header, colour table and rows in one block.
Image decodePackedDib(const MetafileBytes& packed, DibAlpha alpha = DibAlpha::Opaque);

} // namespace movelle::swf

// Drawing a picture shape's picture into its box: metafiles played by the metafile player,
// bitmaps decoded by the caller's picture source, both cropped, recoloured and, in mask mode,
// drawn as white where they cover. Errors while drawing are swallowed: the shape is then drawn
// without its picture.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <cstdint>

namespace movelle::pptfile {

struct TPictureFormat;
class TPictureAtom;
class TPictureCollection;
class TPictureSource;

// The stored picture a picture format shows; null when the index is outside the store.
const TPictureAtom* PictureOf(const TPictureFormat& format, const TPictureCollection& store);

// Draws the picture into `box` (user units); false when nothing was drawn.
bool DrawPicture(swf::DrawCanvas& canvas, const TPictureFormat& format, const TPictureCollection& store,
                 const swf::RectD& box, uint32_t flags, const TPictureSource* pictures);

// The picture repeated at its own size over `box` from its top-left corner, clipped to it (a
// tiled picture fill and a background picture). False when nothing was drawn.
bool TilePicture(swf::DrawCanvas& canvas, const TPictureAtom& picture, const swf::RectD& box,
                 const TPictureSource* pictures);

// The whole stored picture stretched into `box`; false when nothing was drawn.
bool StretchPicture(swf::DrawCanvas& canvas, const TPictureAtom& picture, const swf::RectD& box,
                    const TPictureSource* pictures);

} // namespace movelle::pptfile

// Drawing a text frame from its laid-out lines: every run in its own font, size, weight, slant,
// underline and colour (super- and subscripts smaller and raised or lowered), each character at
// its laid-out place, and each paragraph's own bullet (a character, the paragraph's number in
// its scheme, or a picture) where the layout put it.
#pragma once

#include "pptfile/text_layout_source.h"
#include "swf/canvas/draw_canvas.h"

#include <cstdint>

namespace movelle::pptfile {

class TPictureSource;
class TTextFrame;

// Draws the lines with the layout's box corner at Origin (canvas units are points). Flags are
// text_draw flags: a shadow pass draws everything in PassColour, mask mode in white, and
// neither draws picture bullets.
void DrawLaidOutText(swf::DrawCanvas& canvas, const TTextFrame& frame, const TLaidOutText& text, swf::PointD origin,
                     uint32_t flags, uint32_t passColour, const TPictureSource* pictures);

// Rect grown to every line's rectangle and bullet, with the layout's box corner at Origin.
void MergeLaidOutExtent(const TLaidOutText& text, swf::PointD origin, swf::RectD& rect);

} // namespace movelle::pptfile

// Text output of the Flash canvas: one drawText call becomes a static text with embedded glyphs
// (or an edit text in a device font) laid out along the device baseline, with its opaque
// background and its underline and strike-out as filled figures.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/flash_canvas/flash_canvas_fonts.h"
#include "swf/movie/flash_text.h"

#include <optional>
#include <vector>

namespace movelle::swf {

struct TextFigure {
  TFlashText* text = nullptr; // added to the movie, placed with `placement`
  Matrix2D placement;         // text space to device, in twips
  std::optional<DrawPath> background; // device pixels, painted before the text
  Rgba backgroundColour = 0;
  std::vector<DrawPath> decorations;  // device pixels, painted after it in the text colour
};

// Adds the text definition for one call; nothing for empty text or sizes no one can see.
std::optional<TextFigure> makeTextFigure(TFlashMovie& movie, CanvasFonts& fonts, bool embedFonts,
                                         const Matrix2D& userToDevice, PointD origin, const std::u16string& text,
                                         const Font& font, const TextStyle& style);

} // namespace movelle::swf

// The decorations PowerPoint draws at the open ends of a line: triangle, stealth, diamond, oval and
// open arrow heads. Their size is a multiple of the line's width (2, 3 or 5 times for narrow or
// short, medium and wide or long), where lines thinner than 0.7 mm count as 0.7 mm wide so that a
// hairline's head still shows. A triangle or stealth head covers the end of the line, which is cut
// back under it so that a wide line's flat end never shows past the tip.
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <cstdint>
#include <vector>

namespace movelle::pptfile {

struct TLineFormat;
struct TShapeOutline;

// One end's decoration, as stored (lineStartArrowhead and its width and length, or the end's).
struct TArrowHead {
  uint32_t Style = 0;  // 0 none, 1 triangle, 2 stealth, 3 diamond, 4 oval, 5 open (later styles as open)
  uint32_t Width = 1;  // 0 narrow, 1 medium, 2 wide
  uint32_t Length = 1; // 0 short, 1 medium, 2 long
};

TArrowHead StartArrowHead(const TLineFormat& line);
TArrowHead EndArrowHead(const TLineFormat& line);

struct TArrowedPath {
  swf::DrawPath Line;         // the path, its ends cut back under triangle and stealth heads
  swf::DrawPath FilledHeads;  // triangles, stealth heads, diamonds and ovals, in the line's colour
  swf::DrawPath StrokedHeads; // open heads, drawn with the line's pen
};

// The path with a head at the start of its first figure and at the end of its last, each only
// where that figure is open and has a length; `lineWidth` in the path's units (points). Arcs
// become Bézier curves when a head is added.
TArrowedPath WithArrowHeads(const swf::DrawPath& path, TArrowHead start, TArrowHead end, double lineWidth);

// The outline's stroked sub-paths in order, the first with the line's start head and the last
// with its end head; without a line format, as they are.
std::vector<TArrowedPath> StrokesWithArrowHeads(const TShapeOutline& outline, const TLineFormat* line);

} // namespace movelle::pptfile

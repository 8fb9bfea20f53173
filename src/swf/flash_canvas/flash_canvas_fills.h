// Brushes of the Flash canvas as SWF fill styles: solid colours, linear and radial gradients,
// and hatch and pattern tiles as repeating bitmap fills laid from the device origin.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/flash_canvas/flash_canvas_images.h"
#include "swf/movie/flash_shape.h"

#include <cstdint>

namespace movelle::swf {

// Adds the brush's fill style to `shape` (in twips) and returns its index; 0 for a brush that
// paints nothing. Gradient geometry is in user space and mapped by `userToDevice`.
uint16_t addBrushFill(TFlashShape& shape, CanvasImages& images, const Brush& brush, const Matrix2D& userToDevice);

// The colour a raster operation paints instead of the brush's own, if any.
std::optional<Rgba> rasterOpColour(RasterOp op);

} // namespace movelle::swf

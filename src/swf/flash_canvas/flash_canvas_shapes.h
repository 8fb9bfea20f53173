// Device-space geometry of the Flash canvas turned into shape records: coordinates in twips,
// figures filled on their inside, pens as line styles with dash patterns.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/movie/flash_shape.h"

#include <cstdint>

namespace movelle::swf {

// Twips of a device coordinate (movie pixels); values beyond what a shape can hold are clamped.
int32_t deviceToTwips(double devicePixels);

// The SWF form of a transform whose translation is already in twips.
TSWFMatrix swfMatrixOf(const Matrix2D& m);

// Writes the figures of `devicePath` into `shape` (which must be in twips). With a fill index
// every figure is closed and each of its sides is filled when the fill rule puts that side
// inside the path (both sides for an edge within the filled area); a line index strokes the
// figures as drawn.
void writePathFigures(TFlashShape& shape, const DrawPath& devicePath, uint16_t fillIndex, uint16_t lineIndex,
                      FillRule rule = FillRule::EvenOdd);

// The width in device pixels a pen draws with under `userToDevice` (never below one pixel).
double devicePenWidth(const Pen& pen, const Matrix2D& userToDevice);

// Dash lengths in device pixels of a pen drawn `widthPixels` wide; empty for a solid line.
std::vector<uint8_t> penDashPixels(const Pen& pen, double widthPixels);

// Adds the pen's line style (and dash pattern) to the shape; returns the line style index.
uint16_t applyPen(TFlashShape& shape, const Pen& pen, double widthPixels, Rgba colour);

} // namespace movelle::swf

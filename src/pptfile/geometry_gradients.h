// The gradient painters of fills, drawing onto a canvas within a rectangle (the caller clips to
// the shape's path). Each keeps the shading of a GDI gradient fill over rectangles or
// triangles, expressed with the canvas's linear gradient brushes: the colour runs linearly
// between the painted corners, and the middle colour of three-band gradients is the
// channel-wise average (rounded down) of the two colours.
#pragma once

#include "swf/canvas/draw_canvas.h"

namespace movelle::pptfile {

// Focus 0: ColorA to ColorB along the gradient; 100: ColorB to ColorA; 50: ColorA at both edges
// and ColorB in the middle; -50: the other way round; other focus values paint nothing.
// Angle (taken modulo 180) 0: left to right; 90: top to bottom; 45: from the top-left corner to
// the bottom-right one; 135: from the top-right corner to the bottom-left one; other angles
// paint nothing. Returns whether anything was painted.
bool LinearGradient(swf::DrawCanvas& canvas, const swf::RectD& rect, int focus, double angle, swf::Rgba colorA,
                    swf::Rgba colorB);

// ColorB at one corner (0 top left, 1 top right, 2 bottom right, 3 bottom left), ColorA at the
// three others: the triangle at that corner shades towards the diagonal between its
// neighbours, the other half is ColorA.
bool CornerGradient(swf::DrawCanvas& canvas, const swf::RectD& rect, int corner, swf::Rgba colorA, swf::Rgba colorB);

// ColorA at the four corners, ColorB at the centre, shaded as four triangles from the centre.
void CentreGradient(swf::DrawCanvas& canvas, const swf::RectD& rect, swf::Rgba colorA, swf::Rgba colorB);

// The channel-wise average of two colours (alpha included), rounded down.
swf::Rgba MiddleColor(swf::Rgba a, swf::Rgba b);

} // namespace movelle::pptfile

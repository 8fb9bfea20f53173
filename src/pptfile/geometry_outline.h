// The outline of a shape's geometry: the figures of its preset or custom geometry mapped onto
// the shape's box in slide points, each with whether it is filled and whether it is stroked,
// and the rectangle its text is laid out in. Rotation and flips are not applied here (see
// geometry_affine.h); the drawing applies them around the outline.
#pragma once

#include "pptfile/geometry_custom_data.h"
#include "swf/canvas/draw_canvas.h"

#include <cstdint>
#include <vector>

namespace movelle::pptfile {

class TShape;

// One figure group of the outline. A sub-path that was left open away from its start is not
// filled; no-fill and no-stroke segments and preset paths clear the flags.
// How a preset's face is filled: with the shape's fill, or darkened or lightened to look lit
// (the side faces of a cube, can or bevel).
enum class TFillShade : uint8_t { Normal, Darken, DarkenLess, Lighten, LightenLess };

// The colour level of a shaded face (see LevelColor): 0 for the shape's own fill.
int FillLevelOfShade(TFillShade shade);

struct TGeometrySubPath {
  swf::DrawPath Path;
  bool Fill = true;
  bool Stroke = true;
  TFillShade Shade = TFillShade::Normal;
};

struct TShapeOutline {
  std::vector<TGeometrySubPath> SubPaths;
  swf::RectD TextRect; // where the text frame is laid out (the box when the geometry names none)
};

// The outline of the shape's geometry (preset or custom) mapped onto Box (slide points),
// before rotation and flips; a shape without geometry gives its box.
TShapeOutline ShapeOutline(const TShape& shape, const swf::RectD& box);

// The same for geometry given apart from a shape: the shape type's preset unless the geometry
// has its own vertices, then the custom path (default nodes when it has no segments; a line
// shape joins its coordinate space's corners), else the box.
TShapeOutline GeometryOutline(uint16_t shapeType, bool isLine, const TCustomGeometry& geometry, const swf::RectD& box);

// The box as an outline: one closed rectangle, filled and stroked.
TShapeOutline BoxOutline(const swf::RectD& box);

} // namespace movelle::pptfile

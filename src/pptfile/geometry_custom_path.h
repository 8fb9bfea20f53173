// Custom geometry drawn as an outline: coordinate values resolved through the formulas and the
// limo stretching, mapped from the coordinate space onto the box, and the nodes walked in order
// over the vertices. Each move to (or end node) starts a new sub-path; a sub-path left open away
// from its start is not filled; no-fill and no-stroke nodes clear its flags. A node that wants
// more vertices than are left stops at the last one.
#pragma once

#include "pptfile/geometry_custom_data.h"
#include "pptfile/geometry_formulas.h"
#include "pptfile/geometry_nodes.h"
#include "pptfile/geometry_outline.h"

namespace movelle::pptfile {

class TCoordinateMapper {
public:
  TCoordinateMapper(const TCustomGeometry& geometry, TShapeFormulas& formulas, const swf::RectD& box);

  // A coordinate value: literal, or a formula reference (below -0x7FFF0000) whose result is
  // adjusted by the limo stretching of its axis.
  double CoordValue(int32_t value, bool isX);
  // A coordinate value mapped into points relative to the box's top-left corner.
  double ToShapeX(double value) const;
  double ToShapeY(double value) const;
  // A vertex mapped onto the box.
  swf::PointD ToPoint(const TVertex& vertex);
  // A size (no origin) mapped into points.
  double ScaleX(double value) const;
  double ScaleY(double value) const;

private:
  double limoStretch(double v, uint32_t markers, bool isX) const;

  const TCustomGeometry& geometry_;
  TShapeFormulas& formulas_;
  swf::RectD box_;
};

// The outline of the nodes over the geometry's vertices; the text rectangle is the first
// inscribe rectangle, else the box.
TShapeOutline CustomOutline(const TCustomGeometry& geometry, const std::vector<TShapeNode>& nodes,
                            const swf::RectD& box);

} // namespace movelle::pptfile

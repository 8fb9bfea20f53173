// The path builder of shapes and glyphs: moves, lines, curves and figures appended to a shape
// record list. Arguments are in the owner's units (pixels or twips); the pen is kept in twips.
#pragma once

#include "swf/format/records.h"
#include "swf/format/shape_records.h"

#include <cstdint>
#include <vector>

namespace movelle::swf {

struct TPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

class TFlashEdges {
public:
  // Works on `records` (not owned); makes sure it begins with a style change record that
  // selects FillStyle1 (index 0 until a fill is chosen). `unitFactor` is 20 for a pixel movie.
  TFlashEdges(std::vector<TSWFShapeRecord>& records, int unitFactor);

  // Coordinates are taken as twips whatever the unit factor.
  bool Raw = false;
  // The pen and the start of the current sub-path, in twips.
  int32_t CurrentX = 0, CurrentY = 0;
  int32_t StartX = 0, StartY = 0;

  int Factor() const { return Raw ? 1 : unitFactor_; }
  void SetUnitFactor(int unitFactor) { unitFactor_ = unitFactor; }
  std::vector<TSWFShapeRecord>& Records() { return *records_; }
  const std::vector<TSWFShapeRecord>& Records() const { return *records_; }

  void MoveTo(int32_t x, int32_t y);
  void MoveDelta(int32_t dx, int32_t dy);
  void LineTo(int32_t x, int32_t y);
  void LineDelta(int32_t dx, int32_t dy);
  void CurveTo(int32_t controlX, int32_t controlY, int32_t anchorX, int32_t anchorY);
  void CurveDelta(int32_t controlDX, int32_t controlDY, int32_t anchorDX, int32_t anchorDY);
  // Cubic Bezier from the pen through the controls p1, p2 to p3, approximated by quadratic
  // curves over `parts` equal parameter intervals (0 counts as 1).
  void CubicTo(TPoint p1, TPoint p2, TPoint p3, int parts);
  // Start (-1, -1): the first point is the start; then groups of three points as cubic curves;
  // points left over become lines. `highIndex` is the last index used.
  void MakePolyBezier(const std::vector<TPoint>& points, int highIndex, TPoint start);
  void CloseShape();
  void EndEdges();

  // Figures, drawn from the pen (top-left corner; the top vertex for a diamond; the centre for
  // pies). They go clockwise on the screen so that FillStyle1 fills their inside.
  void MakeRectangle(int32_t w, int32_t h);
  void MakeDiamond(int32_t w, int32_t h);
  void MakeEllipse(int32_t w, int32_t h);
  void MakeRoundRect(int32_t w, int32_t h, int32_t rx, int32_t ry);
  void MakePie(int32_t rx, int32_t ry, double startAngle, double endAngle, bool clockwise);
  void MakeCirclePie(int32_t r, double startAngle, double endAngle);
  // An arc around (x, y); the pen ends at the arc's last point (in twips, like every pen).
  void MakeArc(int32_t x, int32_t y, int32_t rx, int32_t ry, double startAngle, double endAngle, bool close,
               bool clockwise);

  // Negates the x and/or y deltas of every edge (moves are mirrored likewise).
  void Flip(bool horizontal, bool vertical);
  void CopyFrom(const TFlashEdges& other);
  // Minimum and maximum over moves, edge ends and curve controls, in twips.
  TSWFRect GetBounds() const;

private:
  // The same operations with twips already converted.
  void moveTwips(int32_t x, int32_t y);
  void lineTwips(int64_t dx, int64_t dy);
  void curveTwips(int64_t cdx, int64_t cdy, int64_t adx, int64_t ady);
  void ellipseCorners(int32_t w, int32_t h, bool withRoundRectSides, int32_t sideW, int32_t sideH);
  // Points of a pie or arc around the pen-relative centre (cx, cy), in twips.
  struct ArcStep {
    std::vector<TPoint> points;   // N + 1 points
    std::vector<TPoint> controls; // N controls (for points 1..N)
  };
  static ArcStep arcSteps(int32_t cx, int32_t cy, int32_t rx, int32_t ry, double startAngle, double endAngle,
                          bool clockwise);
  void cubicPart(const TPoint (&p)[4], double ta, double tb, int depth);

  std::vector<TSWFShapeRecord>* records_;
  int unitFactor_;
};

} // namespace movelle::swf

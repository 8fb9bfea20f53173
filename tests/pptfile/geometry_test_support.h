// Helpers for the geometry tests: the end points of a path's elements and a point search with
// a tolerance.
#pragma once

#include "pptfile/geometry_outline.h"

#include <cmath>
#include <vector>

namespace movelle::pptfile::test {

inline std::vector<swf::PointD> endPoints(const swf::DrawPath& path) {
  std::vector<swf::PointD> points;
  for (const swf::PathElement& e : path.elements()) {
    switch (e.kind) {
    case swf::PathElement::Kind::MoveTo:
    case swf::PathElement::Kind::LineTo: points.push_back(e.points[0]); break;
    case swf::PathElement::Kind::CubicTo: points.push_back(e.points[2]); break;
    case swf::PathElement::Kind::ArcTo: points.push_back(e.points[0]); break;
    default: break;
    }
  }
  return points;
}

inline bool hasPoint(const swf::DrawPath& path, swf::PointD p, double tolerance = 0.01) {
  for (const swf::PointD& q : endPoints(path))
    if (std::fabs(q.x - p.x) <= tolerance && std::fabs(q.y - p.y) <= tolerance) return true;
  return false;
}

inline bool closes(const swf::DrawPath& path) {
  return !path.elements().empty() && path.elements().back().kind == swf::PathElement::Kind::Close;
}

inline bool finite(const swf::RectD& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// The control bounds of every sub-path together.
inline swf::RectD outlineBounds(const TShapeOutline& outline) {
  swf::DrawPath all;
  for (const auto& sub : outline.SubPaths) all.append(sub.Path);
  return all.controlBounds();
}

} // namespace movelle::pptfile::test

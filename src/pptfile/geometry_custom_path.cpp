/*
 * Turns a custom geometry into drawable paths. CustomOutline builds the formula evaluator and a
 * TCoordinateMapper for the box, then OutlineWalker consumes the nodes in order from the one
 * vertex list, so each node takes its vertices after those of the node before. Each finished
 * sub-path becomes a TGeometrySubPath with fill and stroke flags. The mapper resolves formula
 * references, applies limo stretching and scales geometry coordinates into the box; the first text
 * rectangle, when there is one, becomes the outline's text rectangle.
 */
#include "pptfile/geometry_custom_path.h"

#include <cmath>
#include <numbers>

namespace movelle::pptfile {

namespace {

// Values at or above this limit are literal coordinates; values below it are formula references.
constexpr int32_t kReferenceLimit = -0x7FFF0000;
constexpr double kDegrees = 180.0 / std::numbers::pi;
// Control distance of a cubic quarter ellipse.
constexpr double kQuarterEllipse = 0.5522847498;

// The visual direction of a point seen from an ellipse's centre as the angle the drawing
// interface uses (counter-clockwise on screen, parametric on the ellipse).
double ellipseAngle(const swf::RectD& ellipse, swf::PointD p) {
  const double cx = (ellipse.left + ellipse.right) / 2, cy = (ellipse.top + ellipse.bottom) / 2;
  const double rx = ellipse.width() / 2, ry = ellipse.height() / 2;
  // y is negated because screen y runs down, and dividing by the radii gives the parametric angle:
  // the right end of the horizontal axis is 0, the top centre 90.
  return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx) * kDegrees;
}

class OutlineWalker {
public:
  OutlineWalker(const TCustomGeometry& geometry, TCoordinateMapper& mapper) : geometry_(geometry), mapper_(mapper) {}

  TShapeOutline Walk(const std::vector<TShapeNode>& nodes) {
    for (const TShapeNode& node : nodes)
      if (!apply(node)) break;
    finishSubPath();
    return std::move(outline_);
  }

private:
  bool nextPoint(swf::PointD& p) {
    if (next_ >= geometry_.Vertices.size()) return false;
    p = mapper_.ToPoint(geometry_.Vertices[next_++]);
    return true;
  }
  bool nextRaw(TVertex& v) {
    if (next_ >= geometry_.Vertices.size()) return false;
    v = geometry_.Vertices[next_++];
    return true;
  }

  void startFigure(swf::PointD p) {
    path_.moveTo(p);
    if (!open_) start_ = p;
    open_ = true;
  }
  void lineTo(swf::PointD p) {
    // A LineTo with no open figure starts one at its point instead of drawing a line.
    if (!open_) startFigure(p);
    else path_.lineTo(p);
  }

  // False when the vertices ran out.
  bool apply(const TShapeNode& node) {
    swf::PointD p;
    switch (node.Kind) {
    case TNodeKind::MoveTo:
      // The previous sub-path is finished first, so every point of one MoveTo node stays in the
      // same new sub-path, each resetting the start point.
      finishSubPath();
      for (uint16_t i = 0; i < node.Count; ++i) {
        if (!nextPoint(p)) return false;
        path_.moveTo(p);
        start_ = p;
        open_ = true;
      }
      return true;
    case TNodeKind::LineTo:
      for (uint16_t i = 0; i < node.Count; ++i) {
        if (!nextPoint(p)) return false;
        lineTo(p);
      }
      return true;
    case TNodeKind::CurveTo:
      // Each curve takes three vertices and a remainder below three is ignored: Count 7 draws two
      // curves and leaves one vertex unread.
      for (size_t i = 0; i + 2 < node.Count; i += 3) {
        swf::PointD c1, c2, end;
        if (!nextPoint(c1) || !nextPoint(c2) || !nextPoint(end)) return false;
        // With no open figure, the curve begins at its first control point.
        if (!open_) startFigure(c1);
        path_.cubicTo(c1, c2, end);
      }
      return true;
    case TNodeKind::Close:
      if (open_) {
        path_.close();
        // closed_ lets the sub-path be filled even if its last point is not its start.
        closed_ = true;
      }
      return true;
    case TNodeKind::End: finishSubPath(); return true;
    case TNodeKind::AngleEllipseTo:
    case TNodeKind::AngleEllipse:
      for (size_t i = 0; i + 2 < node.Count; i += 3) {
        TVertex centre, size, angles;
        // Raw vertices because angleEllipse resolves each value itself; the size is scaled but not
        // offset by the coordinate origin.
        if (!nextRaw(centre) || !nextRaw(size) || !nextRaw(angles)) return false;
        angleEllipse(centre, size, angles, node.Kind == TNodeKind::AngleEllipseTo);
      }
      return true;
    case TNodeKind::ArcTo:
    case TNodeKind::Arc:
    case TNodeKind::ClockwiseArcTo:
    case TNodeKind::ClockwiseArc:
      for (size_t i = 0; i + 3 < node.Count; i += 4) {
        swf::PointD a, b, from, to;
        if (!nextPoint(a) || !nextPoint(b) || !nextPoint(from) || !nextPoint(to)) return false;
        const bool clockwise = node.Kind == TNodeKind::ClockwiseArcTo || node.Kind == TNodeKind::ClockwiseArc;
        const bool joined = node.Kind == TNodeKind::ArcTo || node.Kind == TNodeKind::ClockwiseArcTo;
        // The bounding rectangle is built from the two corners in either order.
        arc({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}, from, to, clockwise,
            joined);
      }
      return true;
    case TNodeKind::EllipticalQuadrantX:
    case TNodeKind::EllipticalQuadrantY: {
      bool xFirst = node.Kind == TNodeKind::EllipticalQuadrantX;
      for (uint16_t i = 0; i < node.Count; ++i) {
        if (!nextPoint(p)) return false;
        quadrant(p, xFirst);
        // The quadrants alternate direction: X, Y, X, and so on.
        xFirst = !xFirst;
      }
      return true;
    }
    case TNodeKind::NoFill: noFill_ = true; return true;
    case TNodeKind::NoStroke: noStroke_ = true; return true;
    case TNodeKind::Empty: return true;
    }
    return true;
  }

  void angleEllipse(const TVertex& centreValue, const TVertex& sizeValue, const TVertex& angleValue, bool joined) {
    const swf::PointD centre = mapper_.ToPoint(centreValue);
    const double rx = std::fabs(mapper_.ScaleX(mapper_.CoordValue(sizeValue.X, true)));
    const double ry = std::fabs(mapper_.ScaleY(mapper_.CoordValue(sizeValue.Y, false)));
    // Angles are 16.16 fixed-point degrees.
    const double start = mapper_.CoordValue(angleValue.X, true) / 65536.0;
    const double sweep = mapper_.CoordValue(angleValue.Y, false) / 65536.0;
    const swf::RectD ellipse{centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry};
    const swf::PointD from = swf::pointOnEllipse(ellipse, start);
    // An unjoined ellipse, or one with no open figure, starts a new figure at its start point.
    if (!joined || !open_) startFigure(from);
    // A zero radius draws a straight line to the end point instead of an arc.
    if (rx <= 0 || ry <= 0) {
      path_.lineTo(swf::pointOnEllipse(ellipse, start + sweep));
      return;
    }
    path_.arcTo(ellipse, start, sweep);
  }

  void arc(const swf::RectD& ellipse, swf::PointD from, swf::PointD to, bool clockwise, bool joined) {
    // A zero-width or zero-height ellipse draws a straight line from `from` to `to`.
    if (ellipse.width() <= 0 || ellipse.height() <= 0) {
      if (!joined || !open_) startFigure(from);
      else path_.lineTo(from);
      path_.lineTo(to);
      return;
    }
    const double start = ellipseAngle(ellipse, from);
    double sweep = ellipseAngle(ellipse, to) - start;
    // The sweep is kept in (-360, 0) for clockwise and (0, 360] otherwise: from 0 to 90 gives 90
    // counter-clockwise and -270 clockwise, while equal angles give 360 or -360.
    if (clockwise) {
      while (sweep >= 0) sweep -= 360;
    } else {
      while (sweep <= 0) sweep += 360;
    }
    const swf::PointD arcStart = swf::pointOnEllipse(ellipse, start);
    if (!joined || !open_) startFigure(arcStart);
    path_.arcTo(ellipse, start, sweep);
  }

  void quadrant(swf::PointD to, bool xFirst) {
    // A quadrant with no open figure only starts a figure at its point.
    if (!open_) {
      startFigure(to);
      return;
    }
    const swf::PointD from = path_.currentPoint();
    const double k = kQuarterEllipse;
    // Control points lie kQuarterEllipse of the way along: from (0,0) to (10,10) with x first
    // gives (5.52,0) and (10,4.48).
    if (xFirst)
      path_.cubicTo({from.x + k * (to.x - from.x), from.y}, {to.x, to.y - k * (to.y - from.y)}, to);
    else
      path_.cubicTo({from.x, from.y + k * (to.y - from.y)}, {to.x - k * (to.x - from.x), to.y}, to);
  }

  void finishSubPath() {
    if (!path_.empty()) {
      const swf::PointD current = path_.currentPoint();
      const bool endsAtStart = std::fabs(current.x - start_.x) < 1e-9 && std::fabs(current.y - start_.y) < 1e-9;
      TGeometrySubPath sub;
      // Fill needs a close node or an end at the start point; both flags are then reset for the
      // next sub-path.
      sub.Fill = !noFill_ && (closed_ || endsAtStart);
      sub.Stroke = !noStroke_;
      sub.Path = std::move(path_);
      outline_.SubPaths.push_back(std::move(sub));
    }
    path_ = swf::DrawPath();
    open_ = closed_ = noFill_ = noStroke_ = false;
  }

  const TCustomGeometry& geometry_;
  TCoordinateMapper& mapper_;
  size_t next_ = 0;
  swf::DrawPath path_;
  swf::PointD start_;
  bool open_ = false, closed_ = false, noFill_ = false, noStroke_ = false;
  TShapeOutline outline_;
};

} // namespace

TCoordinateMapper::TCoordinateMapper(const TCustomGeometry& geometry, TShapeFormulas& formulas, const swf::RectD& box)
    : geometry_(geometry), formulas_(formulas), box_(box) {}

double TCoordinateMapper::CoordValue(int32_t value, bool isX) {
  if (value >= kReferenceLimit) return value;
  // The low 16 bits of a reference are the formula index.
  const TFormulaResult result = formulas_.Evaluate(static_cast<uint32_t>(value) & 0xFFFF);
  return limoStretch(result.Value, result.Markers, isX);
}

double TCoordinateMapper::limoStretch(double v, uint32_t m, bool isX) const {
  const double w = box_.width(), h = box_.height();
  // A zero-size box gets no limo stretching.
  if (w == 0 || h == 0) return v;
  const double r = std::fabs(w / h);
  using namespace formula_marker;
  // Stretching applies to x only in a box wider than tall, and to y only in one taller than wide.
  // With r 2, cw 21600 and v 20000 beyond LimoX, the result is 21600 - 1600 / 2 = 20800; values
  // before the limo point give v / 2.
  if (isX && r > 1 && geometry_.HasLimoX()) {
    const double cw = static_cast<double>(geometry_.GeoRight) - geometry_.GeoLeft;
    // A value at the limo point, or one that depends on both edges, stays the same distance from
    // the centre after dividing by r.
    if (v == geometry_.LimoX || ((m & kGeoLeft) && (m & kGeoRight))) return cw / 2 - (cw / 2 - v) / r;
    if ((!(m & kGeoLeft) && v > geometry_.LimoX) || (m & kGeoRight)) return cw - (cw - v) / r;
    return v / r;
  }
  if (!isX && r < 1 && geometry_.HasLimoY()) {
    const double ch = static_cast<double>(geometry_.GeoBottom) - geometry_.GeoTop;
    if (v == geometry_.LimoY || ((m & kGeoTop) && (m & kGeoBottom))) return ch / 2 - r * (ch / 2 - v);
    if ((!(m & kGeoTop) && v > geometry_.LimoY) || (m & kGeoBottom)) return ch - r * (ch - v);
    return r * v;
  }
  return v;
}

double TCoordinateMapper::ScaleX(double value) const {
  const double cw = static_cast<double>(geometry_.GeoRight) - geometry_.GeoLeft;
  // A zero-width coordinate space maps every value to 0.
  return cw == 0 ? 0.0 : value * box_.width() / cw;
}

double TCoordinateMapper::ScaleY(double value) const {
  const double ch = static_cast<double>(geometry_.GeoBottom) - geometry_.GeoTop;
  return ch == 0 ? 0.0 : value * box_.height() / ch;
}

// The origin is subtracted before scaling; ToPoint then adds the box's top-left.
double TCoordinateMapper::ToShapeX(double value) const { return ScaleX(value - geometry_.GeoLeft); }
double TCoordinateMapper::ToShapeY(double value) const { return ScaleY(value - geometry_.GeoTop); }

swf::PointD TCoordinateMapper::ToPoint(const TVertex& vertex) {
  return {box_.left + ToShapeX(CoordValue(vertex.X, true)), box_.top + ToShapeY(CoordValue(vertex.Y, false))};
}

TShapeOutline CustomOutline(const TCustomGeometry& geometry, const std::vector<TShapeNode>& nodes,
                            const swf::RectD& box) {
  TShapeFormulas formulas(geometry);
  TCoordinateMapper mapper(geometry, formulas, box);
  TShapeOutline outline = OutlineWalker(geometry, mapper).Walk(nodes);
  // Without text rectangles, the text rectangle is the whole box.
  outline.TextRect = box;
  if (!geometry.TextRects.empty()) {
    const auto& r = geometry.TextRects.front();
    // Only the first text rectangle is used, mapped through the same mapper so references and limo
    // stretching apply to it.
    const swf::PointD topLeft = mapper.ToPoint({r[0], r[1]});
    const swf::PointD bottomRight = mapper.ToPoint({r[2], r[3]});
    outline.TextRect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
  return outline;
}

} // namespace movelle::pptfile

// Non-linear transforms of whole paths: each point of a flattened path goes through a point
// transform. Used for perspective shadows, the back face of 3-D extrusions and text laid along
// the guide curves of a text effect.
#pragma once

#include "pptfile/shadow_format.h"
#include "pptfile/three_d_format.h"
#include "swf/canvas/draw_canvas.h"

#include <vector>

namespace movelle::pptfile {

class TTransCurve {
public:
  virtual ~TTransCurve() = default;
  virtual swf::PointD TransformPoint(swf::PointD p) const = 0;
};

// The path with curves and arcs flattened into `segmentsPerCurve` lines each and every point
// mapped; non-finite points are dropped.
swf::DrawPath TransformPath(const swf::DrawPath& path, const TTransCurve& transform, int segmentsPerCurve = 16);
// The bounds of the transformed points (empty when there are none).
swf::RectD TransformedBounds(const swf::DrawPath& path, const TTransCurve& transform);

// A perspective shadow: points relative to the shadow origin (a fraction of the box from its
// centre) go through the 2 x 2 scale terms, are divided by 1 + (PerspectiveX * x +
// PerspectiveY * y) / weight (no division without a weight), and are moved by the offsets.
class TPerspectiveShadowTrans : public TTransCurve {
public:
  TPerspectiveShadowTrans(const TShadowFormat& shadow, const swf::RectD& box);
  swf::PointD TransformPoint(swf::PointD p) const override;

private:
  TShadowFormat shadow_;
  swf::PointD origin_;
};

// The back face of an extrusion: a parallel extrusion moves every point by the depth times the
// skew amount (percent) along the skew angle (counter-clockwise on screen); a perspective one
// moves it towards the view point by depth / (depth + view distance).
class TExtrudeTrans : public TTransCurve {
public:
  TExtrudeTrans(const TThreeDFormat& format, const swf::RectD& box);
  swf::PointD TransformPoint(swf::PointD p) const override;

private:
  bool parallel_;
  swf::PointD offset_;
  swf::PointD viewPoint_;
  double towardsViewPoint_ = 0;
};

// Maps a source rectangle onto the band between two guide curves (each a polyline from the
// left end to the right end), both resampled at 30 steps: x picks the place along the curves,
// y the place between the upper and the lower one.
class TLinearPathTrans : public TTransCurve {
public:
  static constexpr int kSteps = 30;
  TLinearPathTrans(const swf::RectD& source, const std::vector<swf::PointD>& upper,
                   const std::vector<swf::PointD>& lower);
  swf::PointD TransformPoint(swf::PointD p) const override;

private:
  swf::RectD source_;
  std::vector<swf::PointD> upper_, lower_; // kSteps + 1 samples each
};

} // namespace movelle::pptfile

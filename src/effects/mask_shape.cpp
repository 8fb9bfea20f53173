/*
 * Draws each mask figure, shifted by (−left, −top), into a new red-filled shape owned by the
 * movie, then computes its bounds. An empty result is dropped, a shape whose bounds and outlines
 * match an earlier one is swapped for that earlier one, and anything else is added as a new
 * identified character. Coordinates are clamped to ±kMaxMaskCoordinate, both on input and after
 * the shift.
 */
#include "effects/mask_shape.h"

#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"
#include "swf/format/overloaded.h"

#include <algorithm>
#include <memory>

namespace movelle::effects {
namespace {

// Far beyond any slide, and small enough that twips (× 20) and sums of them stay in range.
constexpr int32_t kMaxMaskCoordinate = 1000000;

int32_t bounded(int64_t value) { return int32_t(std::clamp<int64_t>(value, -kMaxMaskCoordinate, kMaxMaskCoordinate)); }

// A figure with no width, height, radius or sweep draws nothing; every other figure begins with a
// pen move to its anchor.
void drawFigure(swf::TFlashEdges& edges, const MaskFigure& figure, int32_t rawLeft, int32_t rawTop) {
  const int32_t left = bounded(rawLeft), top = bounded(rawTop);
  auto at = [&](int32_t x, int32_t y) { edges.MoveTo(bounded(int64_t(x) - left), bounded(int64_t(y) - top)); };
  std::visit(swf::Overloaded{[&](const MaskRect& r) {
                               if (r.W <= 0 || r.H <= 0) return;
                               at(r.X, r.Y);
                               edges.MakeRectangle(bounded(r.W), bounded(r.H));
                             },
                             [&](const MaskEllipse& e) {
                               if (e.W <= 0 || e.H <= 0) return;
                               at(e.X, e.Y);
                               edges.MakeEllipse(bounded(e.W), bounded(e.H));
                             },
                             [&](const MaskDiamond& d) {
                               if (d.W <= 0 || d.H <= 0) return;
                               // The diamond is drawn from its top corner, which lies at the
                               // midpoint of the top side.
                               at(bounded(int64_t(d.X) + d.W / 2), d.Y);
                               edges.MakeDiamond(bounded(d.W), bounded(d.H));
                             },
                             [&](const MaskPie& p) {
                               if (p.R <= 0 || p.Sweep <= 0) return;
                               at(p.CX, p.CY);
                               // The sweep is capped at one full turn, so a sweep of 400 draws 360
                               // degrees.
                               edges.MakeCirclePie(bounded(p.R), p.Start, p.Start + std::min(p.Sweep, 360.0));
                             }},
             figure);
}

// An earlier shape with the same outlines, fill and bounds.
swf::TFlashShape* sameShape(const swf::TFlashMovie& movie, const swf::TFlashShape& shape) {
  for (swf::TFlashShape* other : movie.Shapes())
    if (other->Bounds == shape.Bounds && other->ShapeTag.Shape == shape.ShapeTag.Shape) return other;
  return nullptr;
}

} // namespace

swf::TFlashShape* MaskShape(swf::TFlashMovie& movie, const MaskFigures& mask, int32_t left, int32_t top) {
  auto shape = std::make_unique<swf::TFlashShape>();
  // The shape is held by the unique_ptr, so it is destroyed on return when it is empty or matches
  // an existing shape.
  shape->SetOwner(&movie); // draw in the movie's units before deciding whether to keep it
  shape->SetSolidColor(swf::SWFRGBA(255, 0, 0));
  auto& edges = shape->Edges();
  for (const auto& figure : mask.Figures) drawFigure(edges, figure, left, top);
  edges.EndEdges();
  shape->CalcBounds();
  if (shape->Bounds.Width() <= 0 || shape->Bounds.Height() <= 0) return nullptr;
  if (swf::TFlashShape* existing = sameShape(movie, *shape)) return existing;
  return &movie.AddIdentified(std::move(shape));
}

} // namespace movelle::effects

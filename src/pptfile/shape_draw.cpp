// Drawing one shape: its shadow passes, then its own pass (3-D sides, the outline filled and
// stroked, the picture), all under the shape's rotation and flips when asked for.
#include "pptfile/draw_flags.h"
#include "pptfile/fill_brush.h"
#include "pptfile/fill_paint.h"
#include "pptfile/geometry_outline.h"
#include "pptfile/line_arrows.h"
#include "pptfile/line_format.h"
#include "pptfile/line_pen.h"
#include "pptfile/picture_draw.h"
#include "pptfile/presentation.h"
#include "pptfile/shadow_draw.h"
#include "pptfile/shape.h"
#include "pptfile/shape_box.h"
#include "pptfile/shape_painter.h"
#include "pptfile/shape_transform.h"
#include "pptfile/shape_types.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/text_frame.h"
#include "pptfile/three_d_draw.h"

namespace movelle::pptfile {

namespace {

struct TPassTools {
  swf::Pen Pen = ClearPen();
  TFillBrush Brush;
  uint32_t Flags = 0;
};

// Pen and brush of a pass: the shadow colour in a shadow pass, greys of the opacities in mask
// drawing, otherwise the shape's line and fill.
TPassTools passTools(const TShape& shape, uint32_t flags, std::optional<uint32_t> passColour,
                     const TPictureSource* pictures) {
  TPassTools tools;
  tools.Flags = flags;
  const TLineFormat* line = shape.Line();
  const TFillFormat* fill = shape.Fill();
  const TPictureCollection& store = shape.Slide().Presentation().PictureStore();
  if (shape.ThreeDFormat) {
    tools.Flags |= draw_flag::kThreeDPass;
    if (shape.ThreeDFormat->Mode == TThreeDFormat::Wireframe) tools.Flags |= draw_flag::kWireframe | draw_flag::kNoFill;
  }
  if ((flags & draw_flag::kShadowPass) && passColour) {
    if (line) tools.Pen = ColoredLinePen(*line, *passColour, /*noDash=*/fill != nullptr);
    if (fill) tools.Brush = {swf::Brush::solid(OpaqueColor(*passColour)), true};
    return tools;
  }
  if (line) tools.Pen = (flags & draw_flag::kMask) ? ColoredLinePen(*line, OpacityGrey(line->Transparency), false)
                                                   : LinePen(line, tools.Flags);
  tools.Brush = FillBrush(fill, 0, tools.Flags, &store, pictures);
  return tools;
}

bool hidesWhileStopped(const TShape& shape) {
  // A sound shows its icon; a movie without a picture has nothing to show.
  return shape.Kind == shape_kind::kMedia && !shape.PictureFormat;
}

void drawPicture(const TShape& shape, swf::DrawCanvas& canvas, const swf::RectD& box, uint32_t flags,
                 const TPictureSource* pictures) {
  if (!shape.PictureFormat || hidesWhileStopped(shape)) return;
  const TPictureCollection& store = shape.Slide().Presentation().PictureStore();
  if (shape.IsBackground) {
    if (const TPictureAtom* atom = PictureOf(*shape.PictureFormat, store)) TilePicture(canvas, *atom, box, pictures);
    return;
  }
  DrawPicture(canvas, *shape.PictureFormat, store, box, flags, pictures);
}

// The outline's strokes, with the line's arrow heads in the pen's colour.
void strokeOutline(swf::DrawCanvas& canvas, const TShapeOutline& outline, const swf::Pen& pen, const TLineFormat* line) {
  for (const TArrowedPath& stroke : StrokesWithArrowHeads(outline, line)) {
    canvas.strokePath(stroke.Line, pen);
    if (!stroke.FilledHeads.empty())
      canvas.fillPath(stroke.FilledHeads, swf::Brush::solid(pen.colour), swf::FillRule::NonZero);
    if (!stroke.StrokedHeads.empty()) {
      swf::Pen solid = pen;
      solid.dash = swf::DashStyle::Solid;
      solid.dashPattern.clear();
      canvas.strokePath(stroke.StrokedHeads, solid);
    }
  }
}

} // namespace

void PaintShapePass(const TShape& shape, swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
                    const TPictureSource* pictures, std::optional<uint32_t> passColour) {
  const swf::Matrix2D base = canvas.transform();
  canvas.save();
  if (flags & draw_flag::kTransform)
    canvas.setTransform(ShapeWorldTransform(shape, {left - shape.Left, top - shape.Top}).then(base));
  const swf::RectD box = DrawnBox(shape, top, left);
  const TPassTools tools = passTools(shape, flags, passColour, pictures);
  const TShapeOutline outline = ShapeOutline(shape, box);

  if (shape.ThreeDFormat && !(flags & draw_flag::kShadowPass))
    DrawExtrusion(canvas, *shape.ThreeDFormat, outline, shape.Fill() ? shape.Fill()->ForeColor : 0xFFFFFF,
                  tools.Flags, tools.Pen);
  for (const TGeometrySubPath& part : outline.SubPaths) {
    if (part.Fill && !(tools.Flags & draw_flag::kNoFill)) {
      // A shaded face (the back of a curved arrow, a cube's side) takes its fill's colour level.
      const TFillBrush brush = part.Shade == TFillShade::Normal || (flags & draw_flag::kShadowPass)
                                   ? tools.Brush
                                   : FillBrush(shape.Fill(), FillLevelOfShade(part.Shade), tools.Flags);
      if (brush.Complete) {
        if (brush.Brush.style != swf::Brush::Style::Null) canvas.fillPath(part.Path, brush.Brush, swf::FillRule::NonZero);
      } else if (const TFillFormat* fill = shape.Fill()) {
        PaintFill(canvas, *fill, part.Path, box, tools.Flags, &shape.Slide().Presentation().PictureStore(), pictures);
      }
    }
  }
  // Outlines after every fill, so that a later figure's fill never covers an earlier line.
  if (!(tools.Flags & draw_flag::kNoLine) && swf::alphaOf(tools.Pen.colour) != 0)
    strokeOutline(canvas, outline, tools.Pen, shape.Line());
  if (!(flags & draw_flag::kShadowPass)) drawPicture(shape, canvas, box, flags, pictures);
  // The text frame; only a caller's own 3-D pass leaves it out (a shape with 3-D sides still
  // shows its text on its face).
  if (shape.TextFrame && !(flags & (draw_flag::kThreeDPass | draw_flag::kNoText))) {
    swf::RectD textRect = outline.TextRect;
    const uint32_t textFlags = flags & (text_draw::kShadowPass | text_draw::kMaskMode);
    if (passColour)
      shape.TextFrame->Draw(canvas, textRect, textFlags, OpaqueColor(*passColour), pictures, &box);
    else
      shape.TextFrame->Draw(canvas, textRect, textFlags, swf::makeRgba(128, 128, 128), pictures, &box);
  }
  canvas.restore();
}

void TShape::Draw(swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
                  const TPictureSource* pictures) const {
  if (flags & draw_flag::kMeasureOnly) return;
  DrawShadow(*this, canvas, flags, top, left, pictures);
  PaintShapePass(*this, canvas, flags, top, left, pictures);
}

void TShapes::Draw(swf::DrawCanvas& canvas, uint32_t flags, double originTop, double originLeft,
                   const TPictureSource* pictures) const {
  for (const auto& shape : items_)
    shape->Draw(canvas, flags, originTop + shape->Top, originLeft + shape->Left, pictures);
}

} // namespace movelle::pptfile

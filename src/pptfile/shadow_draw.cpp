/*
 * Turns a shape's shadow format into drawing passes and paints each pass by repainting the shape,
 * moved and recoloured. DrawShadow calls PaintShapePass with kShadowPass set, and it returns at
 * once when that flag is already set, so the passes do not draw shadows of their own.
 */
#include "pptfile/shadow_draw.h"

#include "pptfile/draw_flags.h"
#include "pptfile/line_pen.h"
#include "pptfile/shadow_format.h"
#include "pptfile/shape.h"
#include "pptfile/shape_painter.h"

#include <algorithm>
#include <cmath>

namespace movelle::pptfile {

namespace {

// The lighter colour of an emboss: per channel 255 - round((255 - c / 0.6) * 0.8), kept to a byte.
uint32_t embossColor(uint32_t rgb) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double c = (rgb >> shift) & 0xFF;
    // For c = 128: 128 / 0.6 = 213.3, 255 - 213.3 = 41.7, times 0.8 = 33.3, rounded 33, giving
    // 222. For c = 255 the value is 391, and the clamp gives 255.
    const double v = 255 - std::nearbyint((255 - c / 0.6) * 0.8);
    out |= static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
  }
  return out;
}

} // namespace

std::vector<TShadowPass> ShadowPasses(const TShadowFormat& shadow, bool mask) {
  std::vector<TShadowPass> passes;
  const TShadowPass main{shadow.OffsetX, shadow.OffsetY, shadow.Color};
  switch (shadow.Type) {
  case TShadowFormat::Offset:
  case TShadowFormat::Rich: passes = {main}; break;
  case TShadowFormat::Double:
    // The second offset is painted first in the highlight colour, with the main pass over it.
    passes = {{shadow.SecondOffsetX, shadow.SecondOffsetY, shadow.HighlightColor}, main};
    break;
  case TShadowFormat::EmbossOrEngrave:
    // An emboss paints a lighter copy at the opposite offset first, then the main colour.
    passes = {{-shadow.OffsetX, -shadow.OffsetY, embossColor(shadow.Color)}, main};
    break;
  default: break; // shape and drawing shadows cast nothing of their own
  }
  if (mask)
    for (TShadowPass& pass : passes) pass.Color = OpacityGrey(shadow.Transparency);
  return passes;
}

void DrawShadow(const TShape& shape, swf::DrawCanvas& canvas, uint32_t flags, double top, double left,
                const TPictureSource* pictures) {
  const TShadowFormat* shadow = shape.Shadow();
  if (!shadow || (flags & draw_flag::kShadowPass)) return;
  for (const TShadowPass& pass : ShadowPasses(*shadow, (flags & draw_flag::kMask) != 0))
    PaintShapePass(shape, canvas, flags | draw_flag::kShadowPass, top + pass.OffsetY, left + pass.OffsetX, pictures,
                   pass.Color);
}

} // namespace movelle::pptfile

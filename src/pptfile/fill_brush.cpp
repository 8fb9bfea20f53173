/*
 * Turns a shape's fill settings into a brush. In the mask pass it paints the fill's opacity grey.
 * Levels 1 to 3 become a flat fill of a lightened or darkened fore colour. Patterns use a decoded
 * monochrome picture in fore and back colours. Gradient and picture fills get the null brush, and
 * transparency becomes the brush's alpha.
 */
#include "pptfile/fill_brush.h"

#include "pptfile/draw_flags.h"
#include "pptfile/fill_format.h"
#include "pptfile/line_pen.h"
#include "pptfile/picture_source.h"
#include "pptfile/picture_store.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace movelle::pptfile {

namespace {

// Applies f to each of the three low bytes separately, clamps the result to 0..255 and truncates
// it; the top byte of rgb is dropped.
uint32_t perChannel(uint32_t rgb, double (*f)(double)) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double c = (rgb >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::clamp(f(c), 0.0, 255.0)) << shift;
  }
  return out;
}

// A pattern fill: the stored pattern picture with its set (dark) pixels in the fore colour and
// its clear pixels in the back colour, tiled in device pixels.
std::optional<swf::Brush> patternBrush(const TFillFormat& fill, uint32_t foreColor, const TPictureCollection* store,
                                       const TPictureSource* pictures) {
  // A missing store, picture source or atom, or an empty decode, gives nothing, and FillBrush
  // falls back to a solid fore colour.
  if (!store || !pictures) return std::nullopt;
  const TPictureAtom* atom = store->Find(fill.PictureIndex);
  if (!atom) return std::nullopt;
  std::shared_ptr<const swf::Image> image = pictures->Decode(*atom);
  if (!image || image->empty()) return std::nullopt;
  swf::Brush brush;
  brush.style = swf::Brush::Style::Pattern;
  brush.pattern = std::move(image);
  brush.patternIsMonochrome = true;
  brush.colour = OpaqueColor(foreColor);
  brush.background = OpaqueColor(fill.BackColor);
  return brush;
}

} // namespace

uint32_t LevelColor(uint32_t rgb, int level) {
  switch (level) {
  // Level 1 moves each channel 20% toward white, e.g. 100 becomes 255 - round(155 * 0.8) = 131.
  // Level 2 keeps 80% (100 becomes 80) and level 3 keeps 60% (100 becomes 60).
  case 1: return perChannel(rgb, [](double c) { return 255 - std::nearbyint((255 - c) * 0.8); });
  case 2: return perChannel(rgb, [](double c) { return std::nearbyint(c * 0.8); });
  case 3: return perChannel(rgb, [](double c) { return std::nearbyint(c * 0.6); });
  default: return rgb;
  }
}

TFillBrush FillBrush(const TFillFormat* fill, int level, uint32_t flags, const TPictureCollection* store,
                     const TPictureSource* pictures) {
  if (!fill) return {};
  // The mask pass ignores colours: the brush is the opaque grey for the fill's transparency,
  // except that gradients get the null brush.
  if (flags & draw_flag::kMask) {
    if (fill->Type == TFillFormat::Gradient) return {swf::Brush::null(), false};
    return {swf::Brush::solid(OpaqueColor(OpacityGrey(fill->Transparency))), true};
  }
  const uint32_t fore = LevelColor(fill->ForeColor, level);
  // Fill transparency shows as the brush's alpha.
  const auto alpha = static_cast<uint8_t>(OpacityGrey(fill->Transparency) & 0xFF);
  // For levels 1 to 3, every fill type except patterns becomes a flat fill of the shifted colour;
  // patterns keep their picture but use the shifted colour as their fore colour.
  if (level >= 1 && level <= 3 && fill->Type != TFillFormat::Pattern)
    return {swf::Brush::solid(swf::withAlpha(fore, alpha)), true};
  switch (fill->Type) {
  case TFillFormat::Pattern:
    if (auto brush = patternBrush(*fill, fore, store, pictures)) return {*brush, true};
    return {swf::Brush::solid(swf::withAlpha(fore, alpha)), true};
  case TFillFormat::Gradient:
  case TFillFormat::TiledPicture:
  case TFillFormat::StretchedPicture: return {swf::Brush::null(), false};
  case TFillFormat::Background: return {swf::Brush::null(), true};
  default: return {swf::Brush::solid(swf::withAlpha(fore, alpha)), true};
  }
}

} // namespace movelle::pptfile

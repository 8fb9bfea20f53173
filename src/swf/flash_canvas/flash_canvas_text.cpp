/*
 * Lays out one text run as a text object in its own text space. makeTextFigure measures the
 * transform's scale along and across the baseline, sizes the text within a 16-bit height, computes
 * per-character advances and alignment offsets, and adds the text object to the movie. The
 * returned figure holds the text, its placement matrix into device twips, and optional background
 * and underline or strike-out paths in device pixels for the caller to fill.
 */
#include "swf/flash_canvas/flash_canvas_text.h"

#include "swf/movie/flash_movie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::swf {
namespace {

// Text heights are written in 16 bits of twips; larger text is scaled by its placement.
constexpr double kMaxHeightTwips = 20000;
// Text bigger than this many device pixels per em is not drawn.
constexpr double kMaxEmPixels = 100000;
// An edit text draws its characters this far inside its box (twips).
constexpr int32_t kEditTextGutter = 40;

// The device path of a rectangle given in text space (twips before `toDevice`).
DrawPath deviceRectangle(const Matrix2D& toDevice, double left, double top, double right, double bottom) {
  // Text space maps to device twips, so each corner is divided by 20 to give device pixels.
  DrawPath path;
  const auto at = [&](double x, double y) {
    const PointD p = toDevice.map({x, y});
    return PointD{p.x / 20, p.y / 20};
  };
  path.addPolygon({at(left, top), at(right, top), at(right, bottom), at(left, bottom)});
  return path;
}

} // namespace

std::optional<TextFigure> makeTextFigure(TFlashMovie& movie, CanvasFonts& fonts, bool embedFonts,
                                         const Matrix2D& m, PointD origin, const std::u16string& text,
                                         const Font& font, const TextStyle& style) {
  if (text.empty()) return std::nullopt;
  // hScale is the length of the mapped x unit vector, and vScale is the height across it: scaling
  // (2, 3) gives hScale 2, determinant 6 and vScale 3.
  const double hScale = std::hypot(m.m11, m.m12);
  if (!(hScale > 0) || !std::isfinite(hScale)) return std::nullopt;
  const double vScale = std::fabs(m.determinant()) / hScale;
  const FontScale scale = fonts.scaleOf(font);
  const double emPixels = scale.em * vScale;
  // NaN fails this test too, because the comparison is negated.
  if (!(emPixels > 0.01) || emPixels > kMaxEmPixels) return std::nullopt;

  // Text space: twips along the baseline, x compressed by `ratio` so that glyphs keep the
  // font's proportions at `heightTwips`; `shrink` takes over what 16 bits cannot hold.
  const double emTwips = emPixels * 20;
  const double heightTwips = std::min(emTwips, kMaxHeightTwips);
  // An em of 1500 pixels is 30000 twips; the height is capped at 20000, and shrink = 1.5 is
  // applied by the placement.
  const double shrink = emTwips / heightTwips;
  const double ratio = hScale * scale.stretch / vScale;
  const double toText = vScale / scale.stretch * 20 / shrink; // user advance -> text twips
  // The escapement is subtracted in degrees, from the angle of the transform's x axis.
  const double angle = (std::atan2(m.m12, m.m11) * 180 / std::numbers::pi - font.escapement) * std::numbers::pi / 180;
  const PointD o = m.map(origin);
  // Scales text space back up by shrink (and by ratio across x), rotates it to the baseline angle,
  // and moves it to the mapped origin in twips.
  const Matrix2D toDevice = Matrix2D::scaling(ratio * shrink, shrink)
                                .then({std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0})
                                .then(Matrix2D::translation(o.x * 20, o.y * 20));
  if (!std::isfinite(toDevice.m11 + toDevice.m12 + toDevice.m21 + toDevice.m22 + toDevice.dx + toDevice.dy))
    return std::nullopt;

  std::vector<int32_t> advances;
  double width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Explicit advances take precedence, and the character extra is added only to advances that
    // come from the font.
    double a = i < style.advances.size() ? style.advances[i] * scale.stretch
                                         : fonts.advance(font, text[i]) * scale.stretch + style.characterExtra;
    // Each advance is clamped to ±1e7 text twips and rounded; the width is the sum of the rounded
    // values.
    a = std::isfinite(a) ? std::clamp(a * toText, -1e7, 1e7) : 0;
    advances.push_back(int32_t(std::lround(a)));
    width += double(advances.back());
  }

  TFlashFont& definition = fonts.definition(movie, font, embedFonts);
  const FontMetrics metrics = definition.Metrics();
  // Ascent and descent are scaled from font units to the text height; the em size is taken as at
  // least 1 so the division is never by zero.
  const double ascent = heightTwips * metrics.ascent / std::max(metrics.emSize, 1);
  const double descent = heightTwips * metrics.descent / std::max(metrics.emSize, 1);
  double left = 0;
  // For a width of 3000, right alignment starts at -3000 and centring at -1500.
  if (style.horizontal == HorizontalAlign::Right) left = -width;
  else if (style.horizontal == HorizontalAlign::Center) left = -width / 2;
  double top = 0;
  // Baseline alignment moves the top up by the ascent, so the baseline passes through the origin.
  if (style.vertical == VerticalAlign::Baseline) top = -ascent;
  else if (style.vertical == VerticalAlign::Bottom) top = -(ascent + descent);

  auto object = std::make_unique<TFlashText>(definition, text, 0, int32_t(std::lround(top)), style.colour);
  object->InTwips = true;
  object->Height = int32_t(std::lround(heightTwips));
  // A device font becomes a read-only, unselectable, auto-sized edit text without glyph advances.
  // Its alignment comes only from the placement offset, which also cancels the gutter.
  if (definition.AsDevice) {
    object->SetDynamic(true);
    object->ReadOnly = object->NoSelect = object->AutoSize = true;
    object->HTML = false;
  } else {
    object->GlyphAdvances = advances;
    // Static text is aligned with codes 1 for right and 2 for centre, so its placement takes no
    // left offset.
    if (style.horizontal == HorizontalAlign::Right) object->SetAlign(1);
    if (style.horizontal == HorizontalAlign::Center) object->SetAlign(2);
  }
  TextFigure figure;
  figure.text = &movie.AddIdentified(std::move(object));
  figure.placement = toDevice;
  if (definition.AsDevice) figure.placement = Matrix2D::translation(left - kEditTextGutter, -kEditTextGutter).then(toDevice);

  if (style.opaqueBackground) {
    // The box covers the run's width from its top down through ascent and descent, in text space.
    figure.background = deviceRectangle(toDevice, left, top, left + width, top + ascent + descent);
    figure.backgroundColour = style.background;
  }
  const double baseline = top + ascent;
  // At least 20 / shrink text twips, which after the placement's vertical shrink is one device
  // pixel.
  const double thickness = std::max(heightTwips / 16, 20 / shrink);
  if (font.underline)
    figure.decorations.push_back(
        deviceRectangle(toDevice, left, baseline + descent / 4, left + width, baseline + descent / 4 + thickness));
  if (font.strikeOut)
    figure.decorations.push_back(deviceRectangle(toDevice, left, baseline - ascent / 3 - thickness / 2, left + width,
                                                 baseline - ascent / 3 + thickness / 2));
  return figure;
}

} // namespace movelle::swf

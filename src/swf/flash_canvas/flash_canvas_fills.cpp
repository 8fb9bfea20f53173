/*
 * Turns a canvas brush into a fill style on a shape and returns the style's index, or 0 when
 * nothing is painted. Solid colours map directly. Hatches and patterns become bitmaps in
 * CanvasImages and are laid as repeating fills at one twentieth scale. Gradients are cut down to
 * the stops the player accepts and mapped onto the SWF gradient square in device twips. Each path
 * that adds an alpha colour or bitmap raises the shape's HasAlpha flag.
 */
#include "swf/flash_canvas/flash_canvas_fills.h"

#include "swf/flash_canvas/flash_canvas_shapes.h"
#include "swf/movie/flash_movie.h"

#include <algorithm>
#include <cmath>

namespace movelle::swf {
namespace {

// Gradients are defined on a square 32768 twips wide centred on the origin.
constexpr double kGradientHalf = 16384;
// Version 7 players take at most eight gradient stops.
constexpr size_t kMaxStops = 8;
// Bitmap fills measure in twips per picture pixel: one device pixel per tile pixel.
constexpr float kTwipsPerPixel = 20;

// Stops are sorted by offset; the stable sort keeps stops with equal offsets in the order given.
std::vector<TSWFGradientRecord> gradientRecords(const std::vector<GradientStop>& stops) {
  std::vector<GradientStop> sorted = stops;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  if (sorted.size() > kMaxStops) {
    std::vector<GradientStop> kept;
    // Picks eight evenly spread stops, always the first and last: with 15 stops the indices are 0,
    // 2, 4, 6, 8, 10, 12 and 14.
    for (size_t i = 0; i < kMaxStops; ++i) kept.push_back(sorted[i * (sorted.size() - 1) / (kMaxStops - 1)]);
    sorted = std::move(kept);
  }
  std::vector<TSWFGradientRecord> out;
  for (const GradientStop& s : sorted) {
    // Offsets are clamped to 0..1, with NaN or infinity taken as 0, and then scaled to a byte: 0.5
    // gives 128.
    const double offset = std::isfinite(s.offset) ? std::clamp(s.offset, 0.0, 1.0) : 0.0;
    out.push_back({uint8_t(std::lround(offset * 255)), TSWFRGBA::FromPacked(s.colour)});
  }
  return out;
}

bool anyAlpha(const std::vector<TSWFGradientRecord>& records) {
  return std::any_of(records.begin(), records.end(), [](const auto& r) { return r.Color.HasAlpha(); });
}

uint16_t addGradient(TFlashShape& shape, const Brush& brush, const Matrix2D& userToDevice) {
  auto records = gradientRecords(brush.stops);
  // No stops paint nothing, and a single stop paints its colour as a solid fill.
  if (records.empty()) return 0;
  if (records.size() == 1) return shape.AddFillStyle(TSWFFillStyle::Solid(records.front().Color));
  shape.HasAlpha = shape.HasAlpha || anyAlpha(records);
  const PointD a = userToDevice.map(brush.gradientStart), b = userToDevice.map(brush.gradientEnd);
  // Both end points go to device pixels and then to twips, at 20 per pixel.
  const double ax = a.x * 20, ay = a.y * 20, bx = b.x * 20, by = b.y * 20;
  Matrix2D square;
  if (brush.style == Brush::Style::LinearGradient) {
    // The square's x axis runs from the start point to the end point.
    const double ux = (bx - ax) / (2 * kGradientHalf), uy = (by - ay) / (2 * kGradientHalf);
    // The square's -16384..16384 range is scaled onto start..end and centred at their midpoint:
    // going from (0, 0) to (100, 0) pixels gives ux = 2000/32768 with the centre at (1000, 0).
    square = {ux, uy, -uy, ux, (ax + bx) / 2, (ay + by) / 2};
    // Coincident end points leave no direction, so the last stop's colour is used as a solid fill.
    if (ux == 0 && uy == 0) return shape.AddFillStyle(TSWFFillStyle::Solid(records.back().Color));
    return shape.AddFillStyle(TSWFFillStyle::LinearGradient(swfMatrixOf(square), std::move(records)));
  }
  // The radial square is centred on the start point and scaled so that its rim passes through the
  // end point.
  const double radius = std::hypot(bx - ax, by - ay) / kGradientHalf;
  // A zero or NaN radius falls back to the last stop's colour as a solid fill.
  if (!(radius > 0)) return shape.AddFillStyle(TSWFFillStyle::Solid(records.back().Color));
  square = {radius, 0, 0, radius, ax, ay};
  return shape.AddFillStyle(TSWFFillStyle::RadialGradient(swfMatrixOf(square), std::move(records)));
}

uint16_t addTile(TFlashShape& shape, TFlashImage& tile) {
  TSWFMatrix matrix;
  // Each tile pixel spans 20 twips, which is one device pixel.
  matrix.SetScale(kTwipsPerPixel, kTwipsPerPixel);
  shape.HasAlpha = shape.HasAlpha || tile.HasAlpha();
  const uint16_t index = shape.AddFillStyle(TSWFFillStyle::Bitmap(tile.CharacterID(), matrix, 0x40));
  // The bitmap must be defined in the movie before the shape that fills with it.
  if (shape.Owner()) shape.Owner()->EnsureDefinedBefore(&tile, &shape);
  return index;
}

} // namespace

// Only the Black and White operations force a colour; every other operation keeps the brush.
std::optional<Rgba> rasterOpColour(RasterOp op) {
  if (op == RasterOp::Black) return makeRgba(0, 0, 0);
  if (op == RasterOp::White) return makeRgba(255, 255, 255);
  return std::nullopt;
}

uint16_t addBrushFill(TFlashShape& shape, CanvasImages& images, const Brush& brush, const Matrix2D& userToDevice) {
  switch (brush.style) {
  case Brush::Style::Null: return 0;
  case Brush::Style::Solid: {
    const auto colour = TSWFRGBA::FromPacked(brush.colour);
    shape.HasAlpha = shape.HasAlpha || colour.HasAlpha();
    return shape.AddFillStyle(TSWFFillStyle::Solid(colour));
  }
  case Brush::Style::Hatched: return addTile(shape, images.addHatch(brush.hatch, brush.colour, brush.background));
  case Brush::Style::Pattern: {
    // A missing or empty pattern paints nothing.
    if (!brush.pattern || brush.pattern->empty()) return 0;
    if (brush.patternIsMonochrome)
      return addTile(shape, images.add(recolourMonochrome(*brush.pattern, brush.colour, brush.background)));
    return addTile(shape, images.add(*brush.pattern));
  }
  case Brush::Style::LinearGradient:
  case Brush::Style::RadialGradient: return addGradient(shape, brush, userToDevice);
  }
  // Reached only for a style value outside the listed cases; it paints nothing.
  return 0;
}

} // namespace movelle::swf

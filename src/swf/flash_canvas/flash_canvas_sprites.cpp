/*
 * Implements the drawing canvas by building nested sprites. Each draw call maps its geometry to
 * device space, builds a shape, text or bitmap-filled shape, calls matchClips so the open levels
 * follow the clips in the current state, and then place appends the result to the innermost level.
 * When a level closes, closeLevel makes a mask from its clip and a sprite from its content and
 * places the pair in the parent level. finish closes every level and returns the outermost sprite.
 * Clip entries carry serials so that save and restore can find the levels that are still open.
 */
#include "swf/flash_canvas/flash_canvas_sprites.h"

#include "swf/flash_canvas/flash_canvas_fills.h"
#include "swf/flash_canvas/flash_canvas_shapes.h"
#include "swf/flash_canvas/flash_canvas_text.h"

#include <algorithm>
#include <cmath>

namespace movelle::swf {
namespace {

// Depths of one sprite are 16-bit; a fuller level is folded into a sprite of its own.
constexpr size_t kMaxPlacements = 60000;
// What "everything" means for a mask that excludes a path (device pixels).
constexpr double kEverywhere = 100000;

// Both operations are skipped entirely: nothing is drawn for them.
bool drawsNothing(RasterOp op) { return op == RasterOp::Nop || op == RasterOp::Invert; }

// A shape that holds only style changes draws nothing and is not placed.
bool hasEdges(const TFlashShape& shape) {
  const auto& records = shape.ShapeTag.Shape.Records;
  return std::any_of(records.begin(), records.end(), [](const TSWFShapeRecord& r) {
    return std::holds_alternative<TSWFStraightEdgeRecord>(r) || std::holds_alternative<TSWFCurvedEdgeRecord>(r);
  });
}

std::unique_ptr<TFlashShape> makeShape() {
  // Every shape here is written in twips.
  auto shape = std::make_unique<TFlashShape>();
  shape->InTwips = true;
  return shape;
}

} // namespace

SpriteBuilder::SpriteBuilder(TFlashMovie& movie, CanvasImages& images, CanvasFonts& fonts, bool embedFonts)
    : movie_(&movie), images_(&images), fonts_(&fonts), embedFonts_(embedFonts) {
  // The outermost level is always present and has no clip, so levels_ is never empty.
  levels_.emplace_back();
}

void SpriteBuilder::save() { saved_.push_back(state_); }

void SpriteBuilder::restore() {
  if (saved_.empty()) return; // an unbalanced restore changes nothing
  // The restored state brings back its clip serials, and matchClips uses them to keep the levels
  // that still match.
  state_ = std::move(saved_.back());
  saved_.pop_back();
}

void SpriteBuilder::clip(const DrawPath& path, FillRule rule, ClipOp op) {
  ClipEntry entry;
  // Each clip call gets a new, increasing serial, even for a path that was used before, so it
  // always opens a level of its own.
  entry.serial = nextSerial_++;
  // The path is fixed in device space when the clip is set, so later transform changes do not move
  // it.
  entry.paths.push_back(path.transformed(state_.transform));
  entry.rules.push_back(rule);
  auto& clips = state_.clips;
  switch (op) {
  case ClipOp::Intersect: clips.push_back(std::move(entry)); break;
  case ClipOp::Replace: clips = {std::move(entry)}; break;
  case ClipOp::Exclude:
    entry.exclude = true;
    clips.push_back(std::move(entry));
    break;
  case ClipOp::Unite:
    // Without a clip everything is visible already. Otherwise the union joins the last clip;
    // the clips before it no longer limit (a union rarely follows intersections).
    if (clips.empty()) break;
    // A union with an excluding clip is treated as no clip at all.
    if (clips.back().exclude) {
      clips.clear();
      break;
    }
    entry.paths.insert(entry.paths.begin(), clips.back().paths.begin(), clips.back().paths.end());
    entry.rules.insert(entry.rules.begin(), clips.back().rules.begin(), clips.back().rules.end());
    // The merged entry has a fresh serial, so the level of the previous last clip closes and a new
    // one opens.
    clips = {std::move(entry)};
    break;
  }
}

void SpriteBuilder::matchClips() {
  // Counts how many open levels beyond the outermost one match the current clips by serial. Levels
  // [root, A, B] with clips [A, C] give common = 1: B closes and C opens.
  size_t common = 0;
  while (common + 1 < levels_.size() && common < state_.clips.size() &&
         levels_[common + 1].clip.serial == state_.clips[common].serial)
    ++common;
  while (levels_.size() > common + 1) closeLevel();
  // New levels start empty; a level that never receives a placement is dropped when it closes.
  for (size_t i = common; i < state_.clips.size(); ++i) levels_.push_back(Level{state_.clips[i], {}});
}

TFlashSprite* SpriteBuilder::spriteOf(std::vector<Placement>& placements) {
  if (placements.empty()) return nullptr;
  TFlashSprite& sprite = movie_->AddSprite();
  // Depths start at 1 and follow the order of placement.
  uint16_t depth = 1;
  for (const Placement& p : placements) {
    TFlashPlaceObject& placed = sprite.PlaceObject(p.visual, depth);
    if (p.matrix) placed.Matrix() = swfMatrixOf(*p.matrix);
    // A clip depth of depth + 1 makes this placement mask exactly the one placed after it.
    if (p.masksNext) placed.SetClipDepth(uint16_t(depth + 1));
    ++depth;
  }
  // The caller's vector is emptied, because its placements now belong to the sprite.
  placements.clear();
  return &sprite;
}

void SpriteBuilder::place(std::vector<Placement> placements) {
  auto& level = levels_.back().placements;
  // The check runs before the batch is added, so a mask and the content that follows it are never
  // split between sprites.
  if (level.size() + placements.size() > kMaxPlacements) {
    TFlashSprite* folded = spriteOf(level);
    // The level restarts with the folded sprite as its only placement, so earlier drawing stays
    // below the new batch.
    level.push_back({folded, std::nullopt, false});
  }
  level.insert(level.end(), placements.begin(), placements.end());
}

TFlashVisualObject* SpriteBuilder::maskOf(const ClipEntry& clip) {
  std::vector<Placement> parts;
  for (size_t i = 0; i < clip.paths.size(); ++i) {
    auto shape = makeShape();
    // One solid fill per path; the mask's fill colour does not show.
    const uint16_t fill = shape->AddFillStyle(TSWFFillStyle::Solid({255, 255, 255, 255}));
    DrawPath path = clip.paths[i];
    FillRule rule = clip.rules[i];
    if (clip.exclude) {
      // Everything, with the clip path as a hole.
      DrawPath outside;
      // A rectangle ±100000 pixels around the origin combined with the path under even-odd leaves
      // the path as a hole.
      outside.addRectangle({-kEverywhere, -kEverywhere, kEverywhere, kEverywhere});
      outside.append(path);
      path = std::move(outside);
      rule = FillRule::EvenOdd;
    }
    writePathFigures(*shape, path, fill, 0, rule);
    if (hasEdges(*shape)) parts.push_back({&movie_->AddIdentified(std::move(shape)), std::nullopt, false});
  }
  if (parts.empty()) return nullptr;
  if (parts.size() == 1) return parts.front().visual;
  // Several paths become one sprite of parts, which masks their union.
  return spriteOf(parts);
}

void SpriteBuilder::closeLevel() {
  Level level = std::move(levels_.back());
  levels_.pop_back();
  // A level that received nothing leaves nothing behind, not even a mask.
  if (level.placements.empty()) return;
  // An empty clip hides everything under it.
  TFlashVisualObject* mask = maskOf(level.clip);
  if (!mask) return;
  TFlashSprite* content = spriteOf(level.placements);
  // The pair goes into the parent level, which is now last, and may cause that level to be folded.
  place({{mask, std::nullopt, true}, {content, std::nullopt, false}});
}

void SpriteBuilder::fillDevicePath(const DrawPath& devicePath, Rgba colour) {
  auto shape = makeShape();
  // A solid brush with a default transform, since the colour is uniform.
  const uint16_t fill = addBrushFill(*shape, *images_, Brush::solid(colour), {});
  // Non-zero fill, whichever rule the original drawing used.
  writePathFigures(*shape, devicePath, fill, 0, FillRule::NonZero);
  if (!hasEdges(*shape)) return;
  matchClips();
  place({{&movie_->AddIdentified(std::move(shape)), std::nullopt, false}});
}

void SpriteBuilder::fillPath(const DrawPath& path, const Brush& brush, FillRule rule) {
  if (drawsNothing(state_.rasterOp)) return;
  const DrawPath device = path.transformed(state_.transform);
  // An operation that sets its own colour fills the area with that colour instead of the brush; a
  // Null brush still draws nothing.
  if (const auto colour = rasterOpColour(state_.rasterOp)) {
    if (brush.style != Brush::Style::Null) fillDevicePath(device, *colour);
    return;
  }
  auto shape = makeShape();
  const uint16_t fill = addBrushFill(*shape, *images_, brush, state_.transform);
  // A zero fill index means the brush gives no fill, so nothing is drawn.
  if (fill == 0) return;
  writePathFigures(*shape, device, fill, 0, rule);
  if (!hasEdges(*shape)) return;
  matchClips();
  place({{&movie_->AddIdentified(std::move(shape)), std::nullopt, false}});
}

void SpriteBuilder::strokePath(const DrawPath& path, const Pen& pen) {
  // A pen with zero alpha draws nothing.
  if (drawsNothing(state_.rasterOp) || alphaOf(pen.colour) == 0) return;
  const DrawPath device = path.transformed(state_.transform);
  const double width = devicePenWidth(pen, state_.transform);
  const Rgba colour = rasterOpColour(state_.rasterOp).value_or(pen.colour);
  std::vector<Placement> shapes;
  const bool dashed = !penDashPixels(pen, width).empty();
  // A gap colour with zero alpha leaves the gaps unpainted.
  if (dashed && alphaOf(pen.gapColour) != 0) {
    // Opaque background mode paints the gaps: a solid line in the gap colour underneath.
    Pen gaps = pen;
    gaps.dash = DashStyle::Solid;
    auto under = makeShape();
    // A zero fill index leaves the figures open, as stroked.
    writePathFigures(*under, device, 0, applyPen(*under, gaps, width, pen.gapColour));
    if (hasEdges(*under)) shapes.push_back({&movie_->AddIdentified(std::move(under)), std::nullopt, false});
  }
  auto shape = makeShape();
  writePathFigures(*shape, device, 0, applyPen(*shape, pen, width, colour));
  // When the main stroke has no edges, the gap line is not placed either.
  if (!hasEdges(*shape)) return;
  shapes.push_back({&movie_->AddIdentified(std::move(shape)), std::nullopt, false});
  // The gap line comes first in the batch, so it lies at the lower depth.
  matchClips();
  place(std::move(shapes));
}

void SpriteBuilder::drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) {
  if (drawsNothing(state_.rasterOp)) return;
  auto figure = makeTextFigure(*movie_, *fonts_, embedFonts_, state_.transform, origin, text, font, style);
  if (!figure) return;
  // The background goes below the text, and the decorations go above it; each one is a separate
  // placement under the same clips.
  if (figure->background) fillDevicePath(*figure->background, figure->backgroundColour);
  matchClips();
  place({{figure->text, figure->placement, false}});
  for (const DrawPath& decoration : figure->decorations) fillDevicePath(decoration, style.colour);
}

void SpriteBuilder::drawImage(const Image& image, const RectD& source, const RectD& destination) {
  if (drawsNothing(state_.rasterOp) || image.empty()) return;
  // The source needs a non-zero, finite width and height, since the scale below divides by them.
  if (!(source.width() != 0 && source.height() != 0) || !std::isfinite(source.width() + source.height())) return;
  // The part of the picture the source rectangle covers, in whole pixels.
  const int x0 = std::clamp(int(std::floor(std::min(source.left, source.right))), 0, image.width);
  const int x1 = std::clamp(int(std::ceil(std::max(source.left, source.right))), 0, image.width);
  const int y0 = std::clamp(int(std::floor(std::min(source.top, source.bottom))), 0, image.height);
  const int y1 = std::clamp(int(std::ceil(std::max(source.top, source.bottom))), 0, image.height);
  // Areas of more than 65535 pixels on a side are refused.
  if (x1 <= x0 || y1 <= y0 || x1 - x0 > 65535 || y1 - y0 > 65535) return;
  // Picture pixels -> user space -> device twips.
  const Matrix2D toDevice = Matrix2D::translation(x0 - source.left, y0 - source.top)
                                .then(Matrix2D::scaling(destination.width() / source.width(),
                                                        destination.height() / source.height()))
                                .then(Matrix2D::translation(destination.left, destination.top))
                                .then(state_.transform)
                                .then(Matrix2D::scaling(20, 20));
  const double w = x1 - x0, h = y1 - y0;
  DrawPath area;
  const auto corner = [&](double x, double y) {
    const PointD p = toDevice.map({x, y});
    // The area path is wanted in device pixels, because writePathFigures converts it to twips
    // itself.
    return PointD{p.x / 20, p.y / 20};
  };
  area.addPolygon({corner(0, 0), corner(w, 0), corner(w, h), corner(0, h)});
  if (const auto colour = rasterOpColour(state_.rasterOp)) return fillDevicePath(area, *colour);

  Image part{x1 - x0, y1 - y0, {}};
  part.pixels.reserve(size_t(part.width) * size_t(part.height));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) part.pixels.push_back(image.at(x, y));
  part = imageForRasterOp(part, state_.rasterOp);
  // A single pixel becomes a solid fill of its colour instead of a bitmap.
  if (part.width == 1 && part.height == 1) return fillDevicePath(area, part.pixels.front());

  auto shape = makeShape();
  // Equal pictures share one bitmap definition through CanvasImages.
  TFlashImage& bitmap = images_->add(part);
  // The fill matrix maps picture pixels to device twips, so the bitmap fills exactly the area
  // polygon.
  const uint16_t fill = shape->AddFillStyle(TSWFFillStyle::Bitmap(bitmap.CharacterID(), swfMatrixOf(toDevice), 0x41));
  writePathFigures(*shape, area, fill, 0, FillRule::NonZero);
  if (!hasEdges(*shape)) return;
  matchClips();
  place({{&movie_->AddIdentified(std::move(shape)), std::nullopt, false}});
}

void SpriteBuilder::placeVisual(TFlashVisualObject& visual, const Matrix2D& placementTwips) {
  matchClips();
  // The matrix is used as given, in twips.
  place({{&visual, placementTwips, false}});
}

TFlashSprite* SpriteBuilder::finish() {
  while (levels_.size() > 1) closeLevel();
  // Returns null when nothing was drawn at the outermost level.
  return spriteOf(levels_.front().placements);
}

} // namespace movelle::swf

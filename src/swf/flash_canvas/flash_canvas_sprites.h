// Playback side of the Flash canvas: drawing calls become shapes, texts and bitmap fills placed
// at growing depths in nested sprites. A clip opens a level whose content sprite is placed
// under a mask (clip depth) when the clip ends; levels are opened lazily, just before something
// is drawn under them, and follow save, restore and clip changes. Sprites are defined when their
// level closes, so every character is defined before the sprite that places it.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/flash_canvas/flash_canvas_fonts.h"
#include "swf/flash_canvas/flash_canvas_images.h"
#include "swf/movie/flash_movie.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace movelle::swf {

class SpriteBuilder : public DrawCanvas {
public:
  SpriteBuilder(TFlashMovie& movie, CanvasImages& images, CanvasFonts& fonts, bool embedFonts);

  void save() override;
  void restore() override;
  void setTransform(const Matrix2D& userToDevice) override { state_.transform = userToDevice; }
  Matrix2D transform() const override { return state_.transform; }
  void setRasterOp(RasterOp op) override { state_.rasterOp = op; }
  void clip(const DrawPath& path, FillRule rule, ClipOp op) override;
  void resetClip() override { state_.clips.clear(); }
  void fillPath(const DrawPath& path, const Brush& brush, FillRule rule) override;
  void strokePath(const DrawPath& path, const Pen& pen) override;
  void drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) override;
  double measureText(const std::u16string& text, const Font& font) override { return fonts_->measure(text, font); }
  void drawImage(const Image& image, const RectD& source, const RectD& destination) override;

  // Places a finished visual (a played picture's sprite) at the next depth, under the clip.
  void placeVisual(TFlashVisualObject& visual, const Matrix2D& placementTwips);
  // Closes every level and returns the sprite holding what was drawn, or nothing.
  TFlashSprite* finish();
  // A builder for a picture of its own, adding to the same movie with the same fonts and images.
  SpriteBuilder nested() const { return SpriteBuilder(*movie_, *images_, *fonts_, embedFonts_); }

private:
  struct ClipEntry {
    uint64_t serial = 0;
    std::vector<DrawPath> paths; // device pixels; the clip is their union
    std::vector<FillRule> rules; // one per path
    bool exclude = false;        // the clip is everything outside the paths
  };
  struct State {
    Matrix2D transform;
    RasterOp rasterOp = RasterOp::Copy;
    std::vector<ClipEntry> clips; // intersected in order
  };
  struct Placement {
    TFlashVisualObject* visual = nullptr;
    std::optional<Matrix2D> matrix; // twips
    bool masksNext = false;         // clips the placement that follows
  };
  struct Level {
    ClipEntry clip; // serial 0 for the outermost level
    std::vector<Placement> placements;
  };

  // Opens and closes levels so that they match the clips in force.
  void matchClips();
  void closeLevel();
  void place(std::vector<Placement> placements);
  TFlashSprite* spriteOf(std::vector<Placement>& placements);
  TFlashVisualObject* maskOf(const ClipEntry& clip);
  void fillDevicePath(const DrawPath& devicePath, Rgba colour);

  TFlashMovie* movie_;
  CanvasImages* images_;
  CanvasFonts* fonts_;
  bool embedFonts_;
  State state_;
  std::vector<State> saved_;
  std::vector<Level> levels_;
  uint64_t nextSerial_ = 1;
};

} // namespace movelle::swf

// The deferred side of the Flash canvas: drawing calls are kept, in order, as steps that are
// played into a SpriteBuilder when the canvas finishes. It answers the questions producers ask
// while drawing (transform, text widths) itself.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/flash_canvas/flash_canvas_fonts.h"

#include <functional>
#include <vector>

namespace movelle::swf {

class SpriteBuilder;

class DeferredSpriteCanvas : public DrawCanvas {
public:
  using Step = std::function<void(SpriteBuilder&)>;

  explicit DeferredSpriteCanvas(CanvasFonts& fonts) : fonts_(&fonts) {}

  void save() override;
  void restore() override;
  void setTransform(const Matrix2D& userToDevice) override;
  Matrix2D transform() const override { return transform_; }
  void setRasterOp(RasterOp op) override;
  void clip(const DrawPath& path, FillRule rule, ClipOp op) override;
  void resetClip() override;
  void fillPath(const DrawPath& path, const Brush& brush, FillRule rule) override;
  void strokePath(const DrawPath& path, const Pen& pen) override;
  void drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) override;
  double measureText(const std::u16string& text, const Font& font) override { return fonts_->measure(text, font); }
  void drawImage(const Image& image, const RectD& source, const RectD& destination) override;

  // A step of the caller's own (a played picture).
  void add(Step step) {
    ++drawings_;
    steps_.push_back(std::move(step));
  }
  // How many drawing calls were recorded (state changes not counted).
  size_t drawings() const { return drawings_; }
  void playInto(SpriteBuilder& builder) const;
  // Forgets every step and the graphics state.
  void clear();

private:
  CanvasFonts* fonts_; // not owned
  std::vector<Step> steps_;
  size_t drawings_ = 0;
  Matrix2D transform_;
  std::vector<Matrix2D> saved_;
};

} // namespace movelle::swf

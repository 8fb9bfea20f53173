/*
 * Records each drawing call as a step that captures its arguments by value and replays them in
 * order through playInto. The transform and its save stack are tracked alongside the steps, so
 * transform() can answer while recording without a builder. drawings_ counts only drawing calls
 * and added steps, and clear() drops steps, count and state together.
 */
#include "swf/flash_canvas/deferred_sprite_canvas.h"

#include "swf/flash_canvas/flash_canvas_sprites.h"

namespace movelle::swf {

void DeferredSpriteCanvas::save() {
  saved_.push_back(transform_);
  steps_.push_back([](SpriteBuilder& b) { b.save(); });
}

void DeferredSpriteCanvas::restore() {
  // An unmatched restore leaves the transform as it is but is still recorded, so the builder
  // receives the same call sequence.
  if (!saved_.empty()) {
    transform_ = saved_.back();
    saved_.pop_back();
  }
  steps_.push_back([](SpriteBuilder& b) { b.restore(); });
}

void DeferredSpriteCanvas::setTransform(const Matrix2D& userToDevice) {
  transform_ = userToDevice;
  steps_.push_back([userToDevice](SpriteBuilder& b) { b.setTransform(userToDevice); });
}

void DeferredSpriteCanvas::setRasterOp(RasterOp op) {
  steps_.push_back([op](SpriteBuilder& b) { b.setRasterOp(op); });
}

void DeferredSpriteCanvas::clip(const DrawPath& path, FillRule rule, ClipOp op) {
  steps_.push_back([path, rule, op](SpriteBuilder& b) { b.clip(path, rule, op); });
}

void DeferredSpriteCanvas::resetClip() {
  steps_.push_back([](SpriteBuilder& b) { b.resetClip(); });
}

void DeferredSpriteCanvas::fillPath(const DrawPath& path, const Brush& brush, FillRule rule) {
  // Only drawing calls raise this count; the state calls above leave it unchanged.
  ++drawings_;
  steps_.push_back([path, brush, rule](SpriteBuilder& b) { b.fillPath(path, brush, rule); });
}

void DeferredSpriteCanvas::strokePath(const DrawPath& path, const Pen& pen) {
  ++drawings_;
  steps_.push_back([path, pen](SpriteBuilder& b) { b.strokePath(path, pen); });
}

void DeferredSpriteCanvas::drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) {
  ++drawings_;
  steps_.push_back([origin, text, font, style](SpriteBuilder& b) { b.drawText(origin, text, font, style); });
}

void DeferredSpriteCanvas::drawImage(const Image& image, const RectD& source, const RectD& destination) {
  ++drawings_;
  steps_.push_back([image, source, destination](SpriteBuilder& b) { b.drawImage(image, source, destination); });
}

void DeferredSpriteCanvas::playInto(SpriteBuilder& builder) const {
  // Steps run in recording order and are not consumed, so one recording can be played into more
  // than one builder.
  for (const Step& step : steps_) step(builder);
}

void DeferredSpriteCanvas::clear() {
  steps_.clear();
  drawings_ = 0;
  transform_ = {};
  saved_.clear();
}

} // namespace movelle::swf

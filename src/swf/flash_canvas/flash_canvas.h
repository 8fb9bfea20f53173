// TFlashCanvas: a drawing canvas whose drawing becomes SWF content. Callers draw on it (or hand
// it an EMF or WMF picture, which our metafile player draws onto it); the calls are recorded and
// played back, when the canvas finishes, into shapes, texts and bitmap fills at growing depths
// of a sprite of the movie. Clips become masks, played pictures sprites of their own placed with
// their offset and scale.
//
// Coordinates are in the movie's pixels under the canvas transform. Glyph outlines come from the
// caller's GlyphProvider; without one (or with EmbedFonts off) text is written as edit text in
// device fonts.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/flash_canvas/flash_canvas_fonts.h"
#include "swf/flash_canvas/flash_canvas_images.h"
#include "swf/flash_canvas/deferred_sprite_canvas.h"
#include "swf/movie/flash_movie.h"
#include "swf/metafile/metafile_report.h"

#include <cstdint>
#include <span>

namespace movelle::swf {

class TFlashCanvas : public DrawCanvas {
public:
  explicit TFlashCanvas(TFlashMovie& movie, GlyphProvider* glyphs = nullptr);

  // Text is written with embedded glyph outlines; off, texts are edit texts in device fonts.
  bool EmbedFonts = true;

  void save() override { recording_.save(); }
  void restore() override { recording_.restore(); }
  void setTransform(const Matrix2D& userToDevice) override { recording_.setTransform(userToDevice); }
  Matrix2D transform() const override { return recording_.transform(); }
  void setRasterOp(RasterOp op) override { recording_.setRasterOp(op); }
  void clip(const DrawPath& path, FillRule rule, ClipOp op) override { recording_.clip(path, rule, op); }
  void resetClip() override { recording_.resetClip(); }
  void fillPath(const DrawPath& path, const Brush& brush, FillRule rule) override { recording_.fillPath(path, brush, rule); }
  void strokePath(const DrawPath& path, const Pen& pen) override { recording_.strokePath(path, pen); }
  void drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) override {
    recording_.drawText(origin, text, font, style);
  }
  double measureText(const std::u16string& text, const Font& font) override { return recording_.measureText(text, font); }
  void drawImage(const Image& image, const RectD& source, const RectD& destination) override {
    recording_.drawImage(image, source, destination);
  }

  // Plays an EMF or WMF picture into `rect` (current user space): the picture is drawn at its
  // natural size (96 pixels per inch) into a sprite of its own, which is placed at the
  // rectangle's corner, scaled by the rectangle's size over the natural size. A picture with
  // fewer than 3 records is left out. Throws MetafileError (after keeping what was drawn)
  // when the data is not a metafile or ends inside a record.
  MetafileReport StretchDraw(const RectD& rect, std::span<const uint8_t> metafile);
  // The same at the picture's natural size with its top-left corner at (x, y).
  MetafileReport Draw(double x, double y, std::span<const uint8_t> metafile);

  // Plays what was recorded into a new sprite of the movie and returns it, or nothing when
  // nothing visible was drawn. The recording is forgotten.
  TFlashSprite* Finish();
  // As Finish, and places the sprite in the movie at `depth`. Without `detach` the canvas keeps
  // the sprite: the next call nests it (under the new drawing) in its sprite and replaces the
  // old placement, so the movie shows everything drawn so far.
  TFlashSprite* FinishAndPlace(uint16_t depth, bool detach);
  // Forgets the recording, the graphics state and any kept sprite.
  void Reset();

private:
  TFlashSprite* playback(TFlashSprite* nestFirst);

  TFlashMovie* movie_; // not owned
  CanvasFonts fonts_;
  CanvasImages images_;
  DeferredSpriteCanvas recording_;
  TFlashSprite* kept_ = nullptr; // placed by FinishAndPlace without detach
  uint16_t keptDepth_ = 0;
};

} // namespace movelle::swf

/*
 * Turns canvas calls into SWF sprites by forwarding them to a DeferredSpriteCanvas and playing
 * that recording into a SpriteBuilder when the canvas finishes. A metafile is played at once into
 * a deferred canvas of its own, and one step is added that later plays it into a nested sprite
 * placed with its scale and offset. Finish and FinishAndPlace both play and then clear the
 * recording. FinishAndPlace can keep its sprite, so the next call nests it first and replaces its
 * placement.
 */
#include "swf/flash_canvas/flash_canvas.h"

#include "swf/flash_canvas/flash_canvas_sprites.h"
#include "swf/metafile/metafile_error.h"
#include "swf/metafile/metafile_player.h"

#include <cmath>
#include <memory>

namespace movelle::swf {
namespace {

// 96 pixels per inch over 25.4 mm per inch: a picture 10 mm wide is about 37.8 pixels wide.
constexpr double kPixelsPerMm = 96 / 25.4;
// Pictures without a record between their header and end record hold nothing to draw.
constexpr size_t kMinPictureRecords = 1;

} // namespace

TFlashCanvas::TFlashCanvas(TFlashMovie& movie, GlyphProvider* glyphs)
    : movie_(&movie), fonts_(glyphs), images_(movie), recording_(fonts_) {}

MetafileReport TFlashCanvas::StretchDraw(const RectD& rect, std::span<const uint8_t> metafile) {
  const MetafileInfo info = readMetafileInfo(metafile.data(), metafile.size());
  const double naturalWidth = info.widthMm * kPixelsPerMm, naturalHeight = info.heightMm * kPixelsPerMm;
  // The negated comparisons also reject NaN sizes, and the sum catches an infinity in either size.
  if (!(naturalWidth > 0) || !(naturalHeight > 0) || !std::isfinite(naturalWidth + naturalHeight))
    throw MetafileError("the picture has no size");
  // The picture is recorded now, so that its errors reach the caller, and played later.
  auto picture = std::make_shared<DeferredSpriteCanvas>(fonts_);
  MetafileReport report;
  std::optional<MetafileError> failure;
  try {
    report = playMetafile(metafile.data(), metafile.size(), *picture, {0, 0, naturalWidth, naturalHeight});
  } catch (const MetafileError& e) {
    failure = e;
  }
  // A picture whose playing failed is still placed, so whatever it drew before the error shows.
  if (report.records >= kMinPictureRecords || failure) {
    // Example: a natural size of 100 x 50 drawn into a 200 x 50 rectangle at (10, 20) under an
    // identity canvas transform gives a scale of (2, 1), and an offset of (10, 20) that becomes
    // (200, 400) twips below.
    Matrix2D placement = Matrix2D::scaling(rect.width() / naturalWidth, rect.height() / naturalHeight)
                             .then(Matrix2D::translation(rect.left, rect.top))
                             .then(recording_.transform());
    // The sprite's content is in twips already: only the offset changes unit.
    placement.dx *= 20;
    placement.dy *= 20;
    recording_.add([picture, placement](SpriteBuilder& outer) {
      // The picture plays into its own nested builder, which may finish with no sprite; in that
      // case nothing is placed.
      SpriteBuilder inner = outer.nested();
      picture->playInto(inner);
      if (TFlashSprite* sprite = inner.finish()) outer.placeVisual(*sprite, placement);
    });
  }
  // The error is rethrown only after the picture's step has been kept.
  if (failure) throw *failure;
  return report;
}

MetafileReport TFlashCanvas::Draw(double x, double y, std::span<const uint8_t> metafile) {
  const MetafileInfo info = readMetafileInfo(metafile.data(), metafile.size());
  // The rectangle spans exactly the natural size, so StretchDraw scales by 1 up to rounding.
  return StretchDraw({x, y, x + info.widthMm * kPixelsPerMm, y + info.heightMm * kPixelsPerMm}, metafile);
}

TFlashSprite* TFlashCanvas::playback(TFlashSprite* nestFirst) {
  SpriteBuilder builder(*movie_, images_, fonts_, EmbedFonts);
  // The nested sprite goes in before the recording is played, so the new drawing lies above it.
  if (nestFirst) builder.placeVisual(*nestFirst, {});
  recording_.playInto(builder);
  recording_.clear();
  return builder.finish();
}

TFlashSprite* TFlashCanvas::Finish() { return playback(nullptr); }

TFlashSprite* TFlashCanvas::FinishAndPlace(uint16_t depth, bool detach) {
  TFlashSprite* previous = kept_;
  TFlashSprite* sprite = playback(previous);
  // When playback yields nothing, the kept sprite and its placement stay as they were.
  if (!sprite) return nullptr;
  // The old placement goes, because the new sprite already contains the kept one.
  if (previous) movie_->RemoveObject(keptDepth_);
  movie_->PlaceObject(sprite, depth);
  // With detach, the next call starts from an empty sprite and leaves this placement in the movie.
  kept_ = detach ? nullptr : sprite;
  keptDepth_ = depth;
  return sprite;
}

void TFlashCanvas::Reset() {
  recording_.clear();
  // A kept sprite stays placed in the movie; only the canvas stops tracking it.
  kept_ = nullptr;
  keptDepth_ = 0;
}

} // namespace movelle::swf

// Fonts of the Flash canvas: where glyph outlines come from (the caller's provider, for example
// the system's fonts), the font definitions made for one movie, and text measurement.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/movie/flash_font.h"
#include "swf/movie/font_outline.h"

#include <map>
#include <string>
#include <tuple>

namespace movelle::swf {

class TFlashMovie;

// Gives the glyphs of a face; the sources stay owned by the provider and alive as long as it.
class GlyphProvider {
public:
  virtual ~GlyphProvider() = default;
  // Nothing when no font can stand in for the face.
  virtual GlyphSource* glyphsFor(const std::string& faceName, bool bold, bool italic) = 0;
};

// The size of a logical font in user units.
struct FontScale {
  double em = 0;      // em height
  double ascent = 0;  // above the baseline
  double descent = 0; // below the baseline
  double stretch = 1; // horizontal stretch that gives the asked average character width
};

class CanvasFonts {
public:
  // Without a provider (or a face it cannot give) text is measured with stand-in metrics and
  // written with device fonts.
  explicit CanvasFonts(GlyphProvider* provider) : provider_(provider) {}

  GlyphSource* glyphs(const Font& font);
  FontMetrics metrics(const Font& font);
  FontScale scaleOf(const Font& font);
  // Advance of one character in user units, before the stretch.
  double advance(const Font& font, char16_t c);
  // Width of the text in user units, stretch included.
  double measure(const std::u16string& text, const Font& font);

  // The definition used for the font in `movie`: embedded outlines when `embed` and glyphs
  // exist, else a device font.
  TFlashFont& definition(TFlashMovie& movie, const Font& font, bool embed);

private:
  GlyphProvider* provider_; // not owned, may be null
  std::map<std::tuple<std::string, bool, bool, uint8_t, bool>, TFlashFont*> definitions_;
};

} // namespace movelle::swf

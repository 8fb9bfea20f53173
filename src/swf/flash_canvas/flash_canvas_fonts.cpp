/*
 * Sizes and measures canvas fonts using glyph sources from an optional provider, with fixed
 * metrics and half-em advances when no source exists. scaleOf turns a logical font's height and
 * width into an em size, ascent, descent and horizontal stretch, and measure sums advances and
 * applies that stretch. definition makes one movie font per face, weight, slant, charset and embed
 * state, and caches it in this object.
 */
#include "swf/flash_canvas/flash_canvas_fonts.h"

#include "swf/movie/flash_movie.h"

#include <algorithm>
#include <cmath>

namespace movelle::swf {
namespace {

constexpr double kDefaultHeight = 12;
// Stand-in metrics when no glyphs are known: a sans-serif face's usual proportions.
constexpr FontMetrics kStandInMetrics{1024, 928, 220, 124};
constexpr double kStandInAdvance = 0.5; // of the em
constexpr char16_t kAverageSample[] = u"abcdefghijklmnopqrstuvwxyz";

// Weights of 600 and above count as bold.
bool isBold(const Font& font) { return font.weight >= 600; }
// An empty face name is asked for as Arial.
std::string faceOf(const Font& font) { return font.faceName.empty() ? std::string("Arial") : font.faceName; }

} // namespace

GlyphSource* CanvasFonts::glyphs(const Font& font) {
  return provider_ ? provider_->glyphsFor(faceOf(font), isBold(font), font.italic) : nullptr;
}

FontMetrics CanvasFonts::metrics(const Font& font) {
  GlyphSource* source = glyphs(font);
  FontMetrics m = source ? source->metrics() : kStandInMetrics;
  // A source with no em, or with ascent plus descent not positive, is replaced by the fixed
  // metrics.
  if (m.emSize <= 0 || m.ascent + m.descent <= 0) m = kStandInMetrics;
  return m;
}

double CanvasFonts::advance(const Font& font, char16_t c) {
  const FontScale scale = scaleOf(font);
  GlyphSource* source = glyphs(font);
  // Without glyphs, every character advances half an em; a character the source lacks advances 0.
  if (!source) return scale.em * kStandInAdvance;
  const auto a = source->advance(c);
  return a ? *a * scale.em / metrics(font).emSize : 0;
}

FontScale CanvasFonts::scaleOf(const Font& font) {
  const FontMetrics m = metrics(font);
  FontScale s;
  const double height = std::isfinite(font.height) ? font.height : 0;
  // A negative height gives the em directly; a positive one is the cell height, ascent plus
  // descent: height 12 with emSize 1000, ascent 900 and descent 300 gives em 10. A zero or
  // non-finite height uses 12.
  if (height < 0) s.em = -height;
  else s.em = (height == 0 ? kDefaultHeight : height) * m.emSize / double(m.ascent + m.descent);
  s.ascent = s.em * m.ascent / m.emSize;
  s.descent = s.em * m.descent / m.emSize;
  if (font.width > 0 && std::isfinite(font.width) && s.em > 0) {
    // The unstretched advances, measured at this em (not through advance(), which needs the
    // stretch being computed here).
    GlyphSource* source = glyphs(font);
    double natural = 0;
    for (char16_t c : std::u16string_view(kAverageSample)) {
      if (!source) natural += s.em * kStandInAdvance;
      else if (const auto a = source->advance(c)) natural += *a * s.em / m.emSize;
    }
    natural /= std::u16string_view(kAverageSample).size();
    // Example: with no source and em 10 the average is 5, so a width of 10 gives a stretch of 2,
    // held within 0.05..20.
    if (natural > 0) s.stretch = std::clamp(font.width / natural, 0.05, 20.0);
  }
  return s;
}

double CanvasFonts::measure(const std::u16string& text, const Font& font) {
  double width = 0;
  for (char16_t c : text) width += advance(font, c);
  return width * scaleOf(font).stretch;
}

TFlashFont& CanvasFonts::definition(TFlashMovie& movie, const Font& font, bool embed) {
  GlyphSource* source = embed ? glyphs(font) : nullptr;
  // The key includes whether outlines exist, so embedded and device-font definitions of one face
  // stay apart.
  const auto key = std::make_tuple(faceOf(font), isBold(font), font.italic, font.charset, source != nullptr);
  if (auto found = definitions_.find(key); found != definitions_.end()) return *found->second;
  auto& defined = movie.AddIdentified(
      std::make_unique<TFlashFont>(source, source == nullptr, faceOf(font), isBold(font), font.italic, 12));
  defined.Encoding = kEncodingWide;
  definitions_[key] = &defined;
  return defined;
}

} // namespace movelle::swf

/*
 * Resolves the fonts that converted text runs are written, measured and drawn with. WrittenName
 * asks the system font chooser once per requested name and caches whether it is installed, or
 * served by a metric-compatible family; otherwise it answers Arial. sourceFor keeps one glyph
 * source per name, bold and italic, built on first request, and falls back to a fixed-advance
 * source when the system reader fails. FontFor reuses a movie font that matches name, size in
 * twips, style and embedding mode, or adds one backed by that glyph source. TextWidth sums glyph
 * advances and scales them to the run's pixel size.
 */
#include "engine/text_fonts.h"

#include "engine/text_placement.h"
#include "platform/options_store.h"
#include "platform/system_font_reader.h"
#include "swf/movie/flash_font.h"
#include "swf/movie/flash_movie.h"
#include "text/utf.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace movelle::engine {
namespace {

constexpr char16_t kFallbackFont[] = u"Arial";

// Families whose metric-compatible stand-in counts as the font itself: texts laid out for the
// original fit the stand-in line for line.
struct MetricAlias {
  std::string_view original;
  std::string_view standIn;
};
constexpr std::array<MetricAlias, 7> kMetricAliases = {{{"arial", "liberation sans"},
                                                        {"helvetica", "liberation sans"},
                                                        {"arial narrow", "liberation sans narrow"},
                                                        {"times new roman", "liberation serif"},
                                                        {"courier new", "liberation mono"},
                                                        {"calibri", "carlito"},
                                                        {"cambria", "caladea"}}};

bool isMetricStandIn(const std::string& requested, const std::string& chosen) {
  const std::string from = LowerAscii(requested), to = LowerAscii(chosen);
  return std::any_of(kMetricAliases.begin(), kMetricAliases.end(),
                     [&](const MetricAlias& alias) { return alias.original == from && alias.standIn == to; });
}

// Measures with no font at all: every character half an em wide (only when the system has no
// font to stand in, which fontconfig reports as an error).
class FixedAdvanceSource final : public swf::GlyphSource {
public:
  swf::FontMetrics metrics() const override { return {1024, 905, 212, 93}; }
  // The advance of 512 against the em of 1024 from metrics() is the half em; through TextWidth,
  // "ab" at size 20 measures 2 * 512 * 20 / 1024 = 20 pixels.
  std::optional<swf::GlyphOutline> glyph(char32_t) override { return swf::GlyphOutline{{}, 512}; }
  std::int32_t kerning(char32_t, char32_t) override { return 0; }
};

} // namespace

TTextFontOptions TextFontOptionsFrom(const platform::TOptionsStore& store, bool replaceMissingFonts) {
  return {store.readBool("EmbedFonts"), replaceMissingFonts};
}

TTextFonts::TTextFonts(TTextFontOptions options) : options_(options) {}
TTextFonts::~TTextFonts() = default;

std::u16string TTextFonts::WrittenName(const std::u16string& requested) {
  // Without replacement, or for an empty name, no lookup is made: an empty name becomes Arial and
  // any other name is kept unchanged.
  if (!options_.ReplaceMissingFonts || requested.empty()) return requested.empty() ? kFallbackFont : requested;
  // The name is cached before the lookup, so each distinct name reaches the system chooser only
  // once; later calls read the stored answer.
  auto [known, added] = installed_.try_emplace(requested, false);
  if (added) {
    try {
      const std::string name = text::utf16ToUtf8(requested);
      const platform::FontChoice choice = platform::chooseSystemFont({name, false, false});
      known->second = !choice.substituted || isMetricStandIn(name, choice.family);
    } catch (const platform::FontError&) {
      // A failed lookup counts as not installed, so runs in that font are written in Arial.
      known->second = false;
    }
  }
  return known->second ? requested : kFallbackFont;
}

swf::GlyphSource& TTextFonts::sourceFor(const std::u16string& name, bool bold, bool italic) {
  // operator[] creates an empty slot on the first request for a key, and the reader is built into
  // it only then; the returned reference stays valid because map entries do not move.
  auto& source = sources_[{name, bold, italic}];
  if (!source) {
    try {
      source = std::make_unique<platform::SystemFontReader>(platform::FontRequest{text::utf16ToUtf8(name), bold, italic});
    } catch (const platform::FontError&) {
      source = std::make_unique<FixedAdvanceSource>();
    }
  }
  return *source;
}

swf::TFlashFont& TTextFonts::FontFor(swf::TFlashMovie& movie, const TRunFont& font) {
  const std::string name = text::utf16ToUtf8(font.Name);
  // The run size in pixels times the movie's units per pixel; for example, 12 pixels with 20 units
  // per pixel gives 240.
  const int32_t sizeTwips = font.Size * movie.UnitFactor();
  const bool device = !options_.EmbedFonts;
  // Every field, including device versus embedded, must match, or a new font is added to the
  // movie.
  for (swf::TFlashFont* existing : movie.Fonts())
    if (existing->Name == name && existing->Size == sizeTwips && existing->Bold == font.Bold &&
        existing->Italic == font.Italic && existing->AsDevice == device)
      return *existing;
  auto& added = movie.AddIdentified(std::make_unique<swf::TFlashFont>(&sourceFor(font.Name, font.Bold, font.Italic),
                                                                      device, name, font.Bold, font.Italic, font.Size));
  // Characters outside the Windows code page are written with wide codes.
  added.SetCharset(1);
  return added;
}

double TTextFonts::TextWidth(const TRunFont& font, std::u16string_view text) {
  swf::GlyphSource& source = sourceFor(font.Name, font.Bold, font.Italic);
  const swf::FontMetrics metrics = source.metrics();
  int64_t em = 0;
  for (char16_t c : text) em += source.advance(c).value_or(0);
  // Characters without an advance add nothing, and the max() keeps a zero em size from dividing by
  // zero. For example, advances summing to 2048 on an em of 1024 at size 12 give 24 pixels.
  return double(em) * font.Size / std::max(metrics.emSize, 1);
}

} // namespace movelle::engine

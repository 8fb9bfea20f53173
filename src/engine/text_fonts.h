// The fonts of converted text: one glyph source per installed font (to measure text and, when
// fonts are embedded, to read glyph outlines), and one SWF font per movie for each name, size,
// bold and italic, reused by every run that asks for the same.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace movelle::platform {
class TOptionsStore;
}
namespace movelle::swf {
class GlyphSource;
class TFlashFont;
class TFlashMovie;
} // namespace movelle::swf

namespace movelle::engine {

struct TTextFontOptions {
  // Embeds the outlines of the characters used (players without the font still show the text
  // as designed); off, texts name a device font the player picks from the viewer's fonts.
  bool EmbedFonts = false;
  // Runs in a font that is not installed are written in "Arial" (2002/2003 generation).
  bool ReplaceMissingFonts = true;
};

// The options as the store holds them ("EmbedFonts"); missing fonts are replaced in the
// 2002/2003 generation.
TTextFontOptions TextFontOptionsFrom(const platform::TOptionsStore& store, bool replaceMissingFonts);

// The font of one run as the text conversion asks for it.
struct TRunFont {
  std::u16string Name;
  int Size = 0; // pixels, rounded
  bool Bold = false, Italic = false, Underline = false;
  uint32_t Color = 0; // red in the low byte
};

class TTextFonts {
public:
  explicit TTextFonts(TTextFontOptions options);
  ~TTextFonts();
  TTextFonts(const TTextFonts&) = delete;
  TTextFonts& operator=(const TTextFonts&) = delete;

  const TTextFontOptions& Options() const { return options_; }

  // The name a run is written with: the requested one, or "Arial" when it is not installed and
  // missing fonts are replaced.
  std::u16string WrittenName(const std::u16string& requested);
  // The movie's font of that name, size and style, added on first use.
  swf::TFlashFont& FontFor(swf::TFlashMovie& movie, const TRunFont& font);
  // Width of a text in pixels at the font's size.
  double TextWidth(const TRunFont& font, std::u16string_view text);

private:
  swf::GlyphSource& sourceFor(const std::u16string& name, bool bold, bool italic);

  TTextFontOptions options_;
  std::map<std::tuple<std::u16string, bool, bool>, std::unique_ptr<swf::GlyphSource>> sources_;
  std::map<std::u16string, bool> installed_;
};

} // namespace movelle::engine

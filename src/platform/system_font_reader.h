// System fonts for font definitions: fontconfig picks the installed font for a family, bold and
// italic request (substituting another family when the requested one is missing), FreeType reads
// its metrics, advances, kerning and outlines. Outlines come scaled to the em square asked for,
// with y pointing down; cubic (CFF) outlines are converted to quadratic curves.
#pragma once

#include "swf/movie/font_outline.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace movelle::platform {

struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct FontRequest {
  std::string family;
  bool bold = false;
  bool italic = false;
};

// The font chosen for a request.
struct FontChoice {
  std::string requestedFamily;
  std::string family; // the chosen font's family name
  std::string style;  // e.g. "Bold Italic"
  std::string file;
  int faceIndex = 0;  // within a collection (.ttc)
  bool substituted = false;     // the chosen family is not the requested one
  bool syntheticBold = false;   // bold was asked for but the font is not bold: outlines are emboldened
  bool syntheticItalic = false; // italic was asked for but the font is upright: outlines are slanted
};

// Asks fontconfig for the best installed font. Throws FontError when there is none at all.
FontChoice chooseSystemFont(const FontRequest& request);

class SystemFontReader final : public swf::GlyphSource {
public:
  // Chooses the font with chooseSystemFont and opens it.
  explicit SystemFontReader(const FontRequest& request, int emSize = 1024);
  // Opens the given choice (file and face index). Throws FontError naming the file when FreeType
  // cannot read it.
  explicit SystemFontReader(FontChoice choice, int emSize = 1024);
  ~SystemFontReader() override;
  SystemFontReader(const SystemFontReader&) = delete;
  SystemFontReader& operator=(const SystemFontReader&) = delete;

  const FontChoice& choice() const;
  // Whether the font stores cubic outlines (CFF); they are converted on reading.
  bool hasCubicOutlines() const;

  // Ascent and descent are the font's Windows metrics (usWinAscent, usWinDescent) when it has
  // them, else its horizontal header's; all in the em square.
  swf::FontMetrics metrics() const override;
  std::optional<swf::GlyphOutline> glyph(char32_t code) override;
  std::optional<std::int32_t> advance(char32_t code) override;
  // From the font's kerning table (fonts that kern only through positioning tables give 0).
  std::int32_t kerning(char32_t left, char32_t right) override;

private:
  struct Face;
  std::unique_ptr<Face> face_;
};

} // namespace movelle::platform

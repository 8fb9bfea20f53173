// Fuzzes the Flash canvas behind the metafile player: any EMF or WMF bytes are played into a
// movie through the canvas, which is then written; nothing may crash, hang or allocate without
// bound, and what is written must read back.
#include "swf/flash_canvas/flash_canvas.h"
#include "swf/metafile/metafile_error.h"
#include "swf/format/swf_error.h"
#include "swf/format/swf_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

// Glyphs of one box for every character, so that text goes the embedded way too.
class BoxGlyphs : public movelle::swf::GlyphSource, public movelle::swf::GlyphProvider {
public:
  movelle::swf::FontMetrics metrics() const override { return {1024, 800, 224, 0}; }
  std::optional<movelle::swf::GlyphOutline> glyph(char32_t) override {
    movelle::swf::GlyphOutline outline;
    movelle::swf::OutlineContour box;
    box.start = {0, -700};
    box.segments = {{false, {}, {400, -700}}, {false, {}, {400, 0}}, {false, {}, {0, -700}}};
    outline.contours.push_back(box);
    outline.advance = 500;
    return outline;
  }
  std::int32_t kerning(char32_t, char32_t) override { return 0; }
  movelle::swf::GlyphSource* glyphsFor(const std::string&, bool, bool) override { return this; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movelle::swf;
  for (const bool embed : {true, false}) {
    TFlashMovie movie(0, 0, 320, 240, 12, true);
    BoxGlyphs glyphs;
    TFlashCanvas canvas(movie, &glyphs);
    canvas.EmbedFonts = embed;
    try {
      canvas.StretchDraw({0, 0, 320, 240}, std::span<const std::uint8_t>(data, size));
    } catch (const MetafileError&) {
      // Damaged pictures end with an error; what was drawn before still goes into the movie.
    }
    canvas.FinishAndPlace(1, true);
    movie.ShowFrame();
    try {
      const std::vector<std::uint8_t> bytes = movie.SaveToBytes();
      TSWFStreamReader reader;
      reader.LoadFromBytes(bytes);
      reader.ReadBody();
    } catch (const SwfError&) {
      // Limits of the format (too many characters) are reported, not crashes.
    }
  }
  return 0;
}

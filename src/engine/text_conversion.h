// The text of a shape rebuilt as SWF text, run by run, with the run's font, size, colour and
// style, bullets and numbering, tabs, underlines and hyperlink buttons. Positions come from the
// automation model's bound rectangles: no text layout is computed here.
#pragma once

#include "engine/conversion_context.h"
#include "engine/text_fonts.h"
#include "engine/text_range.h"

#include <span>

namespace movelle::platform::automation {
class Shape;
class TextFrame;
} // namespace movelle::platform::automation
namespace movelle::swf {
class TFlashMovie;
class TFlashSprite;
class TFlashVisualObject;
} // namespace movelle::swf

namespace movelle::engine {

// How a text is cut into sprites: by lines and runs (shown whole or by paragraph), or by words
// and letters (for effects that show the text word by word or letter by letter).
enum class TTextDecomposition { LinesAndRuns, WordsAndLetters };

// 2000 generation: words and letters when the shape is animated by word (1) or by letter (2).
TTextDecomposition DecompositionFor2000(bool animated, int textUnitEffect);

// What an effect of the main sequence says about how it builds the shape's text.
struct TTextBuildInfo {
  bool Readable = true; // false when the effect's settings could not be read (passed over)
  int BuildLevel = 0;   // 1: by first-level paragraphs
  int TextUnit = 0;     // 0 by paragraph, 1 by word, 2 by letter
};
// 2002/2003 generation: lines and runs for a shape without effects, or when every readable
// effect builds by first-level paragraphs (and there is one); else words and letters.
TTextDecomposition DecompositionFor2003(std::span<const TTextBuildInfo> effects);

class TTextConverter {
public:
  // The fonts (and the glyph sources they measure with) outlive every movie of the
  // presentation, so one converter serves all slides.
  TTextConverter(TConversionContext& context, TTextFontOptions options);

  // Rebuilds the text frame of `shape` in `movie`; `shapeLeft`/`shapeTop` are the shape's
  // position on the slide. Nothing is placed in the movie itself: the caller places
  // range.Visual() (see CombineBodyAndText). Blank pieces are skipped; PowerPoint failures
  // propagate. A cancelled conversion stops between pieces.
  TTextRange ConvertText(platform::automation::Shape& shape, swf::TFlashMovie& movie, float shapeLeft, float shapeTop,
                         TTextDecomposition decomposition);
  // The same for a text frame (an empty range when it holds no text).
  TTextRange ConvertText(platform::automation::TextFrame& frame, swf::TFlashMovie& movie, float shapeLeft,
                         float shapeTop, TTextDecomposition decomposition);

  TTextFonts& Fonts() { return fonts_; }

private:
  TConversionContext& context_;
  TTextFonts fonts_;
};

// One sprite for a static text shape: the body picture (may be null) at depth 1 at 0, 0 and the
// text at depth 2 at its offset from the shape's corner (shapeLeft, shapeTop); the caller
// places the sprite at the shape's position and depth.
swf::TFlashSprite& CombineBodyAndText(swf::TFlashMovie& movie, swf::TFlashVisualObject* body, const TTextRange& text,
                                      float shapeLeft, float shapeTop);

} // namespace movelle::engine

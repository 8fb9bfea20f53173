// Applying stored paragraph and character exceptions onto the model's paragraphs and runs:
// font indexes become names from the document's font table, flags become booleans. Colours are
// kept as stored and resolved per slide (ResolveTextColors), so that a format inherited from a
// master takes the colours of the slide that shows it.
#pragma once

#include "pptfile/text_exceptions.h"
#include "pptfile/text_paragraph.h"

#include <cstdint>

namespace movelle::pptfile {

class TFontCollection;
class TSlide;
struct TTextRuler;

void ApplyParagraphException(const TParagraphException& exception, const TFontCollection& fonts, TParagraph& paragraph);
void ApplyCharacterException(const TCharacterException& exception, const TFontCollection& fonts, TPortion& portion);
// Indents, tab size and tab stops of a master style level go into the style's ruler.
void ApplyParagraphExceptionToRuler(const TParagraphException& exception, uint32_t level, TTextRuler& ruler);
// A stored text colour: top byte 0 to 7 is a scheme colour, 0xFE an RGB colour; anything else
// is read as an Office Drawing colour reference.
uint32_t ResolveTextColor(const TSlide& slide, uint32_t colorRef);
// Resolves the bullet and run colours of paragraphs through a slide.
void ResolveTextColors(const TSlide& slide, TParagraph& paragraph);

} // namespace movelle::pptfile

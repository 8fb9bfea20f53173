// One run of text (a line piece or a letter) as a sprite: the bullet in front of it, the text in
// its font and colour (tabs widened to spaces), its underline, and for a hyperlink the link
// colour, the link underline and a button that runs the link.
#pragma once

#include "engine/slide_actions.h"
#include "engine/text_fonts.h"

#include <optional>
#include <string>

namespace movelle::swf {
class TFlashMovie;
class TFlashSprite;
} // namespace movelle::swf

namespace movelle::engine {

class TEngineLog;

struct TBulletRequest {
  std::u16string Text;    // the bullet character or the number text
  TRunFont Font;          // the bullet's font, size and colour
  double Indent = 0;      // pixels from the sprite's left before the bullet step
  int BaselineAlignment = 1; // ppBaselineAlignment of the paragraph
};

struct TRunSpriteRequest {
  std::u16string Text;
  TRunFont Font;
  double Width = 0, Height = 0; // the run's bound size
  double TabSpacing = 72;       // the ruler's default tab spacing
  double TextOffset = 0;        // pixels the text starts right of the sprite's left (bullet room)
  std::optional<TBulletRequest> Bullet;
  TLinkTarget Link;
  uint32_t LinkColor = 0; // red in the low byte
};

// The text with every tab replaced by spaces: spaces are added until they are as wide as the
// tab spacing, then one more.
std::u16string ExpandTabs(TTextFonts& fonts, const TRunFont& font, const std::u16string& text, double tabSpacing);

// The x of the bullet: the indent less three quarters of the bullet's width, at least 0.
double BulletLeft(TTextFonts& fonts, const TBulletRequest& bullet);

swf::TFlashSprite& BuildRunSprite(swf::TFlashMovie& movie, TTextFonts& fonts, const TRunSpriteRequest& request,
                                  const TEngineLog& log);

} // namespace movelle::engine

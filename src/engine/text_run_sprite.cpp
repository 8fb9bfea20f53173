#include "engine/text_run_sprite.h"

#include "engine/engine_log.h"
#include "engine/text_placement.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"
#include "swf/movie/flash_text.h"

#include <algorithm>
#include <cmath>

namespace movelle::engine {
namespace {

constexpr float kBulletScale = 0.75f;
// An edit text draws its text this many pixels inside its bounds.
constexpr int kEditTextGutter = 2;
// Room right of the measured advance for the last glyph's overhang (bold and italic letters
// reach past their advance), as a share of the font size: an edit text clips at its bounds.
constexpr double kOverhangShare = 0.2;
constexpr int kThickUnderlineSize = 60; // pixels: from this font size on, underlines are 2 high
// Tabs never expand to more than this many spaces (a zero-width space would otherwise never
// reach the tab spacing).
constexpr int kMostSpacesPerTab = 256;

swf::PackedColor opaque(uint32_t rgb) { return swf::SetAlpha(rgb, 255); }

// A filled rectangle (pixels) placed in `sprite` at `depth`.
void addBar(swf::TFlashMovie& movie, swf::TFlashSprite& sprite, double x, double y, double width, double height,
            uint32_t rgb, uint16_t depth) {
  const int w = std::max(1, RoundEven(width)), h = std::max(1, RoundEven(height));
  auto& bar = movie.AddIdentified(std::make_unique<swf::TFlashShape>());
  bar.SetBounds(0, 0, w, h);
  bar.SetSolidColor(opaque(rgb));
  bar.Edges().MakeRectangle(w, h);
  PlaceAtPixels(sprite.PlaceObject(&bar, depth), x, y, movie.UnitFactor());
}

// The text in its font: a static text with the font's outlines when fonts are embedded, else a
// read-only edit text naming a device font (a static text cannot show a font it does not carry).
swf::TFlashText& addText(swf::TFlashMovie& movie, TTextFonts& fonts, const TRunFont& font, const std::u16string& text,
                         double x, uint32_t rgb) {
  swf::TFlashFont& flashFont = fonts.FontFor(movie, font);
  const int left = RoundEven(x);
  if (fonts.Options().EmbedFonts)
    return movie.AddIdentified(std::make_unique<swf::TFlashText>(flashFont, text, left, 0, opaque(rgb)));
  const int width = static_cast<int>(std::ceil(fonts.TextWidth(font, text) + font.Size * kOverhangShare)) + 1;
  const swf::FontMetrics metrics = flashFont.Metrics();
  const int height = static_cast<int>(std::ceil(double(metrics.ascent + metrics.descent) * font.Size /
                                                std::max(metrics.emSize, 1)));
  const auto rect = swf::TSWFRect::FromBounds(left - kEditTextGutter, -kEditTextGutter,
                                              left + width + kEditTextGutter, height + kEditTextGutter);
  // A text starts out as a static one, which would make the font carry outlines; the font's
  // uses are what they were plus this edit text.
  const uint8_t usedBefore = flashFont.UsedBy;
  auto& edit = movie.AddIdentified(std::make_unique<swf::TFlashText>(flashFont, text, rect, opaque(rgb)));
  edit.SetDynamic(true);
  flashFont.UsedBy = usedBefore | swf::TFlashFont::kUsedByEditText;
  edit.ReadOnly = true;
  edit.NoSelect = true;
  return edit;
}

double lineHeightOf(TTextFonts& fonts, swf::TFlashMovie& movie, const TRunFont& font) {
  const swf::FontMetrics metrics = fonts.FontFor(movie, font).Metrics();
  return double(metrics.ascent + metrics.descent) * font.Size / std::max(metrics.emSize, 1);
}

void addBullet(swf::TFlashMovie& movie, TTextFonts& fonts, swf::TFlashSprite& sprite, const TBulletRequest& bullet,
               double runHeight) {
  auto& text = addText(movie, fonts, bullet.Font, bullet.Text, 0, bullet.Font.Color);
  const double bulletHeight = lineHeightOf(fonts, movie, bullet.Font) * kBulletScale;
  double y = 0;
  if (bullet.BaselineAlignment == 1 || bullet.BaselineAlignment == 3) y = RoundEven((runHeight - bulletHeight) / 2);
  else if (bullet.BaselineAlignment == 4) y = RoundEven((runHeight - bulletHeight) * 0.8);
  auto& place = sprite.PlaceObject(&text, 5);
  place.SetScale(kBulletScale, kBulletScale);
  PlaceAtPixels(place, BulletLeft(fonts, bullet), y, movie.UnitFactor());
}

void placeText(swf::TFlashSprite& sprite, swf::TFlashVisualObject& text, uint16_t depth) { sprite.PlaceObject(&text, depth); }

} // namespace

std::u16string ExpandTabs(TTextFonts& fonts, const TRunFont& font, const std::u16string& text, double tabSpacing) {
  if (text.find(u'\t') == std::u16string::npos) return text;
  std::u16string spaces;
  while (static_cast<int>(spaces.size()) < kMostSpacesPerTab && fonts.TextWidth(font, spaces) < tabSpacing)
    spaces += u' ';
  spaces += u' ';
  std::u16string expanded;
  for (char16_t c : text) {
    if (c == u'\t') expanded += spaces;
    else expanded += c;
  }
  return expanded;
}

double BulletLeft(TTextFonts& fonts, const TBulletRequest& bullet) {
  const double width = fonts.TextWidth(bullet.Font, bullet.Text);
  return std::max(0.0, bullet.Indent - RoundEven(width * kBulletScale));
}

swf::TFlashSprite& BuildRunSprite(swf::TFlashMovie& movie, TTextFonts& fonts, const TRunSpriteRequest& request,
                                  const TEngineLog& log) {
  auto& sprite = movie.AddSprite();
  if (request.Bullet && !request.Bullet->Text.empty()) addBullet(movie, fonts, sprite, *request.Bullet, request.Height);
  const std::u16string text = ExpandTabs(fonts, request.Font, request.Text, request.TabSpacing);
  const double x = request.TextOffset;

  if (request.Link.IsLink()) {
    swf::TFlashActionScript release;
    if (AddLinkAction(release, request.Link, log)) {
      auto& linkText = addText(movie, fonts, request.Font, text, x, request.LinkColor);
      addBar(movie, sprite, x, RoundEven(request.Height) - 2, RoundEven(request.Width) + 2, 2, request.LinkColor, 1);
      auto& button = movie.AddButton(false, true);
      button.AddRecord(&linkText, swf::kButtonUp | swf::kButtonOver | swf::kButtonDown | swf::kButtonHitTest, 1);
      for (auto& action : release.Actions()) button.OnReleaseActions().Add(std::move(action));
      placeText(sprite, button, 2);
      return sprite;
    }
    // A refused address leaves plain text (the refusal is logged).
  }

  auto& plain = addText(movie, fonts, request.Font, text, x, request.Font.Color);
  if (request.Font.Underline) {
    const double thickness = request.Font.Size < kThickUnderlineSize ? 1 : 2;
    addBar(movie, sprite, x, RoundEven(RoundEven(request.Height) * 0.8), request.Width, thickness, request.Font.Color, 1);
    placeText(sprite, plain, 2);
  } else {
    placeText(sprite, plain, 1);
  }
  return sprite;
}

} // namespace movelle::engine

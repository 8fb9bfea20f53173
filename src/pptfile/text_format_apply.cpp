/*
 * Copies stored exception values into the model's paragraphs, runs and style rulers. Only the
 * values whose mask bits are set are copied, so several exceptions can be applied in turn and
 * later ones override earlier ones. Font indexes become face names through the font collection,
 * and master units become points. Colours are kept as references and only turned into RGB
 * afterwards, by ResolveTextColors for a particular slide.
 */
#include "pptfile/text_format_apply.h"

#include "pptfile/font_collection.h"
#include "pptfile/slide.h"
#include "pptfile/text_ruler.h"
#include "pptfile/units.h"

namespace movelle::pptfile {

namespace {

// An index past the end of the font table gives an empty name instead of failing.
std::u16string fontName(const TFontCollection& fonts, uint16_t index) {
  return index < fonts.Count() ? fonts.Items()[index].FaceName : std::u16string();
}

} // namespace

void ApplyParagraphException(const TParagraphException& e, const TFontCollection& fonts, TParagraph& p) {
  using namespace pf_mask;
  const uint32_t m = e.Masks;
  // Each flag of the bullet flags word counts only when its own mask bit is set.
  if (m & kHasBullet) p.HasBullet = (e.BulletFlags & 0x1) != 0;
  if (m & kBulletHasFont) p.BulletHasFont = (e.BulletFlags & 0x2) != 0;
  if (m & kBulletHasColor) p.BulletHasColor = (e.BulletFlags & 0x4) != 0;
  if (m & kBulletHasSize) p.BulletHasSize = (e.BulletFlags & 0x8) != 0;
  if (m & kBulletChar) p.BulletChar = e.BulletChar;
  if (m & kBulletFont) p.BulletFont = fontName(fonts, e.BulletFontRef);
  if (m & kBulletSize) p.BulletSize = e.BulletSize;
  if (m & kBulletColor) p.BulletColorRef = e.BulletColor;
  // The model's alignment is the stored value plus one, keeping only the low four bits. For
  // example, stored 1 (centre) becomes 2; font alignment is shifted the same way.
  if (m & kAlign) p.Alignment = static_cast<uint8_t>((e.Alignment & 0xF) + 1);
  if (m & kLineSpacing) p.LineSpacing = e.LineSpacing;
  if (m & kSpaceBefore) p.SpaceBefore = e.SpaceBefore;
  if (m & kSpaceAfter) p.SpaceAfter = e.SpaceAfter;
  if (m & kFontAlign) p.FontAlign = static_cast<uint8_t>((e.FontAlign & 0xFF) + 1);
  if (m & kCharWrap) p.CharWrap = (e.WrapFlags & 0x1) != 0;
  if (m & kWordWrap) p.WordWrap = (e.WrapFlags & 0x2) != 0;
  if (m & kOverflow) p.Overflow = (e.WrapFlags & 0x4) != 0;
  if (m & kTextDirection) p.TextDirection = e.TextDirection;
  // A bullet switched on without a kind becomes a character bullet. A kind that is already set is
  // left as it is.
  if (p.HasBullet && p.BulletKind == TBulletKind::None) p.BulletKind = TBulletKind::Character;
}

void ApplyParagraphExceptionToRuler(const TParagraphException& e, uint32_t level, TTextRuler& ruler) {
  using namespace pf_mask;
  // A level beyond the ruler's range gets no indents, but the default tab size and tab stops below
  // still apply.
  if (level < TTextRuler::kLevelCount) {
    if (e.Masks & kLeftMargin) ruler.Levels[level].LeftMargin = MasterToPoints(e.LeftMargin);
    if (e.Masks & kIndent) ruler.Levels[level].FirstIndent = MasterToPoints(e.Indent);
  }
  if (e.Masks & kDefaultTabSize) ruler.DefaultTabSize = MasterToPoints(e.DefaultTabSize);
  if (e.Masks & kTabStops) ruler.AddTabStops(e.TabStops);
}

void ApplyCharacterException(const TCharacterException& e, const TFontCollection& fonts, TPortion& r) {
  using namespace cf_mask;
  const uint32_t m = e.Masks;
  // Any style mask bit brings the whole style word. All six flags are then set from it, including
  // flags whose own mask bit is clear.
  if (m & kStyleBits) {
    r.Bold = (e.Style & cf_style::kBold) != 0;
    r.Italic = (e.Style & cf_style::kItalic) != 0;
    r.Underline = (e.Style & cf_style::kUnderline) != 0;
    r.Shadow = (e.Style & cf_style::kShadow) != 0;
    r.StrikeOut = (e.Style & cf_style::kStrikeOut) != 0;
    r.Emboss = (e.Style & cf_style::kEmboss) != 0;
  }
  if (m & kTypeface) r.LatinFont = fontName(fonts, e.FontRef);
  if (m & kOldEATypeface) r.AsianFont = fontName(fonts, e.OldEAFontRef);
  if (m & kSymbolTypeface) r.SymbolFont = fontName(fonts, e.SymbolFontRef);
  if (m & kSize) r.FontSize = e.FontSize;
  if (m & kColor) r.ColorRef = e.Color;
  // Position is a percent, so 30 becomes an offset of 0.3 and -25 becomes -0.25.
  if (m & kPosition) r.Offset = static_cast<float>(e.Position) / 100.0f;
}

uint32_t ResolveTextColor(const TSlide& slide, uint32_t colorRef) {
  // The top byte decides how the rest is read. For example, 0xFE0000FF gives RGB 0x0000FF
  // directly, and 0x02xxxxxx gives scheme colour 2.
  const uint8_t index = static_cast<uint8_t>(colorRef >> 24);
  if (index == 0xFE) return colorRef & 0xFFFFFF;
  if (index < 8) return slide.SchemeColor(index);
  return slide.ResolveColor(colorRef);
}

void ResolveTextColors(const TSlide& slide, TParagraph& paragraph) {
  paragraph.BulletColor = ResolveTextColor(slide, paragraph.BulletColorRef);
  // Runs are resolved first so that the bullet fallback below can read the first run's resolved
  // colour.
  for (TPortion& portion : paragraph.Portions) portion.Color = ResolveTextColor(slide, portion.ColorRef);
  // A bullet without a colour of its own takes the colour of the paragraph's first run.
  if (!paragraph.BulletHasColor && !paragraph.Portions.empty()) paragraph.BulletColor = paragraph.Portions.front().Color;
}

} // namespace movelle::pptfile

/*
 * Turns a string in a given font into either a static text (DefineText, one glyph entry per
 * character the font has a glyph for) or an editable text field (DefineEditText). The constructors
 * register the characters with the font. Layout comes from the font's metrics and per-glyph
 * advances: the bounds follow from the anchor point, the alignment and the summed advances, or are
 * a fixed rectangle. Emit picks the form from the dynamic flag.
 */
#include "swf/movie/flash_text.h"

#include "swf/format/value_helpers.h"
#include "text/code_page.h"
#include "text/utf.h"

#include <algorithm>
#include <cmath>

namespace movelle::swf {
namespace {

constexpr uint16_t kDefineText = 11, kDefineText2 = 33;
// A text record holds at most this many glyphs (its count is a byte).
constexpr size_t kMaxGlyphsPerRecord = 255;
// Font advances are taken as given for this em size and scaled to the text height.
constexpr double kTextEmSize = 1024.0;

} // namespace

TFlashText::TFlashText(TFlashFont& font, std::u16string text, int32_t x, int32_t y, PackedColor color)
    : Color(TSWFRGBA::FromPacked(color)), font_(&font), text_(std::move(text)), pointX_(x), pointY_(y) {
  // The font is given every character used and marked as used by static text.
  font_->AddWideChars(text_);
  font_->UsedBy |= TFlashFont::kUsedByStaticText;
}

TFlashText::TFlashText(TFlashFont& font, std::string_view text8, int32_t x, int32_t y, PackedColor color)
    : TFlashText(font, text::decodeCodePage(text8, text::codePageOfCharset(font.Charset())), x, y, color) {}

TFlashText::TFlashText(TFlashFont& font, std::u16string text, TSWFRect rect, PackedColor color)
    : TFlashText(font, std::move(text), rect.XMin, rect.YMin, color) {
  // A given rectangle turns off automatic bounds; its top-left corner also becomes the anchor
  // point.
  autoBounds_ = false;
  rect_ = rect;
}

void TFlashText::SetDynamic(bool dynamic) {
  dynamic_ = dynamic;
  // Only turning dynamic on marks the font; turning it off leaves the mark.
  if (dynamic) font_->UsedBy |= TFlashFont::kUsedByEditText;
}

TSWFEditTextLayout& TFlashText::layout() {
  // Created on first use, so a text with no layout call writes no layout.
  if (!layout_) layout_.emplace();
  return *layout_;
}
void TFlashText::SetAlign(uint8_t align) { layout().Align = align; }
void TFlashText::SetLeading(int16_t v) { layout().Leading = v; }
void TFlashText::SetLeftMargin(uint16_t v) { layout().LeftMargin = v; }
void TFlashText::SetRightMargin(uint16_t v) { layout().RightMargin = v; }
void TFlashText::SetIndent(uint16_t v) { layout().Indent = v; }

// A Height of zero or less falls back to the font's size.
int32_t TFlashText::heightTwips() const { return Height > 0 ? Height : font_->Size; }

std::vector<int32_t> TFlashText::advances() const {
  std::vector<int32_t> out;
  const double scale = heightTwips() / kTextEmSize;
  for (size_t i = 0; i < text_.size(); ++i) {
    const char16_t c = text_[i];
    // Characters without a glyph are skipped, which keeps this list aligned with the glyph entries
    // of staticText.
    if (!font_->GlyphIndex(c)) continue;
    // An explicit advance is looked up by character index i; otherwise the font's advance is
    // scaled, so 512 at height 240 gives 120, plus LetterSpacing.
    out.push_back(i < GlyphAdvances.size() ? GlyphAdvances[i]
                                           : static_cast<int32_t>(std::lround(font_->AdvanceOf(c) * scale)) + LetterSpacing);
  }
  return out;
}

TSWFRect TFlashText::TextBounds() const {
  const int32_t f = UnitFactor();
  // A fixed rectangle is scaled from units to twips.
  if (!autoBounds_) return TSWFRect::FromBounds(rect_.XMin * f, rect_.YMin * f, rect_.XMax * f, rect_.YMax * f);
  int64_t width = 0;
  for (int32_t a : advances()) width += a;
  const FontMetrics m = font_->Metrics();
  const double scale = heightTwips() / double(std::max(m.emSize, 1));
  // One line: ascent plus descent, scaled to the text height.
  const auto lineHeight = static_cast<int32_t>(std::lround((m.ascent + m.descent) * scale));
  int64_t left = int64_t(pointX_) * f;
  const uint8_t align = layout_ ? layout_->Align : 0;
  // Align 1 ends the text at the anchor point, 2 or 3 centre it there, and any other value starts
  // it there.
  if (align == 1) left -= width;
  else if (align == 2 || align == 3) left -= width / 2;
  const int32_t top = pointY_ * f;
  return TSWFRect{static_cast<int32_t>(left), static_cast<int32_t>(left + width), top, top + lineHeight};
}

TSWFTag TFlashText::staticText() const {
  TSWFDefineText tag;
  tag.TagCode = Color.HasAlpha() ? kDefineText2 : kDefineText;
  tag.CharacterID = CharacterID();
  tag.TextBounds = TextBounds();
  tag.TextMatrix = Matrix;
  const FontMetrics m = font_->Metrics();
  // The baseline lies one scaled ascent below the top: an ascent of 800 on an em of 1024 at height
  // 240 gives top + 188.
  const auto baseline = static_cast<int16_t>(std::clamp<int64_t>(
      tag.TextBounds.YMin + std::lround(m.ascent * heightTwips() / double(std::max(m.emSize, 1))), INT16_MIN, INT16_MAX));
  std::vector<TSWFGlyphEntry> glyphs;
  const std::vector<int32_t> widths = advances();
  for (char16_t c : text_)
    if (auto index = font_->GlyphIndex(c)) glyphs.push_back({*index, widths[glyphs.size()]});
  // Field widths the largest index and advance need.
  for (const auto& g : glyphs) {
    tag.GlyphBits = static_cast<uint8_t>(std::max(int(tag.GlyphBits), GetBitsCount(g.GlyphIndex)));
    tag.AdvanceBits = static_cast<uint8_t>(std::max(int(tag.AdvanceBits), GetSignedBitsCount(g.GlyphAdvance)));
  }
  int64_t x = tag.TextBounds.XMin;
  // With a fixed rectangle the pen start is aligned inside it; automatic bounds were already
  // shifted by the alignment.
  if (!autoBounds_) {
    int64_t width = 0;
    for (int32_t a : widths) width += a;
    const uint8_t align = layout_ ? layout_->Align : 0;
    if (align == 1) x = tag.TextBounds.XMax - width;
    else if (align == 2 || align == 3) x = tag.TextBounds.XMin + (tag.TextBounds.Width() - width) / 2;
  }
  // At least one record is written even with no glyphs; 600 glyphs give records of 255, 255 and
  // 90.
  for (size_t start = 0; start < glyphs.size() || start == 0; start += kMaxGlyphsPerRecord) {
    TSWFTextRecord record;
    if (start == 0) {
      // The first record sets font, colour and position; later ones continue at the pen.
      record.FontID = font_->CharacterID();
      record.TextHeight = static_cast<uint16_t>(std::clamp(heightTwips(), 0, int32_t(UINT16_MAX)));
      if (HasColor) record.Color = Color;
      record.XOffset = static_cast<int16_t>(std::clamp<int64_t>(x, INT16_MIN, INT16_MAX));
      record.YOffset = baseline;
    }
    const size_t end = std::min(glyphs.size(), start + kMaxGlyphsPerRecord);
    record.Glyphs.assign(glyphs.begin() + static_cast<std::ptrdiff_t>(start), glyphs.begin() + static_cast<std::ptrdiff_t>(end));
    tag.Records.push_back(std::move(record));
    if (glyphs.empty()) break;
  }
  return tag;
}

TSWFTag TFlashText::editText(int version) const {
  TSWFDefineEditText tag;
  tag.CharacterID = CharacterID();
  tag.Bounds = TextBounds();
  // Automatic bounds shrink to their top-left point.
  if (autoBounds_) tag.Bounds.XMax = tag.Bounds.XMin, tag.Bounds.YMax = tag.Bounds.YMin;
  tag.WordWrap = WordWrap;
  tag.Multiline = Multiline;
  tag.Password = Password;
  tag.ReadOnly = ReadOnly;
  tag.AutoSize = AutoSize;
  tag.NoSelect = NoSelect;
  tag.Border = Border;
  tag.HTML = HTML;
  // A device font uses outlines only when UseOutlines is set.
  tag.UseOutlines = UseOutlines || !font_->AsDevice;
  tag.FontID = font_->CharacterID();
  tag.FontHeight = static_cast<uint16_t>(std::clamp(heightTwips(), 0, int32_t(UINT16_MAX)));
  if (HasColor) tag.TextColor = Color;
  tag.MaxLength = MaxLength;
  tag.Layout = layout_;
  tag.VariableName = VariableName;
  // Strings are UTF-8 from version 6 on, in the font's code page before.
  tag.InitialText = version >= 6 ? text::utf16ToUtf8(text_)
                                 : text::encodeCodePage(text_, text::codePageOfCharset(font_->Charset()));
  return tag;
}

void TFlashText::Emit(std::vector<TSWFTag>& out, int version) const {
  out.push_back(dynamic_ ? editText(version) : staticText());
}

} // namespace movelle::swf

/*
 * Builds a DefineFont2 tag from the set of Unicode characters a movie's texts use, kept in chars_
 * sorted by Unicode. AddChar, AddWideChars and AddChars record characters and give each a code in
 * the font's code page; SetCharset changes language and encoding and recomputes those codes.
 * Outlines come from the GlyphSource through GlyphShapeFromOutline, either ahead of time in
 * BuildGlyphs or on a copy at BuildTag time. BuildTag writes the used characters ordered by
 * written code, and GlyphIndex counts positions in that same order, so the two must stay in step.
 */
#include "swf/movie/flash_font.h"

#include "swf/movie/flash_edges.h"
#include "swf/movie/flash_movie.h"
#include "text/code_page.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace movelle::swf {
namespace {

constexpr uint16_t kDefineFont2 = 48;
constexpr int32_t kEmSize = 1024;

// The code page of the font's 8-bit codes.
std::string fontCodePage(FontEncoding encoding, uint8_t charset) {
  // Shift-JIS fonts use the code page of charset 128 whatever charset_ holds.
  return text::codePageOfCharset(encoding == kEncodingShiftJis ? 128 : charset);
}

// Twice the signed area of a contour (control points taken as corners); positive when it runs
// clockwise on the screen (y down).
int64_t doubledArea(const OutlineContour& contour) {
  int64_t sum = 0;
  OutlinePoint from = contour.start;
  const auto add = [&](OutlinePoint to) {
    // Shoelace term: for the square (0,0),(10,0),(10,10),(0,10) the terms are 0, 100, 100, 0,
    // giving 200, twice the area, positive for this clockwise-on-screen order.
    sum += int64_t(from.x) * to.y - int64_t(to.x) * from.y;
    from = to;
  };
  for (const auto& segment : contour.segments) {
    if (segment.curved) add(segment.control);
    add(segment.to);
  }
  // Closes the polygon; when the last segment already ends at the start this term is zero.
  add(contour.start);
  return sum;
}

} // namespace

TSWFGlyphShape GlyphShapeFromOutline(const GlyphOutline& outline) {
  TSWFGlyphShape records;
  if (outline.contours.empty()) return records;
  // The largest contour is an outer one: its direction tells which side of the edges is inside.
  const auto largest = std::max_element(outline.contours.begin(), outline.contours.end(), [](auto& a, auto& b) {
    return std::llabs(doubledArea(a)) < std::llabs(doubledArea(b));
  });
  // Unit factor 1: outline coordinates go in unscaled, as em units.
  TFlashEdges edges(records, 1);
  auto& first = std::get<TSWFStyleChangeRecord>(records.front());
  // Replaces the record the constructor made; a clockwise outer contour has its inside on
  // FillStyle1, a counter-clockwise one on FillStyle0.
  first = TSWFStyleChangeRecord{};
  if (doubledArea(*largest) >= 0) first.SetFillStyle1(1);
  else first.SetFillStyle0(1);
  for (const auto& contour : outline.contours) {
    edges.MoveTo(contour.start.x, contour.start.y);
    for (const auto& segment : contour.segments) {
      if (segment.curved) edges.CurveTo(segment.control.x, segment.control.y, segment.to.x, segment.to.y);
      else edges.LineTo(segment.to.x, segment.to.y);
    }
    edges.CloseShape();
  }
  edges.EndEdges();
  return records;
}

TFlashFont::TFlashFont(GlyphSource* source, bool asDevice, std::string name, bool bold, bool italic, int32_t size)
    : Name(std::move(name)), Size(size), Bold(bold), Italic(italic), AsDevice(asDevice), source_(source),
      sizeInUnits_(size) {}

// Recomputed from the stored caller units each time, so repeated owner changes do not compound; a
// size of 12 in a movie with unit factor 20 becomes 240.
void TFlashFont::ChangeOwner() { Size = sizeInUnits_ * (Owner() ? Owner()->UnitFactor() : 1); }

void TFlashFont::SetCharset(uint8_t charset) {
  charset_ = charset;
  switch (charset) {
  case 128: LanguageCode = 2; Encoding = kEncodingShiftJis; break;
  // Charsets 129, 134 and 136 set only the language code and keep the current Encoding.
  case 129: LanguageCode = 3; break;
  case 134: LanguageCode = 4; break;
  case 136: LanguageCode = 5; break;
  case 0:
  case 2: LanguageCode = 0; Encoding = kEncodingAnsi; break;
  case 1: LanguageCode = 0; Encoding = kEncodingWide; break;
  default: LanguageCode = 64; Encoding = kEncodingWide; break;
  }
  // Codes depend on the code page: recompute them.
  std::vector<TFlashChar> old;
  // Emptying chars_ makes AddChar insert every character anew with codes from the new code page;
  // hasWide_ is reset because those codes decide it again.
  old.swap(chars_);
  hasWide_ = false;
  for (const auto& c : old) {
    AddChar(c.WideCode);
    if (TFlashChar* added = findChar(c.WideCode)) {
      // AddChar marks every character Used, so the old flag is restored, and glyph data is carried
      // over so outlines are not read again.
      added->Used = c.Used;
      added->Glyph = c.Glyph;
      added->Advance = c.Advance;
      added->HasGlyph = c.HasGlyph;
    }
  }
}

TFlashChar* TFlashFont::findChar(char32_t code) {
  auto it = std::lower_bound(chars_.begin(), chars_.end(), code,
                             [](const TFlashChar& c, char32_t value) { return c.WideCode < value; });
  return it != chars_.end() && it->WideCode == code ? &*it : nullptr;
}

const TFlashChar* TFlashFont::FindChar(char32_t code) const { return const_cast<TFlashFont*>(this)->findChar(code); }

void TFlashFont::AddChar(char32_t code) {
  // Codes are 16-bit in the file; characters outside the basic plane cannot be written.
  if (code > 0xFFFF || (code >= 0xD800 && code < 0xE000)) return;
  if (TFlashChar* existing = findChar(code)) {
    existing->Used = true;
    return;
  }
  TFlashChar c;
  c.WideCode = code;
  c.Used = true;
  if (Encoding == kEncodingWide) {
    c.Code = static_cast<uint16_t>(code);
  } else {
    const auto inPage = code < 0x80 ? std::optional<uint16_t>(uint16_t(code))
                                    : text::codeInCodePage(code, fontCodePage(Encoding, charset_));
    // An ANSI code must fit in one byte, while Shift-JIS accepts two-byte codes; any other
    // character keeps its Unicode value and sets hasWide_, which switches the whole font to wide
    // codes.
    if (inPage && (Encoding == kEncodingShiftJis || *inPage <= 0xFF)) {
      c.Code = *inPage;
    } else {
      c.Code = static_cast<uint16_t>(code);
      c.IsWide = true;
      hasWide_ = true;
    }
  }
  // Inserting at the lower bound keeps chars_ sorted, which findChar's binary search relies on.
  auto at = std::lower_bound(chars_.begin(), chars_.end(), code,
                             [](const TFlashChar& x, char32_t value) { return x.WideCode < value; });
  chars_.insert(at, std::move(c));
}

void TFlashFont::AddWideChars(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate with a following unit skips both; a lone one at the end reaches AddChar,
    // which drops it.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) ++i; // outside the basic plane: not writable
    else AddChar(c);
  }
}

void TFlashFont::AddChars(std::string_view text) {
  AddWideChars(text::decodeCodePage(text, fontCodePage(Encoding, charset_)));
}

void TFlashFont::buildGlyph(TFlashChar& c) const {
  // A character with no outline in the source keeps HasGlyph false and is retried next time.
  if (c.HasGlyph || !source_) return;
  if (auto outline = source_->glyph(c.WideCode)) {
    c.Glyph = GlyphShapeFromOutline(*outline);
    c.Advance = outline->advance;
    c.HasGlyph = true;
  }
}

void TFlashFont::BuildGlyphs() {
  for (auto& c : chars_)
    if (c.Used) buildGlyph(c);
}

bool TFlashFont::writesWideCodes() const { return Encoding == kEncodingWide || hasWide_; }

uint16_t TFlashFont::writtenCode(const TFlashChar& c) const {
  // Once any character is wide, every character is written by its Unicode value.
  return writesWideCodes() ? static_cast<uint16_t>(c.WideCode) : c.Code;
}

std::vector<size_t> TFlashFont::writtenOrder() const {
  std::vector<size_t> order;
  for (size_t i = 0; i < chars_.size(); ++i)
    if (chars_[i].Used) order.push_back(i);
  // A stable sort keeps Unicode order among equal written codes, since chars_ is already sorted by
  // Unicode.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return writtenCode(chars_[a]) < writtenCode(chars_[b]); });
  return order;
}

std::optional<uint32_t> TFlashFont::GlyphIndex(char32_t code) const {
  const TFlashChar* c = FindChar(code);
  if (!c || !c->Used) return std::nullopt;
  // Characters written before this one: used ones with a smaller written code.
  const uint16_t mine = writtenCode(*c);
  // Counting used characters with a smaller written code gives the same position as in
  // writtenOrder, which is the glyph's index in BuildTag's tables.
  uint32_t index = 0;
  for (const auto& other : chars_)
    if (other.Used && writtenCode(other) < mine) ++index;
  return index;
}

int32_t TFlashFont::AdvanceOf(char32_t code) const {
  if (const TFlashChar* c = FindChar(code); c && c->HasGlyph) return c->Advance;
  if (source_) return source_->advance(code).value_or(0);
  return 0;
}

FontMetrics TFlashFont::Metrics() const {
  if (source_) return source_->metrics();
  return FontMetrics{kEmSize, 905, 212, 93}; // a typical sans-serif face
}

int32_t TFlashFont::TextExtent(std::u16string_view text) const {
  int64_t em = 0;
  for (char16_t c : text) em += AdvanceOf(c);
  // Example: advances summing to 2048 em units at Size 240 give 2048 × 240 / 1024 = 480 twips.
  return static_cast<int32_t>(std::llround(double(em) * Size / kEmSize));
}

// Wide codes need version 6.
int TFlashFont::MinVersion() const { return writesWideCodes() ? 6 : 3; }

TSWFDefineFont2 TFlashFont::BuildTag() const {
  TSWFDefineFont2 tag;
  tag.TagCode = kDefineFont2;
  tag.FontID = CharacterID();
  // Both flags are cleared when a wide character forces Unicode codes.
  tag.ShiftJIS = Encoding == kEncodingShiftJis && !hasWide_;
  tag.ANSI = Encoding == kEncodingAnsi && !hasWide_;
  tag.SmallText = SmallText;
  tag.WideCodes = writesWideCodes();
  tag.Italic = Italic;
  tag.Bold = Bold;
  tag.LanguageCode = LanguageCode;
  tag.FontName = Name;
  // A device font gets glyph shapes only when static text uses it; with neither glyphs nor layout
  // the tag carries only name and flags.
  const bool withGlyphs = !AsDevice || (UsedBy & kUsedByStaticText);
  const bool withLayout = HasLayout || (UsedBy & kUsedByEditText);
  if (!withGlyphs && !withLayout) return tag;
  TSWFFontLayout layout;
  if (withLayout) {
    const FontMetrics m = Metrics();
    // Metrics are scaled to the 1024 em; max guards against a zero em size. An em of 2048 with
    // ascent 1854 gives 927.
    const double scale = double(kEmSize) / std::max(m.emSize, 1);
    layout.Ascent = static_cast<int16_t>(std::lround(m.ascent * scale));
    layout.Descent = static_cast<int16_t>(std::lround(m.descent * scale));
    layout.Leading = static_cast<int16_t>(std::lround(m.leading * scale));
  }
  // Shapes, codes and advances in one order: the code table's.
  for (size_t index : writtenOrder()) {
    // A copy lets this const method fill in missing outlines without storing them in chars_.
    TFlashChar c = chars_[index];
    buildGlyph(c);
    tag.CodeTable.push_back(writtenCode(c));
    tag.Glyphs.push_back(withGlyphs ? c.Glyph : TSWFGlyphShape{});
    if (withLayout) {
      // Advances are clamped to the 16-bit range of the layout table; each glyph gets a default
      // bounds rectangle.
      layout.Advances.push_back(static_cast<int16_t>(std::clamp(c.HasGlyph ? c.Advance : AdvanceOf(c.WideCode),
                                                                int32_t(INT16_MIN), int32_t(INT16_MAX))));
      layout.Bounds.emplace_back();
    }
  }
  if (withLayout) tag.Layout = std::move(layout);
  return tag;
}

void TFlashFont::Emit(std::vector<TSWFTag>& out, int) const { out.emplace_back(BuildTag()); }

} // namespace movelle::swf

// A font definition (DefineFont2): the characters a movie's texts use, with glyph outlines read
// from a GlyphSource (or none for a device font), advances and layout.
#pragma once

#include "swf/movie/flash_object.h"
#include "swf/movie/font_outline.h"
#include "swf/format/tags_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace movelle::swf {

enum FontEncoding : uint8_t { kEncodingAnsi = 0, kEncodingShiftJis = 1, kEncodingWide = 2 };

struct TFlashChar {
  uint16_t Code = 0;      // as added: a code-page code, or a Unicode code for wide fonts
  char32_t WideCode = 0;  // Unicode
  TSWFGlyphShape Glyph;   // in the 1024-unit em square, y down
  int32_t Advance = 0;    // em units
  bool Used = false, IsWide = false, HasGlyph = false;
};

class TFlashFont : public TFlashIDObject {
public:
  // `source` (not owned, may be null for a device font) gives outlines, advances and metrics.
  // Size is in the caller's units.
  TFlashFont(GlyphSource* source, bool asDevice, std::string name, bool bold, bool italic, int32_t size);

  std::string Name;
  int32_t Size = 0; // twips once the font joins a movie (units × unit factor)
  bool Bold = false, Italic = false, AsDevice = false;
  FontEncoding Encoding = kEncodingAnsi;
  uint8_t LanguageCode = 0;
  bool SmallText = false, HasLayout = false, KeepKerning = false;
  uint8_t UsedBy = 0; // 1 static text, 2 edit text
  static constexpr uint8_t kUsedByStaticText = 1, kUsedByEditText = 2;

  // Language and encoding of a Windows character set; the code page for 8-bit texts follows it.
  void SetCharset(uint8_t charset);
  uint8_t Charset() const { return charset_; }
  void SetLayout(bool on) { HasLayout = on; }
  bool HasWide() const { return hasWide_; }

  // Adds Unicode characters (duplicates are ignored).
  void AddChar(char32_t code);
  void AddWideChars(std::u16string_view text);
  // Adds the characters of text in the font's code page.
  void AddChars(std::string_view text);
  const std::vector<TFlashChar>& Chars() const { return chars_; }
  const TFlashChar* FindChar(char32_t code) const;
  // Reads the outline of every used character that has none yet.
  void BuildGlyphs();
  // The glyph index of a character as written: its position among the font's written characters.
  // Glyph shapes, advances, the code table and text records all follow this one order.
  std::optional<uint32_t> GlyphIndex(char32_t code) const;
  // The advance of a character in em units (0 when unknown).
  int32_t AdvanceOf(char32_t code) const;
  FontMetrics Metrics() const;
  // Width of a text at the font's Size, in twips.
  int32_t TextExtent(std::u16string_view text) const;

  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;
  TSWFDefineFont2 BuildTag() const;

protected:
  void ChangeOwner() override;

private:
  // The code written in the code table for a character.
  uint16_t writtenCode(const TFlashChar& c) const;
  bool writesWideCodes() const;
  // Indices into chars_ of the written characters, in code table order.
  std::vector<size_t> writtenOrder() const;
  TFlashChar* findChar(char32_t code);
  void buildGlyph(TFlashChar& c) const;

  GlyphSource* source_;
  uint8_t charset_ = 0;
  bool hasWide_ = false;
  int32_t sizeInUnits_;
  std::vector<TFlashChar> chars_; // sorted by Unicode
};

// Glyph records of an outline: one sub-path per contour, filled on the side that is inside.
TSWFGlyphShape GlyphShapeFromOutline(const GlyphOutline& outline);

} // namespace movelle::swf

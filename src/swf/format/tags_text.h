// Fonts and texts. Names and strings are stored as the bytes to write (8-bit or UTF-8 as the
// caller chose).
#pragma once

#include "swf/format/records.h"
#include "swf/format/shape_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace movelle::swf {

using TSWFGlyphShape = std::vector<TSWFShapeRecord>;

struct TSWFDefineFont {
  uint16_t FontID = 0;
  std::vector<TSWFGlyphShape> Glyphs;
  bool operator==(const TSWFDefineFont&) const = default;
};

// DefineFontInfo (13) and DefineFontInfo2 (62, with a language code and wide codes).
struct TSWFDefineFontInfo {
  uint16_t TagCode = 13;
  uint16_t FontID = 0;
  std::string FontName;
  bool SmallText = false, ShiftJIS = false, ANSI = false, Italic = false, Bold = false, WideCodes = false;
  uint8_t LanguageCode = 0;
  std::vector<uint16_t> CodeTable;
  bool operator==(const TSWFDefineFontInfo&) const = default;
};

struct TSWFKerningRecord {
  uint16_t Code1 = 0, Code2 = 0;
  int16_t Adjustment = 0;
  bool operator==(const TSWFKerningRecord&) const = default;
};

// Layout data: ascent, descent, leading, one advance and one bounds rectangle per glyph.
struct TSWFFontLayout {
  int16_t Ascent = 0, Descent = 0, Leading = 0;
  std::vector<int16_t> Advances;
  std::vector<TSWFRect> Bounds;
  std::vector<TSWFKerningRecord> Kerning;
  bool operator==(const TSWFFontLayout&) const = default;
};

// DefineFont2 (48) and DefineFont3 (75). Offsets are written wide when asked or when the
// glyph data would not fit 16-bit offsets.
struct TSWFDefineFont2 {
  uint16_t TagCode = 48;
  uint16_t FontID = 0;
  bool ShiftJIS = false, SmallText = false, ANSI = false, WideOffsets = false, WideCodes = false,
       Italic = false, Bold = false;
  uint8_t LanguageCode = 0;
  std::string FontName;
  std::vector<TSWFGlyphShape> Glyphs;
  std::vector<uint16_t> CodeTable; // one code per glyph
  std::optional<TSWFFontLayout> Layout;
  bool operator==(const TSWFDefineFont2&) const = default;
};

struct TSWFGlyphEntry {
  uint32_t GlyphIndex = 0;
  int32_t GlyphAdvance = 0;
  bool operator==(const TSWFGlyphEntry&) const = default;
};

// One run of glyphs. A record holds at most 255 glyphs in the file; longer runs are written
// as several records, the later ones continuing at the pen position.
struct TSWFTextRecord {
  std::optional<uint16_t> FontID; // with TextHeight
  uint16_t TextHeight = 0;
  std::optional<TSWFRGBA> Color;
  std::optional<int16_t> XOffset, YOffset;
  std::vector<TSWFGlyphEntry> Glyphs;
  bool operator==(const TSWFTextRecord&) const = default;
};

// DefineText (11) and DefineText2 (33, colours with alpha). GlyphBits and AdvanceBits are
// raised to what the glyphs need when written.
struct TSWFDefineText {
  uint16_t TagCode = 11;
  uint16_t CharacterID = 0;
  TSWFRect TextBounds;
  TSWFMatrix TextMatrix;
  uint8_t GlyphBits = 0, AdvanceBits = 0;
  std::vector<TSWFTextRecord> Records;
  bool operator==(const TSWFDefineText&) const = default;
};

struct TSWFEditTextLayout {
  uint8_t Align = 0; // 0 left, 1 right, 2 centre, 3 justify
  uint16_t LeftMargin = 0, RightMargin = 0, Indent = 0;
  int16_t Leading = 0;
  bool operator==(const TSWFEditTextLayout&) const = default;
};

struct TSWFDefineEditText {
  uint16_t CharacterID = 0;
  TSWFRect Bounds;
  bool WordWrap = false, Multiline = false, Password = false, ReadOnly = false, AutoSize = false,
       NoSelect = false, Border = false, WasStatic = false, HTML = false, UseOutlines = false;
  std::optional<uint16_t> FontID; // with FontHeight
  uint16_t FontHeight = 0;
  std::optional<TSWFRGBA> TextColor;
  std::optional<uint16_t> MaxLength;
  std::optional<TSWFEditTextLayout> Layout;
  std::string VariableName;
  std::optional<std::string> InitialText;
  bool operator==(const TSWFDefineEditText&) const = default;
};

} // namespace movelle::swf

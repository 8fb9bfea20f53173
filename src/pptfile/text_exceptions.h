// The text formatting records as stored: paragraph, character, special-info and ruler
// exceptions with their masks and raw values (master units, font indexes, colour references).
// text_format_codec reads and writes them; the text model turns them into points and names.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace movelle::pptfile {

// Bits of a paragraph exception's masks.
namespace pf_mask {
inline constexpr uint32_t kHasBullet = 0x1;
inline constexpr uint32_t kBulletHasFont = 0x2;
inline constexpr uint32_t kBulletHasColor = 0x4;
inline constexpr uint32_t kBulletHasSize = 0x8;
inline constexpr uint32_t kBulletFlagBits = 0xF; // any of them brings the bullet flags word
inline constexpr uint32_t kBulletFont = 0x10;
inline constexpr uint32_t kBulletColor = 0x20;
inline constexpr uint32_t kBulletSize = 0x40;
inline constexpr uint32_t kBulletChar = 0x80;
inline constexpr uint32_t kLeftMargin = 0x100;
inline constexpr uint32_t kIndent = 0x400;
inline constexpr uint32_t kAlign = 0x800;
inline constexpr uint32_t kLineSpacing = 0x1000;
inline constexpr uint32_t kSpaceBefore = 0x2000;
inline constexpr uint32_t kSpaceAfter = 0x4000;
inline constexpr uint32_t kDefaultTabSize = 0x8000;
inline constexpr uint32_t kFontAlign = 0x10000;
inline constexpr uint32_t kCharWrap = 0x20000;
inline constexpr uint32_t kWordWrap = 0x40000;
inline constexpr uint32_t kOverflow = 0x80000;
inline constexpr uint32_t kWrapFlagBits = 0xE0000;
inline constexpr uint32_t kTabStops = 0x100000;
inline constexpr uint32_t kTextDirection = 0x200000;
// Only in the "___PPT9" paragraph extension.
inline constexpr uint32_t kBulletBlip = 0x800000;
inline constexpr uint32_t kBulletScheme = 0x1000000;
inline constexpr uint32_t kBulletHasScheme = 0x2000000;
} // namespace pf_mask

// Bits of a character exception's masks.
namespace cf_mask {
inline constexpr uint32_t kBold = 0x1;
inline constexpr uint32_t kItalic = 0x2;
inline constexpr uint32_t kUnderline = 0x4;
inline constexpr uint32_t kShadow = 0x10;
inline constexpr uint32_t kStyleBits = 0xFFFF; // any of them brings the style word
inline constexpr uint32_t kTypeface = 0x10000;
inline constexpr uint32_t kSize = 0x20000;
inline constexpr uint32_t kColor = 0x40000;
inline constexpr uint32_t kPosition = 0x80000;
inline constexpr uint32_t kPp10Ext = 0x100000;
inline constexpr uint32_t kOldEATypeface = 0x200000;
inline constexpr uint32_t kAnsiTypeface = 0x400000;
inline constexpr uint32_t kSymbolTypeface = 0x800000;
inline constexpr uint32_t kNewEATypeface = 0x1000000;
inline constexpr uint32_t kCsTypeface = 0x2000000;
inline constexpr uint32_t kPp11Ext = 0x4000000;
} // namespace cf_mask

// Bits of the style word of a character exception.
namespace cf_style {
inline constexpr uint16_t kBold = 0x1;
inline constexpr uint16_t kItalic = 0x2;
inline constexpr uint16_t kUnderline = 0x4;
inline constexpr uint16_t kShadow = 0x10;
inline constexpr uint16_t kStrikeOut = 0x100;
inline constexpr uint16_t kEmboss = 0x200;
} // namespace cf_style

// Bits of a special-info exception's masks.
namespace si_mask {
inline constexpr uint32_t kSpell = 0x1;
inline constexpr uint32_t kLanguage = 0x2;
inline constexpr uint32_t kAltLanguage = 0x4;
inline constexpr uint32_t kPp10Ext = 0x20;
inline constexpr uint32_t kBidi = 0x40;
inline constexpr uint32_t kSmartTag = 0x200;
} // namespace si_mask

// Bits of a ruler's masks; the per-level bits are shifted by the level (0 to 4).
namespace ruler_mask {
inline constexpr uint32_t kDefaultTabSize = 0x1;
inline constexpr uint32_t kLevelCount = 0x2;
inline constexpr uint32_t kTabStops = 0x4;
inline constexpr uint32_t kLeftMargin0 = 0x8;
inline constexpr uint32_t kIndent0 = 0x100;
} // namespace ruler_mask

struct TTabStopValue {
  int16_t Position = 0; // master units
  uint16_t Type = 0;    // 0 left, 1 centre, 2 right, 3 decimal
  bool operator==(const TTabStopValue&) const = default;
};

// A TextPFException. Fields not announced by Masks keep their zero values.
struct TParagraphException {
  uint32_t Masks = 0;
  uint16_t BulletFlags = 0;
  uint16_t BulletChar = 0;
  uint16_t BulletFontRef = 0;
  int16_t BulletSize = 0;   // percent of the text size, or negative points
  uint32_t BulletColor = 0; // colour index reference
  uint16_t Alignment = 0;   // 0 left, 1 centre, 2 right, 3 justify, ...
  int16_t LineSpacing = 0;  // percent, or negative master units
  int16_t SpaceBefore = 0;
  int16_t SpaceAfter = 0;
  int16_t LeftMargin = 0; // master units
  int16_t Indent = 0;     // master units
  uint16_t DefaultTabSize = 0;
  std::vector<TTabStopValue> TabStops;
  uint16_t FontAlign = 0;
  uint16_t WrapFlags = 0; // bit 0 char wrap, bit 1 word wrap, bit 2 overflow
  uint16_t TextDirection = 0;
  bool operator==(const TParagraphException&) const = default;
};

// A TextCFException (also the character part of a "___PPT9" run).
struct TCharacterException {
  uint32_t Masks = 0;
  uint16_t Style = 0;
  uint16_t FontRef = 0;
  uint16_t OldEAFontRef = 0;
  uint16_t AnsiFontRef = 0;
  uint16_t SymbolFontRef = 0;
  uint16_t FontSize = 0;
  uint32_t Color = 0;   // colour index reference
  int16_t Position = 0; // superscript (positive) or subscript (negative) percent
  uint32_t Pp10Ext = 0;
  uint16_t NewEAFontRef = 0;
  uint16_t CsFontRef = 0;
  uint32_t Pp11Ext = 0;
  bool operator==(const TCharacterException&) const = default;
};

// A TextSIException.
struct TSpecialInfoException {
  uint32_t Masks = 0;
  uint16_t SpellInfo = 0;
  uint16_t Language = 0;
  uint16_t AltLanguage = 0;
  uint16_t Bidi = 0;
  uint32_t Pp10Ext = 0;
  std::vector<uint32_t> SmartTags;
  bool operator==(const TSpecialInfoException&) const = default;
};

// A TextPFException9: picture bullets and automatic numbering.
struct TParagraphException9 {
  uint32_t Masks = 0;
  int16_t BulletBlipRef = 0;
  uint16_t HasAutoNumber = 0;
  uint16_t NumberScheme = 0;
  int16_t StartNumber = 0;
  bool operator==(const TParagraphException9&) const = default;
};

// A TextRuler.
struct TRulerValues {
  uint32_t Masks = 0;
  uint16_t LevelCount = 0;
  uint16_t DefaultTabSize = 0;
  std::vector<TTabStopValue> TabStops;
  std::array<int16_t, 5> LeftMargin{}; // master units, per indent level
  std::array<int16_t, 5> Indent{};
  bool operator==(const TRulerValues&) const = default;
};

} // namespace movelle::pptfile

#include "pptfile/text_format_codec.h"

namespace movelle::pptfile {

namespace {

// Tab stops are a count and that many (position, type) pairs; the count is checked against the
// bytes left before anything is allocated.
std::vector<TTabStopValue> readTabStops(TTextByteReader& in) {
  const uint16_t count = in.Word();
  in.Require(size_t{count} * 4);
  std::vector<TTabStopValue> stops(count);
  for (auto& stop : stops) {
    stop.Position = in.Int16();
    stop.Type = in.Word();
  }
  return stops;
}

void putU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void putI16(std::vector<uint8_t>& out, int16_t v) { putU16(out, static_cast<uint16_t>(v)); }

void writeTabStops(const std::vector<TTabStopValue>& stops, std::vector<uint8_t>& out) {
  putU16(out, static_cast<uint16_t>(stops.size()));
  for (const auto& stop : stops) {
    putI16(out, stop.Position);
    putU16(out, stop.Type);
  }
}

} // namespace

TParagraphException ReadParagraphException(TTextByteReader& in) {
  using namespace pf_mask;
  TParagraphException v;
  v.Masks = in.DWord();
  const uint32_t m = v.Masks;
  if (m & kBulletFlagBits) v.BulletFlags = in.Word();
  if (m & kBulletChar) v.BulletChar = in.Word();
  if (m & kBulletFont) v.BulletFontRef = in.Word();
  if (m & kBulletSize) v.BulletSize = in.Int16();
  if (m & kBulletColor) v.BulletColor = in.DWord();
  if (m & kAlign) v.Alignment = in.Word();
  if (m & kLineSpacing) v.LineSpacing = in.Int16();
  if (m & kSpaceBefore) v.SpaceBefore = in.Int16();
  if (m & kSpaceAfter) v.SpaceAfter = in.Int16();
  if (m & kLeftMargin) v.LeftMargin = in.Int16();
  if (m & kIndent) v.Indent = in.Int16();
  if (m & kDefaultTabSize) v.DefaultTabSize = in.Word();
  if (m & kTabStops) v.TabStops = readTabStops(in);
  if (m & kFontAlign) v.FontAlign = in.Word();
  if (m & kWrapFlagBits) v.WrapFlags = in.Word();
  if (m & kTextDirection) v.TextDirection = in.Word();
  return v;
}

void WriteParagraphException(const TParagraphException& v, std::vector<uint8_t>& out) {
  using namespace pf_mask;
  const uint32_t m = v.Masks;
  putU32(out, m);
  if (m & kBulletFlagBits) putU16(out, v.BulletFlags);
  if (m & kBulletChar) putU16(out, v.BulletChar);
  if (m & kBulletFont) putU16(out, v.BulletFontRef);
  if (m & kBulletSize) putI16(out, v.BulletSize);
  if (m & kBulletColor) putU32(out, v.BulletColor);
  if (m & kAlign) putU16(out, v.Alignment);
  if (m & kLineSpacing) putI16(out, v.LineSpacing);
  if (m & kSpaceBefore) putI16(out, v.SpaceBefore);
  if (m & kSpaceAfter) putI16(out, v.SpaceAfter);
  if (m & kLeftMargin) putI16(out, v.LeftMargin);
  if (m & kIndent) putI16(out, v.Indent);
  if (m & kDefaultTabSize) putU16(out, v.DefaultTabSize);
  if (m & kTabStops) writeTabStops(v.TabStops, out);
  if (m & kFontAlign) putU16(out, v.FontAlign);
  if (m & kWrapFlagBits) putU16(out, v.WrapFlags);
  if (m & kTextDirection) putU16(out, v.TextDirection);
}

TCharacterException ReadCharacterException(TTextByteReader& in) {
  using namespace cf_mask;
  TCharacterException v;
  v.Masks = in.DWord();
  const uint32_t m = v.Masks;
  if (m & kStyleBits) v.Style = in.Word();
  if (m & kTypeface) v.FontRef = in.Word();
  if (m & kOldEATypeface) v.OldEAFontRef = in.Word();
  if (m & kAnsiTypeface) v.AnsiFontRef = in.Word();
  if (m & kSymbolTypeface) v.SymbolFontRef = in.Word();
  if (m & kSize) v.FontSize = in.Word();
  if (m & kColor) v.Color = in.DWord();
  if (m & kPosition) v.Position = in.Int16();
  if (m & kPp10Ext) v.Pp10Ext = in.DWord();
  if (m & kNewEATypeface) v.NewEAFontRef = in.Word();
  if (m & kCsTypeface) v.CsFontRef = in.Word();
  if (m & kPp11Ext) v.Pp11Ext = in.DWord();
  return v;
}

void WriteCharacterException(const TCharacterException& v, std::vector<uint8_t>& out) {
  using namespace cf_mask;
  const uint32_t m = v.Masks;
  putU32(out, m);
  if (m & kStyleBits) putU16(out, v.Style);
  if (m & kTypeface) putU16(out, v.FontRef);
  if (m & kOldEATypeface) putU16(out, v.OldEAFontRef);
  if (m & kAnsiTypeface) putU16(out, v.AnsiFontRef);
  if (m & kSymbolTypeface) putU16(out, v.SymbolFontRef);
  if (m & kSize) putU16(out, v.FontSize);
  if (m & kColor) putU32(out, v.Color);
  if (m & kPosition) putI16(out, v.Position);
  if (m & kPp10Ext) putU32(out, v.Pp10Ext);
  if (m & kNewEATypeface) putU16(out, v.NewEAFontRef);
  if (m & kCsTypeface) putU16(out, v.CsFontRef);
  if (m & kPp11Ext) putU32(out, v.Pp11Ext);
}

TSpecialInfoException ReadSpecialInfoException(TTextByteReader& in) {
  using namespace si_mask;
  TSpecialInfoException v;
  v.Masks = in.DWord();
  const uint32_t m = v.Masks;
  if (m & kSpell) v.SpellInfo = in.Word();
  if (m & kLanguage) v.Language = in.Word();
  if (m & kAltLanguage) v.AltLanguage = in.Word();
  if (m & kBidi) v.Bidi = in.Word();
  if (m & kPp10Ext) v.Pp10Ext = in.DWord();
  if (m & kSmartTag) {
    const uint32_t count = in.DWord();
    in.Require(size_t{count} * 4);
    v.SmartTags.resize(count);
    for (auto& tag : v.SmartTags) tag = in.DWord();
  }
  return v;
}

void WriteSpecialInfoException(const TSpecialInfoException& v, std::vector<uint8_t>& out) {
  using namespace si_mask;
  const uint32_t m = v.Masks;
  putU32(out, m);
  if (m & kSpell) putU16(out, v.SpellInfo);
  if (m & kLanguage) putU16(out, v.Language);
  if (m & kAltLanguage) putU16(out, v.AltLanguage);
  if (m & kBidi) putU16(out, v.Bidi);
  if (m & kPp10Ext) putU32(out, v.Pp10Ext);
  if (m & kSmartTag) {
    putU32(out, static_cast<uint32_t>(v.SmartTags.size()));
    for (uint32_t tag : v.SmartTags) putU32(out, tag);
  }
}

TParagraphException9 ReadParagraphException9(TTextByteReader& in) {
  using namespace pf_mask;
  TParagraphException9 v;
  v.Masks = in.DWord();
  if (v.Masks & kBulletBlip) v.BulletBlipRef = in.Int16();
  if (v.Masks & kBulletHasScheme) v.HasAutoNumber = in.Word();
  if (v.Masks & kBulletScheme) {
    v.NumberScheme = in.Word();
    v.StartNumber = in.Int16();
  }
  return v;
}

void WriteParagraphException9(const TParagraphException9& v, std::vector<uint8_t>& out) {
  using namespace pf_mask;
  putU32(out, v.Masks);
  if (v.Masks & kBulletBlip) putI16(out, v.BulletBlipRef);
  if (v.Masks & kBulletHasScheme) putU16(out, v.HasAutoNumber);
  if (v.Masks & kBulletScheme) {
    putU16(out, v.NumberScheme);
    putI16(out, v.StartNumber);
  }
}

TRulerValues ReadRulerValues(TTextByteReader& in) {
  using namespace ruler_mask;
  TRulerValues v;
  v.Masks = in.DWord();
  const uint32_t m = v.Masks;
  // The level count comes first, before the default tab size.
  if (m & kLevelCount) v.LevelCount = in.Word();
  if (m & kDefaultTabSize) v.DefaultTabSize = in.Word();
  if (m & kTabStops) v.TabStops = readTabStops(in);
  for (size_t level = 0; level < v.LeftMargin.size(); ++level) {
    if (m & (kLeftMargin0 << level)) v.LeftMargin[level] = in.Int16();
    if (m & (kIndent0 << level)) v.Indent[level] = in.Int16();
  }
  return v;
}

void WriteRulerValues(const TRulerValues& v, std::vector<uint8_t>& out) {
  using namespace ruler_mask;
  const uint32_t m = v.Masks;
  putU32(out, m);
  if (m & kLevelCount) putU16(out, v.LevelCount);
  if (m & kDefaultTabSize) putU16(out, v.DefaultTabSize);
  if (m & kTabStops) writeTabStops(v.TabStops, out);
  for (size_t level = 0; level < v.LeftMargin.size(); ++level) {
    if (m & (kLeftMargin0 << level)) putI16(out, v.LeftMargin[level]);
    if (m & (kIndent0 << level)) putI16(out, v.Indent[level]);
  }
}

} // namespace movelle::pptfile

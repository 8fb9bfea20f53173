/*
 * Reads and writes the text exception structures and the text ruler in their stored byte layout.
 * Each structure has one field-walking template. It is instantiated with FieldReader, which pulls
 * values from a bounded TTextByteReader, or with FieldWriter, which appends little-endian bytes to
 * a vector. Every walk handles the mask word first and then only the fields that mask announces,
 * so the mask alone fixes the layout. When reading, fields whose bits are clear keep their zero
 * defaults.
 */
#include "pptfile/text_format_codec.h"

#include <type_traits>

namespace movelle::pptfile {

namespace {

// The fields of each structure are walked once, in their published order, by one template
// that both reads and writes: reader and writer cannot disagree on order or sizes.
class FieldReader {
public:
  explicit FieldReader(TTextByteReader& in) : in_(in) {}
  void u16(uint16_t& v) { v = in_.Word(); }
  void i16(int16_t& v) { v = in_.Int16(); }
  void u32(uint32_t& v) { v = in_.DWord(); }
  // Tab stops are a 16-bit count and that many (position, type) pairs; the count is checked
  // against the bytes left before anything is allocated.
  void tabStops(std::vector<TTabStopValue>& stops) {
    const uint16_t count = in_.Word();
    // The product is taken in size_t, so 65535 stops ask for 262140 bytes without wrapping. A
    // damaged count throws here, before resize allocates.
    in_.Require(size_t{count} * 4);
    stops.resize(count);
    for (auto& stop : stops) {
      i16(stop.Position);
      u16(stop.Type);
    }
  }
  // A 32-bit count and that many 32-bit values, checked the same way.
  void dwordList(std::vector<uint32_t>& values) {
    const uint32_t count = in_.DWord();
    // A count that claims more values than the record holds throws here, before resize allocates
    // room for them.
    in_.Require(size_t{count} * 4);
    values.resize(count);
    for (auto& value : values) u32(value);
  }

private:
  TTextByteReader& in_;
};

// Offers the same member names as FieldReader, so one template serves both directions. It does no
// bounds checks and always appends to the end of out.
class FieldWriter {
public:
  explicit FieldWriter(std::vector<uint8_t>& out) : out_(out) {}
  void u16(uint16_t v) { put(v, 2); }
  void i16(int16_t v) { put(static_cast<uint16_t>(v), 2); }
  void u32(uint32_t v) { put(v, 4); }
  void tabStops(const std::vector<TTabStopValue>& stops) {
    // The count goes first as 16 bits, followed by the (position, type) pairs, which is the order
    // tabStops reads them in.
    u16(static_cast<uint16_t>(stops.size()));
    for (const auto& stop : stops) {
      i16(stop.Position);
      u16(stop.Type);
    }
  }
  void dwordList(const std::vector<uint32_t>& values) {
    u32(static_cast<uint32_t>(values.size()));
    for (uint32_t value : values) u32(value);
  }

private:
  // Writes the least significant byte first. An int16_t of -2 is cast to 0xFFFE and appends 0xFE
  // then 0xFF.
  void put(uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t>& out_;
};

// Value is the structure for reading, or a const structure for writing. The mask is copied only
// after io.u32, so when reading, the tests below use the mask just read.
template <typename Io, typename Value> void paragraphFields(Io& io, Value& v) {
  using namespace pf_mask;
  io.u32(v.Masks);
  const uint32_t m = v.Masks;
  // The four bullet flag bits share one flags word, which is handled once if any of them is set.
  if (m & kBulletFlagBits) io.u16(v.BulletFlags);
  if (m & kBulletChar) io.u16(v.BulletChar);
  if (m & kBulletFont) io.u16(v.BulletFontRef);
  if (m & kBulletSize) io.i16(v.BulletSize);
  if (m & kBulletColor) io.u32(v.BulletColor);
  if (m & kAlign) io.u16(v.Alignment);
  if (m & kLineSpacing) io.i16(v.LineSpacing);
  if (m & kSpaceBefore) io.i16(v.SpaceBefore);
  if (m & kSpaceAfter) io.i16(v.SpaceAfter);
  if (m & kLeftMargin) io.i16(v.LeftMargin);
  if (m & kIndent) io.i16(v.Indent);
  if (m & kDefaultTabSize) io.u16(v.DefaultTabSize);
  if (m & kTabStops) io.tabStops(v.TabStops);
  if (m & kFontAlign) io.u16(v.FontAlign);
  // Char wrap, word wrap and overflow likewise share one word.
  if (m & kWrapFlagBits) io.u16(v.WrapFlags);
  if (m & kTextDirection) io.u16(v.TextDirection);
}

template <typename Io, typename Value> void characterFields(Io& io, Value& v) {
  using namespace cf_mask;
  io.u32(v.Masks);
  const uint32_t m = v.Masks;
  if (m & kStyleBits) io.u16(v.Style);
  if (m & kTypeface) io.u16(v.FontRef);
  // The fields follow a fixed stored order, not the order of the mask bits. The three extra
  // typefaces (bits 0x200000 to 0x800000) come before size, colour and position.
  if (m & kOldEATypeface) io.u16(v.OldEAFontRef);
  if (m & kAnsiTypeface) io.u16(v.AnsiFontRef);
  if (m & kSymbolTypeface) io.u16(v.SymbolFontRef);
  if (m & kSize) io.u16(v.FontSize);
  if (m & kColor) io.u32(v.Color);
  if (m & kPosition) io.i16(v.Position);
  if (m & kPp10Ext) io.u32(v.Pp10Ext);
  if (m & kNewEATypeface) io.u16(v.NewEAFontRef);
  if (m & kCsTypeface) io.u16(v.CsFontRef);
  if (m & kPp11Ext) io.u32(v.Pp11Ext);
}

template <typename Io, typename Value> void specialInfoFields(Io& io, Value& v) {
  using namespace si_mask;
  io.u32(v.Masks);
  const uint32_t m = v.Masks;
  if (m & kSpell) io.u16(v.SpellInfo);
  if (m & kLanguage) io.u16(v.Language);
  if (m & kAltLanguage) io.u16(v.AltLanguage);
  if (m & kBidi) io.u16(v.Bidi);
  if (m & kPp10Ext) io.u32(v.Pp10Ext);
  if (m & kSmartTag) io.dwordList(v.SmartTags);
}

template <typename Io, typename Value> void paragraph9Fields(Io& io, Value& v) {
  using namespace pf_mask;
  io.u32(v.Masks);
  if (v.Masks & kBulletBlip) io.i16(v.BulletBlipRef);
  // The has-scheme word comes before the scheme. One mask bit brings both the scheme and its start
  // number, in that order.
  if (v.Masks & kBulletHasScheme) io.u16(v.HasAutoNumber);
  if (v.Masks & kBulletScheme) {
    io.u16(v.NumberScheme);
    io.i16(v.StartNumber);
  }
}

template <typename Io, typename Value> void rulerFields(Io& io, Value& v) {
  io.u32(v.Masks);
  const uint32_t m = v.Masks;
  // The level count comes first, before the default tab size.
  if (m & ruler_mask::kLevelCount) io.u16(v.LevelCount);
  if (m & ruler_mask::kDefaultTabSize) io.u16(v.DefaultTabSize);
  if (m & ruler_mask::kTabStops) io.tabStops(v.TabStops);
  // Margins and indents are interleaved level by level, each with its own bit shifted by the
  // level. For level 2 the left margin bit is 0x8 << 2 = 0x20 and the indent bit is 0x100 << 2 =
  // 0x400.
  for (size_t level = 0; level < v.LeftMargin.size(); ++level) {
    if (m & (ruler_mask::kLeftMargin0 << level)) io.i16(v.LeftMargin[level]);
    if (m & (ruler_mask::kIndent0 << level)) io.i16(v.Indent[level]);
  }
}

// Fields is fixed at compile time, so each Read function below walks one default-constructed value
// with a reader bound to in.
template <typename Value, void (*Fields)(FieldReader&, Value&)> Value readWith(TTextByteReader& in) {
  Value value;
  FieldReader reader(in);
  Fields(reader, value);
  return value;
}

template <typename Value, void (*Fields)(FieldWriter&, const Value&)>
void writeWith(const Value& value, std::vector<uint8_t>& out) {
  FieldWriter writer(out);
  Fields(writer, value);
}

} // namespace

TParagraphException ReadParagraphException(TTextByteReader& in) {
  // The reader leaves in just past this exception, so the caller can read the next structure from
  // there. Too few bytes make the reader throw ReadError.
  return readWith<TParagraphException, paragraphFields<FieldReader, TParagraphException>>(in);
}
TCharacterException ReadCharacterException(TTextByteReader& in) {
  return readWith<TCharacterException, characterFields<FieldReader, TCharacterException>>(in);
}
TSpecialInfoException ReadSpecialInfoException(TTextByteReader& in) {
  return readWith<TSpecialInfoException, specialInfoFields<FieldReader, TSpecialInfoException>>(in);
}
TParagraphException9 ReadParagraphException9(TTextByteReader& in) {
  return readWith<TParagraphException9, paragraph9Fields<FieldReader, TParagraphException9>>(in);
}
TRulerValues ReadRulerValues(TTextByteReader& in) {
  return readWith<TRulerValues, rulerFields<FieldReader, TRulerValues>>(in);
}

void WriteParagraphException(const TParagraphException& value, std::vector<uint8_t>& out) {
  // The const Value instantiation only reads the structure. The bytes are appended after whatever
  // out already holds.
  writeWith<TParagraphException, paragraphFields<FieldWriter, const TParagraphException>>(value, out);
}
void WriteCharacterException(const TCharacterException& value, std::vector<uint8_t>& out) {
  writeWith<TCharacterException, characterFields<FieldWriter, const TCharacterException>>(value, out);
}
void WriteSpecialInfoException(const TSpecialInfoException& value, std::vector<uint8_t>& out) {
  writeWith<TSpecialInfoException, specialInfoFields<FieldWriter, const TSpecialInfoException>>(value, out);
}
void WriteParagraphException9(const TParagraphException9& value, std::vector<uint8_t>& out) {
  writeWith<TParagraphException9, paragraph9Fields<FieldWriter, const TParagraphException9>>(value, out);
}
void WriteRulerValues(const TRulerValues& value, std::vector<uint8_t>& out) {
  writeWith<TRulerValues, rulerFields<FieldWriter, const TRulerValues>>(value, out);
}

} // namespace movelle::pptfile

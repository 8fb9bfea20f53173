// Bodies of the font and text tags.
#include "swf/format/record_codec.h"
#include "swf/format/shape_codec.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec_parts.h"
#include "swf/format/value_helpers.h"

#include <algorithm>

namespace movelle::swf::detail {

namespace {

// Glyph shapes are always coded in generation 1 shape format, both when written and when read.
constexpr ShapeFormat kGlyphFormat{1};

// A glyph is drawn with fill style 1 only. A first record that selects no fill (or fill 0 as
// FillStyle1) would leave the outline unfilled, so it is made to select fill 1.
TSWFGlyphShape normalizedGlyph(const TSWFGlyphShape& glyph) {
  // Works on a copy, so the caller's glyph is unchanged. Only a leading style-change record is
  // inspected. For example, a first record with StateFillStyle1 set and FillStyle1 equal to 0 has
  // StateFillStyle0 cleared and fill 1 selected.
  TSWFGlyphShape records = glyph;
  if (!records.empty()) {
    if (auto* s = std::get_if<TSWFStyleChangeRecord>(&records.front())) {
      bool noFill = !s->StateFillStyle0 && !s->StateFillStyle1;
      if (noFill || (s->StateFillStyle1 && s->FillStyle1 == 0)) {
        s->StateFillStyle0 = false;
        s->SetFillStyle1(1);
      }
    }
  }
  return records;
}

// The 4-bit fill and line index widths are written first. The records are then coded with the same
// widths, 1 and 0, after the first record is normalized.
void writeGlyph(BitWriter& w, const TSWFGlyphShape& glyph) {
  w.WriteBits(1, 4); // one fill bit
  w.WriteBits(0, 4); // no line bits
  WriteShapeRecords(w, normalizedGlyph(glyph), 1, 0, kGlyphFormat);
}

// Takes the fill and line widths from the glyph's own bytes rather than assuming 1 and 0, so
// glyphs with wider fields still parse. The reader sees only this glyph's byte span.
TSWFGlyphShape readGlyph(std::span<const uint8_t> bytes) {
  BitReader r(bytes);
  int fillBits = static_cast<int>(r.ReadBits(4));
  int lineBits = static_cast<int>(r.ReadBits(4));
  return ReadShapeRecords(r, fillBits, lineBits, kGlyphFormat);
}

// Glyph shapes one after another, with the offset of each from the start of the offset table
// (whose own size is given).
std::vector<uint8_t> encodeGlyphs(const std::vector<TSWFGlyphShape>& glyphs, size_t tableSize,
                                  std::vector<size_t>& offsets) {
  // Appends to offsets without clearing it; DefineFont2 clears it itself before encoding again.
  // Example: with tableSize 6, the first glyph gets offset 6 and the second gets 6 plus the bytes
  // the first took.
  std::vector<uint8_t> bytes;
  BitWriter w(bytes);
  for (const auto& g : glyphs) {
    offsets.push_back(tableSize + bytes.size());
    writeGlyph(w, g);
  }
  return bytes;
}

// Reads the glyph shapes whose offsets (from `tableStart` in `body`) are given; the last glyph
// ends at `end`.
std::vector<TSWFGlyphShape> readGlyphs(std::span<const uint8_t> body, size_t tableStart,
                                       const std::vector<size_t>& offsets, size_t end) {
  // Each glyph runs from its own offset to the next one, and the last runs to end. Example:
  // tableStart 10, offsets {6, 20} and end 50 give the byte spans 16–30 and 30–50. The check keeps
  // every subspan inside body.
  std::vector<TSWFGlyphShape> glyphs;
  for (size_t i = 0; i < offsets.size(); ++i) {
    size_t from = tableStart + offsets[i];
    size_t to = i + 1 < offsets.size() ? tableStart + offsets[i + 1] : end;
    if (from > to || to > body.size()) throw SwfError("glyph offsets out of order or past the end of the font");
    glyphs.push_back(readGlyph(body.subspan(from, to - from)));
  }
  return glyphs;
}

// Writes a one-byte length, which is where the 255-byte limit comes from, and then the name bytes.
// readName reads back that same count with ReadPString.
void writeName(BitWriter& w, const std::string& name) {
  if (name.size() > 255) throw SwfError("font name longer than 255 bytes");
  w.WriteByte(static_cast<uint8_t>(name.size()));
  w.WriteString(name, false);
}

std::string readName(BitReader& r) { return r.ReadPString(r.ReadByte()); }

// The flag byte has its top bit set to mark a text record, three zero bits, then the font, color,
// Y and X presence bits. The values are written as font, color, X, Y, and the height goes only
// with a font. Styles go out only when styles is true. Glyph entries use the caller's bit widths
// and are flushed to a byte boundary, so the next record starts byte-aligned. The caller keeps
// count at 255 or below and first + count within Glyphs.
void writeTextRecordChunk(BitWriter& w, const TSWFTextRecord& rec, size_t first, size_t count, bool styles,
                          bool withAlpha, int glyphBits, int advanceBits) {
  w.WriteBit(true);
  w.WriteBits(0, 3);
  w.WriteBit(styles && rec.FontID.has_value());
  w.WriteBit(styles && rec.Color.has_value());
  w.WriteBit(styles && rec.YOffset.has_value());
  w.WriteBit(styles && rec.XOffset.has_value());
  if (styles) {
    if (rec.FontID) w.WriteWord(*rec.FontID);
    if (rec.Color) WriteColor(w, *rec.Color, withAlpha);
    if (rec.XOffset) w.WriteWord(static_cast<uint16_t>(*rec.XOffset));
    if (rec.YOffset) w.WriteWord(static_cast<uint16_t>(*rec.YOffset));
    if (rec.FontID) w.WriteWord(rec.TextHeight);
  }
  w.WriteByte(static_cast<uint8_t>(count));
  for (size_t i = first; i < first + count; ++i) {
    w.WriteBits(rec.Glyphs[i].GlyphIndex, glyphBits);
    w.WriteSignedBits(rec.Glyphs[i].GlyphAdvance, advanceBits);
  }
  w.FlushBits();
}

} // namespace

// The offset table holds one word per glyph, counted from the table start. The first offset
// therefore equals the table size: 3 glyphs give a first offset of 6. An empty font writes a
// single zero word. Any offset above 65535 throws.
void WriteBody(BitWriter& w, const TSWFDefineFont& t, const TagContext&) {
  w.WriteWord(t.FontID);
  if (t.Glyphs.empty()) {
    w.WriteWord(0);
    return;
  }
  std::vector<size_t> offsets;
  std::vector<uint8_t> shapes = encodeGlyphs(t.Glyphs, 2 * t.Glyphs.size(), offsets);
  for (size_t o : offsets) {
    if (o > UINT16_MAX) throw SwfError("font glyph data too large for DefineFont");
    w.WriteWord(static_cast<uint16_t>(o));
  }
  w.WriteBytes(shapes);
}
// The glyph count comes from the first offset divided by two. A first offset of 6 gives 3 glyphs,
// and 0 or 1 gives none. Offsets are little-endian words counted from the start of the remaining
// body, and the last glyph runs to the end of that body.
void ReadBody(BitReader& r, TSWFDefineFont& t, const TagContext&) {
  t.FontID = r.ReadWord();
  std::vector<uint8_t> body = r.ReadRest();
  if (body.size() < 2) throw SwfError("font without offset table");
  size_t firstOffset = body[0] | (body[1] << 8);
  size_t count = firstOffset / 2;
  if (count == 0) return;
  if (count * 2 > body.size()) throw SwfError("font offset table runs past the end");
  std::vector<size_t> offsets;
  for (size_t i = 0; i < count; ++i) offsets.push_back(body[2 * i] | (body[2 * i + 1] << 8));
  t.Glyphs = readGlyphs(body, 0, offsets, body.size());
}

// Tag code 62 adds the language byte. Code table entries are words when WideCodes is set;
// otherwise only the low byte of each code is written.
void WriteBody(BitWriter& w, const TSWFDefineFontInfo& t, const TagContext&) {
  w.WriteWord(t.FontID);
  writeName(w, t.FontName);
  w.WriteBits(0, 2);
  w.WriteBit(t.SmallText);
  w.WriteBit(t.ShiftJIS);
  w.WriteBit(t.ANSI);
  w.WriteBit(t.Italic);
  w.WriteBit(t.Bold);
  w.WriteBit(t.WideCodes);
  if (t.TagCode == 62) w.WriteByte(t.LanguageCode);
  for (uint16_t code : t.CodeTable) {
    if (t.WideCodes)
      w.WriteWord(code);
    else
      w.WriteByte(static_cast<uint8_t>(code));
  }
}
// No code count is stored, so the code table takes every remaining byte or word until the reader
// is at its end.
void ReadBody(BitReader& r, TSWFDefineFontInfo& t, const TagContext&) {
  t.FontID = r.ReadWord();
  t.FontName = readName(r);
  r.ReadBits(2);
  t.SmallText = r.ReadBit();
  t.ShiftJIS = r.ReadBit();
  t.ANSI = r.ReadBit();
  t.Italic = r.ReadBit();
  t.Bold = r.ReadBit();
  t.WideCodes = r.ReadBit();
  if (t.TagCode == 62) t.LanguageCode = r.ReadByte();
  while (!r.AtEnd()) t.CodeTable.push_back(t.WideCodes ? r.ReadWord() : r.ReadByte());
}

// The glyph, code table and layout counts must agree before anything is written. A layout is
// written only when there is at least one glyph.
void WriteBody(BitWriter& w, const TSWFDefineFont2& t, const TagContext&) {
  size_t n = t.Glyphs.size();
  if (n > UINT16_MAX) throw SwfError("a font holds at most 65535 glyphs");
  if (t.CodeTable.size() != n) throw SwfError("font code table and glyph count differ");
  bool hasLayout = t.Layout.has_value() && n > 0;
  if (hasLayout && (t.Layout->Advances.size() != n || t.Layout->Bounds.size() != n))
    throw SwfError("font layout tables and glyph count differ");
  // Offsets are 16-bit unless asked otherwise or the glyph data need more.
  std::vector<size_t> offsets;
  // The table has n + 1 entries: the n glyph offsets plus the code table offset, which is the
  // largest value. Example: with n = 10 the 16-bit table is 22 bytes. With 65520 bytes of shapes
  // the code table offset would be 65542, so the glyphs are encoded again after a 44-byte wide
  // table.
  std::vector<uint8_t> shapes = encodeGlyphs(t.Glyphs, 2 * (n + 1), offsets);
  bool wideOffsets = t.WideOffsets || 2 * (n + 1) + shapes.size() > UINT16_MAX;
  if (wideOffsets) {
    offsets.clear();
    shapes = encodeGlyphs(t.Glyphs, 4 * (n + 1), offsets);
  }
  size_t codeTableOffset = (wideOffsets ? 4 : 2) * (n + 1) + shapes.size();
  // Wide codes are forced on when any code exceeds 255, so no code is cut down to a byte.
  bool wideCodes = t.WideCodes || std::any_of(t.CodeTable.begin(), t.CodeTable.end(), [](uint16_t c) { return c > 255; });

  // The header comes first: the ID, then one byte of flags whose wide-offset and wide-code bits
  // are the values chosen above, not the ones stored in t. After that come the language byte, the
  // name and the glyph count.
  w.WriteWord(t.FontID);
  w.WriteBit(hasLayout);
  w.WriteBit(t.ShiftJIS);
  w.WriteBit(t.SmallText);
  w.WriteBit(t.ANSI);
  w.WriteBit(wideOffsets);
  w.WriteBit(wideCodes);
  w.WriteBit(t.Italic);
  w.WriteBit(t.Bold);
  w.WriteByte(t.LanguageCode);
  writeName(w, t.FontName);
  w.WriteWord(static_cast<uint16_t>(n));
  // The code table offset is appended as the last entry of the table, after the glyph offsets.
  offsets.push_back(codeTableOffset);
  for (size_t o : offsets) {
    if (wideOffsets)
      w.WriteDWord(static_cast<uint32_t>(o));
    else
      w.WriteWord(static_cast<uint16_t>(o));
  }
  w.WriteBytes(shapes);
  for (uint16_t code : t.CodeTable) {
    if (wideCodes)
      w.WriteWord(code);
    else
      w.WriteByte(static_cast<uint8_t>(code));
  }
  if (!hasLayout) return;
  const TSWFFontLayout& layout = *t.Layout;
  // The signed layout values are written as their raw 16 bits. Kerning codes use the same byte or
  // word width as the code table.
  w.WriteWord(static_cast<uint16_t>(layout.Ascent));
  w.WriteWord(static_cast<uint16_t>(layout.Descent));
  w.WriteWord(static_cast<uint16_t>(layout.Leading));
  for (int16_t a : layout.Advances) w.WriteWord(static_cast<uint16_t>(a));
  for (const auto& b : layout.Bounds) WriteRect(w, b);
  if (layout.Kerning.size() > UINT16_MAX) throw SwfError("too many kerning pairs");
  w.WriteWord(static_cast<uint16_t>(layout.Kerning.size()));
  for (const auto& k : layout.Kerning) {
    if (wideCodes) {
      w.WriteWord(k.Code1);
      w.WriteWord(k.Code2);
    } else {
      w.WriteByte(static_cast<uint8_t>(k.Code1));
      w.WriteByte(static_cast<uint8_t>(k.Code2));
    }
    w.WriteWord(static_cast<uint16_t>(k.Adjustment));
  }
}
// Works on a copy of the rest of the body, so every position is counted from the font ID. Table
// offsets count from tableStart, the position just after the glyph count. With zero glyphs it
// reads at most the one code table offset and returns without reading further.
void ReadBody(BitReader& r, TSWFDefineFont2& t, const TagContext&) {
  std::vector<uint8_t> body = r.ReadRest();
  BitReader in(body);
  t.FontID = in.ReadWord();
  bool hasLayout = in.ReadBit();
  t.ShiftJIS = in.ReadBit();
  t.SmallText = in.ReadBit();
  t.ANSI = in.ReadBit();
  t.WideOffsets = in.ReadBit();
  t.WideCodes = in.ReadBit();
  t.Italic = in.ReadBit();
  t.Bold = in.ReadBit();
  t.LanguageCode = in.ReadByte();
  t.FontName = readName(in);
  size_t n = in.ReadWord();
  size_t tableStart = in.Position();
  auto readOffset = [&]() -> size_t { return t.WideOffsets ? in.ReadDWord() : in.ReadWord(); };
  if (n == 0) {
    if (!in.AtEnd()) readOffset();
    return;
  }
  std::vector<size_t> offsets;
  for (size_t i = 0; i < n; ++i) offsets.push_back(readOffset());
  size_t codeTableOffset = readOffset();
  // The glyphs end where the code table starts, so that offset must lie inside the body.
  if (tableStart + codeTableOffset > body.size()) throw SwfError("font code table offset past the end");
  t.Glyphs = readGlyphs(body, tableStart, offsets, tableStart + codeTableOffset);
  // Moves the reader to the code table start. The min stops the subtraction from wrapping when the
  // reader is already past it. Example: at position 30 with the code table at 40 it skips 10; at
  // position 45 it skips 0.
  in.Skip(tableStart + codeTableOffset - std::min(in.Position(), tableStart + codeTableOffset));
  // The code table has one entry per glyph, in the width given by the stored WideCodes flag.
  for (size_t i = 0; i < n; ++i) t.CodeTable.push_back(t.WideCodes ? in.ReadWord() : in.ReadByte());
  if (!hasLayout) return;
  TSWFFontLayout layout;
  layout.Ascent = in.ReadSignedWord();
  layout.Descent = in.ReadSignedWord();
  layout.Leading = in.ReadSignedWord();
  for (size_t i = 0; i < n; ++i) layout.Advances.push_back(in.ReadSignedWord());
  for (size_t i = 0; i < n; ++i) layout.Bounds.push_back(ReadRect(in));
  // Some writers leave the kerning table out.
  size_t kerningCount = in.Remaining() >= 2 ? in.ReadWord() : 0;
  for (size_t i = 0; i < kerningCount; ++i) {
    TSWFKerningRecord k;
    k.Code1 = t.WideCodes ? in.ReadWord() : in.ReadByte();
    k.Code2 = t.WideCodes ? in.ReadWord() : in.ReadByte();
    k.Adjustment = in.ReadSignedWord();
    layout.Kerning.push_back(k);
  }
  t.Layout = std::move(layout);
}

// Tag code 33 gives colors with alpha. Each field width is at least the stored width. It is
// widened to the bit count that GetBitsCount gives for the largest glyph index, or that
// GetSignedBitsCount gives for the advance kept by MaxAbs2.
void WriteBody(BitWriter& w, const TSWFDefineText& t, const TagContext&) {
  bool withAlpha = t.TagCode == 33;
  uint32_t maxIndex = 0;
  int32_t maxAdvance = 0;
  for (const auto& rec : t.Records)
    for (const auto& g : rec.Glyphs) {
      maxIndex = std::max(maxIndex, g.GlyphIndex);
      maxAdvance = MaxAbs2(maxAdvance, g.GlyphAdvance);
    }
  int glyphBits = std::max<int>(t.GlyphBits, GetBitsCount(maxIndex));
  int advanceBits = std::max<int>(t.AdvanceBits, GetSignedBitsCount(maxAdvance));
  if (glyphBits > 32 || advanceBits > 32) throw SwfError("glyph field widths above 32 bits");
  w.WriteWord(t.CharacterID);
  WriteRect(w, t.TextBounds);
  WriteMatrix(w, t.TextMatrix);
  w.WriteByte(static_cast<uint8_t>(glyphBits));
  w.WriteByte(static_cast<uint8_t>(advanceBits));
  for (const auto& rec : t.Records) {
    // A record counts its glyphs in one byte: longer runs continue in further records.
    size_t first = 0;
    // The do-while means a record with no glyphs still writes one chunk, with count 0 and its
    // styles. Example: 600 glyphs give chunks of 255, 255 and 90, and only the first carries
    // styles.
    do {
      size_t count = std::min<size_t>(255, rec.Glyphs.size() - first);
      writeTextRecordChunk(w, rec, first, count, first == 0, withAlpha, glyphBits, advanceBits);
      first += count;
    } while (first < rec.Glyphs.size());
  }
  // A zero byte ends the record list; ReadBody stops on a zero flag byte.
  w.WriteByte(0);
}
// Each record starts with a flag byte: zero ends the list and a clear top bit throws. The bits
// 0x08, 0x04, 0x02 and 0x01 mark font, color, Y and X, read in the order font, color, X, Y,
// height. Chunks written by WriteBody read back as separate records, with styles only on the
// first.
void ReadBody(BitReader& r, TSWFDefineText& t, const TagContext&) {
  bool withAlpha = t.TagCode == 33;
  t.CharacterID = r.ReadWord();
  t.TextBounds = ReadRect(r);
  t.TextMatrix = ReadMatrix(r);
  t.GlyphBits = r.ReadByte();
  t.AdvanceBits = r.ReadByte();
  if (t.GlyphBits > 32 || t.AdvanceBits > 32) throw SwfError("glyph field widths above 32 bits");
  for (;;) {
    uint8_t flags = r.ReadByte();
    if (flags == 0) break;
    if (!(flags & 0x80)) throw SwfError("malformed text record");
    TSWFTextRecord rec;
    if (flags & 0x08) rec.FontID = r.ReadWord();
    if (flags & 0x04) rec.Color = ReadColor(r, withAlpha);
    if (flags & 0x01) rec.XOffset = r.ReadSignedWord();
    if (flags & 0x02) rec.YOffset = r.ReadSignedWord();
    if (flags & 0x08) rec.TextHeight = r.ReadWord();
    uint8_t count = r.ReadByte();
    for (uint8_t i = 0; i < count; ++i) {
      TSWFGlyphEntry g;
      g.GlyphIndex = r.ReadBits(t.GlyphBits);
      g.GlyphAdvance = r.ReadSignedBits(t.AdvanceBits);
      rec.Glyphs.push_back(g);
    }
    r.AlignToByte();
    t.Records.push_back(std::move(rec));
  }
}

// Writes two flag bytes, then the optional fields in the order font, color, maximum length,
// layout. The font-class bit is always written clear, and ReadBody throws if it finds it set. The
// text color is always RGBA, and the variable name is always present.
void WriteBody(BitWriter& w, const TSWFDefineEditText& t, const TagContext&) {
  w.WriteWord(t.CharacterID);
  WriteRect(w, t.Bounds);
  w.WriteBit(t.InitialText.has_value());
  w.WriteBit(t.WordWrap);
  w.WriteBit(t.Multiline);
  w.WriteBit(t.Password);
  w.WriteBit(t.ReadOnly);
  w.WriteBit(t.TextColor.has_value());
  w.WriteBit(t.MaxLength.has_value());
  w.WriteBit(t.FontID.has_value());
  w.WriteBit(false); // font class
  w.WriteBit(t.AutoSize);
  w.WriteBit(t.Layout.has_value());
  w.WriteBit(t.NoSelect);
  w.WriteBit(t.Border);
  w.WriteBit(t.WasStatic);
  w.WriteBit(t.HTML);
  w.WriteBit(t.UseOutlines);
  if (t.FontID) {
    w.WriteWord(*t.FontID);
    w.WriteWord(t.FontHeight);
  }
  if (t.TextColor) WriteRGBA(w, *t.TextColor);
  if (t.MaxLength) w.WriteWord(*t.MaxLength);
  if (t.Layout) {
    w.WriteByte(t.Layout->Align);
    w.WriteWord(t.Layout->LeftMargin);
    w.WriteWord(t.Layout->RightMargin);
    w.WriteWord(t.Layout->Indent);
    w.WriteWord(static_cast<uint16_t>(t.Layout->Leading));
  }
  w.WriteString(t.VariableName);
  if (t.InitialText) w.WriteString(*t.InitialText);
}
// Reads the flags in the same bit order WriteBody writes them, then the optional fields in that
// same order. The initial text is read only when its flag was set.
void ReadBody(BitReader& r, TSWFDefineEditText& t, const TagContext&) {
  t.CharacterID = r.ReadWord();
  t.Bounds = ReadRect(r);
  bool hasText = r.ReadBit();
  t.WordWrap = r.ReadBit();
  t.Multiline = r.ReadBit();
  t.Password = r.ReadBit();
  t.ReadOnly = r.ReadBit();
  bool hasColor = r.ReadBit(), hasMaxLength = r.ReadBit(), hasFont = r.ReadBit();
  if (r.ReadBit()) throw SwfError("edit text with a font class name is not supported");
  t.AutoSize = r.ReadBit();
  bool hasLayout = r.ReadBit();
  t.NoSelect = r.ReadBit();
  t.Border = r.ReadBit();
  t.WasStatic = r.ReadBit();
  t.HTML = r.ReadBit();
  t.UseOutlines = r.ReadBit();
  if (hasFont) {
    t.FontID = r.ReadWord();
    t.FontHeight = r.ReadWord();
  }
  if (hasColor) t.TextColor = ReadRGBA(r);
  if (hasMaxLength) t.MaxLength = r.ReadWord();
  if (hasLayout) {
    TSWFEditTextLayout layout;
    layout.Align = r.ReadByte();
    layout.LeftMargin = r.ReadWord();
    layout.RightMargin = r.ReadWord();
    layout.Indent = r.ReadWord();
    layout.Leading = r.ReadSignedWord();
    t.Layout = layout;
  }
  t.VariableName = r.ReadString();
  if (hasText) t.InitialText = r.ReadString();
}

} // namespace movelle::swf::detail

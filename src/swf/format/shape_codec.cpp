/*
 * Encodes and decodes style arrays and the bit-packed shape record stream, with each writer
 * mirrored by a reader that uses the same field order. The fill and line index widths are state
 * carried along a record list. WriteShapeWithStyle and ReadShapeWithStyle derive them from the
 * style counts, and a style-change record with new styles replaces them for every later record.
 * ShapeFormat decides whether colours carry alpha and which line style form is used, so writer and
 * reader must get the same one.
 */
#include "swf/format/shape_codec.h"

#include "swf/format/record_codec.h"
#include "swf/format/swf_error.h"
#include "swf/format/value_helpers.h"

#include <cstdlib>

namespace movelle::swf {

namespace {

// Edge deltas are stored with NumBits - 2 in four bits, so a delta field is at most 17 bits.
constexpr int kMaxEdgeBits = 17;

// Counts below 255 take one byte. From 255 up they take an escape byte of 255 and then a 16-bit
// word, so 300 becomes 255 then 300, and 255 itself also needs the escape.
void writeStyleCount(BitWriter& w, size_t count) {
  if (count > 0xFFFF) throw SwfError("too many styles in one shape (at most 65535)");
  if (count < 255) {
    w.WriteByte(static_cast<uint8_t>(count));
  } else {
    w.WriteByte(255);
    w.WriteWord(static_cast<uint16_t>(count));
  }
}

size_t readStyleCount(BitReader& r) {
  size_t count = r.ReadByte();
  if (count == 255) count = r.ReadWord();
  return count;
}

void writeFillStyle(BitWriter& w, const TSWFFillStyle& s, ShapeFormat f) {
  w.WriteByte(s.FillType);
  if (s.FillType == 0x00) {
    WriteColor(w, s.Color, f.WithAlpha());
  } else if (s.IsGradient()) {
    WriteMatrix(w, s.Matrix);
    // Checked before the flags are written because the count field has four bits, and a 16th
    // colour would not fit.
    if (s.Gradient.empty() || s.Gradient.size() > 15) throw SwfError("a gradient holds 1 to 15 colours");
    w.WriteBits(s.SpreadMode, 2);
    w.WriteBits(s.InterpolationMode, 2);
    w.WriteBits(static_cast<uint32_t>(s.Gradient.size()), 4);
    for (const auto& g : s.Gradient) {
      w.WriteByte(g.Ratio);
      WriteColor(w, g.Color, f.WithAlpha());
    }
    // The signed 8.8 focal point goes out as its 16-bit two's complement pattern, and the reader
    // takes it back with ReadSignedWord.
    if (s.FillType == 0x13) w.WriteWord(static_cast<uint16_t>(s.FocalPoint));
  } else if (s.IsBitmap()) {
    w.WriteWord(s.BitmapID);
    WriteMatrix(w, s.Matrix);
  } else {
    throw SwfError("unknown fill style type " + std::to_string(s.FillType));
  }
}

TSWFFillStyle readFillStyle(BitReader& r, ShapeFormat f) {
  TSWFFillStyle s;
  s.FillType = r.ReadByte();
  if (s.FillType == 0x00) {
    s.Color = ReadColor(r, f.WithAlpha());
  } else if (s.IsGradient()) {
    s.Matrix = ReadMatrix(r);
    s.SpreadMode = static_cast<uint8_t>(r.ReadBits(2));
    s.InterpolationMode = static_cast<uint8_t>(r.ReadBits(2));
    uint32_t count = r.ReadBits(4);
    if (count == 0) throw SwfError("gradient without colours");
    for (uint32_t i = 0; i < count; ++i) {
      TSWFGradientRecord g;
      g.Ratio = r.ReadByte();
      g.Color = ReadColor(r, f.WithAlpha());
      s.Gradient.push_back(g);
    }
    if (s.FillType == 0x13) s.FocalPoint = r.ReadSignedWord();
  } else if (s.IsBitmap()) {
    s.BitmapID = r.ReadWord();
    s.Matrix = ReadMatrix(r);
  } else {
    throw SwfError("unknown fill style type " + std::to_string(s.FillType));
  }
  return s;
}

void writeLineStyle(BitWriter& w, const TSWFLineStyle& s, ShapeFormat f) {
  w.WriteWord(s.Width);
  // Before generation 4 a line is only a width and a colour, with alpha from generation 3 on.
  if (f.Generation < 4) {
    WriteColor(w, s.Color, f.WithAlpha());
    return;
  }
  // The cap, join and four flag bits fill one byte, and the five zero bits, NoClose and end cap
  // fill a second: sixteen bits in all.
  w.WriteBits(s.StartCapStyle, 2);
  w.WriteBits(s.JoinStyle, 2);
  w.WriteBit(s.HasFill);
  w.WriteBit(s.NoHScale);
  w.WriteBit(s.NoVScale);
  w.WriteBit(s.PixelHinting);
  w.WriteBits(0, 5);
  w.WriteBit(s.NoClose);
  w.WriteBits(s.EndCapStyle, 2);
  // Only a miter join (join style 2) carries the limit factor word.
  if (s.JoinStyle == 2) w.WriteWord(s.MiterLimitFactor);
  // A generation-4 line holds either a full fill style or an RGBA colour, and that colour always
  // has alpha whatever WithAlpha says.
  if (s.HasFill)
    writeFillStyle(w, s.Fill, f);
  else
    WriteRGBA(w, s.Color);
}

TSWFLineStyle readLineStyle(BitReader& r, ShapeFormat f) {
  TSWFLineStyle s;
  s.Width = r.ReadWord();
  if (f.Generation < 4) {
    s.Color = ReadColor(r, f.WithAlpha());
    return s;
  }
  s.StartCapStyle = static_cast<uint8_t>(r.ReadBits(2));
  s.JoinStyle = static_cast<uint8_t>(r.ReadBits(2));
  s.HasFill = r.ReadBit();
  s.NoHScale = r.ReadBit();
  s.NoVScale = r.ReadBit();
  s.PixelHinting = r.ReadBit();
  r.ReadBits(5);
  s.NoClose = r.ReadBit();
  s.EndCapStyle = static_cast<uint8_t>(r.ReadBits(2));
  if (s.JoinStyle == 2) s.MiterLimitFactor = r.ReadWord();
  if (s.HasFill)
    s.Fill = readFillStyle(r, f);
  else
    s.Color = ReadRGBA(r);
  return s;
}

void writeStraightEdge(BitWriter& w, int32_t dx, int32_t dy) {
  // A zero-length edge produces no record at all, so it does not survive a round trip.
  if (dx == 0 && dy == 0) return;
  int bits = GetSignedBitsCount(MaxAbs2(dx, dy));
  if (bits > kMaxEdgeBits) {
    // Too long for one record: draw it as two halves, which ends at the same point.
    int32_t hx = dx / 2, hy = dy / 2;
    // Division truncates toward zero, so dx 7, dy -3 becomes 3, -1 and then 4, -2. Each half is
    // checked again, so a very long edge splits repeatedly.
    writeStraightEdge(w, hx, hy);
    writeStraightEdge(w, dx - hx, dy - hy);
    return;
  }
  w.WriteBits(1, 1);
  w.WriteBits(1, 1);
  w.WriteBits(static_cast<uint32_t>(bits - 2), 4);
  // When both deltas are nonzero the general-line form is used. Otherwise one delta is written,
  // and the bit before it says which: 1 for vertical (dx 0), 0 for horizontal.
  if (dx != 0 && dy != 0) {
    w.WriteBit(true);
    w.WriteSignedBits(dx, bits);
    w.WriteSignedBits(dy, bits);
  } else {
    w.WriteBit(false);
    w.WriteBit(dx == 0);
    w.WriteSignedBits(dx == 0 ? dy : dx, bits);
  }
}

void writeCurvedEdge(BitWriter& w, const TSWFCurvedEdgeRecord& c) {
  if (c.ControlDeltaX == 0 && c.ControlDeltaY == 0 && c.AnchorDeltaX == 0 && c.AnchorDeltaY == 0) return;
  int bits = GetSignedBitsCount(MaxAbs4(c.ControlDeltaX, c.ControlDeltaY, c.AnchorDeltaX, c.AnchorDeltaY));
  // Unlike a straight edge, an oversized curve is not split; the whole write fails.
  if (bits > kMaxEdgeBits) throw SwfError("curve segment too long for one shape record");
  w.WriteBits(1, 1);
  w.WriteBits(0, 1);
  w.WriteBits(static_cast<uint32_t>(bits - 2), 4);
  w.WriteSignedBits(c.ControlDeltaX, bits);
  w.WriteSignedBits(c.ControlDeltaY, bits);
  w.WriteSignedBits(c.AnchorDeltaX, bits);
  w.WriteSignedBits(c.AnchorDeltaY, bits);
}

// An index must fit the current width: with width 2, indices 0 to 3 pass and 4 throws. Width 0
// accepts only index 0. Widths of 32 or more skip the check because that shift would be undefined.
void writeIndex(BitWriter& w, uint32_t index, int bits) {
  if (bits < 32 && index >= (uint32_t{1} << bits))
    throw SwfError("style index " + std::to_string(index) + " does not exist in this shape");
  w.WriteBits(index, bits);
}

// Returns the index widths in force after the record.
void writeStyleChange(BitWriter& w, TSWFStyleChangeRecord s, int& fillBits, int& lineBits, ShapeFormat f) {
  // The record arrives by copy, so flags can be cleared here without changing the caller's list. A
  // selected style that has no index width is dropped, not reported.
  if (!s.StateNewStyles) {
    // No zero-width index may be written.
    if (fillBits == 0) s.StateFillStyle0 = s.StateFillStyle1 = false;
    if (lineBits == 0) s.StateLineStyle = false;
  }
  // Five zero flags would read as the end record.
  if (!s.StateNewStyles && !s.StateLineStyle && !s.StateFillStyle1 && !s.StateFillStyle0) s.StateMoveTo = true;
  // A leading 0 bit marks a non-edge record. The five flags follow in the order the reader masks
  // them, 0x10 down to 0x01.
  w.WriteBits(0, 1);
  w.WriteBit(s.StateNewStyles);
  w.WriteBit(s.StateLineStyle);
  w.WriteBit(s.StateFillStyle1);
  w.WriteBit(s.StateFillStyle0);
  w.WriteBit(s.StateMoveTo);
  // When the move was forced above, the pen goes to MoveX, MoveY as stored, which is 0, 0 unless
  // they were set.
  if (s.StateMoveTo) {
    int bits = GetSignedBitsCount(MaxAbs2(s.MoveX, s.MoveY));
    w.WriteBits(static_cast<uint32_t>(bits), 5);
    w.WriteSignedBits(s.MoveX, bits);
    w.WriteSignedBits(s.MoveY, bits);
  }
  // Indices use the widths in force before this record, since any new styles come after them.
  if (s.StateFillStyle0) writeIndex(w, s.FillStyle0, fillBits);
  if (s.StateFillStyle1) writeIndex(w, s.FillStyle1, fillBits);
  if (s.StateLineStyle) writeIndex(w, s.LineStyle, lineBits);
  if (s.StateNewStyles) {
    // The style arrays start on a byte, as the reader aligns before reading them.
    w.FlushBits();
    WriteFillStyles(w, s.NewFillStyles, f);
    WriteLineStyles(w, s.NewLineStyles, f);
    // The new widths are sized from the counts and written back through the references, so every
    // later record in the list uses them.
    fillBits = GetBitsCount(static_cast<uint32_t>(s.NewFillStyles.size()));
    lineBits = GetBitsCount(static_cast<uint32_t>(s.NewLineStyles.size()));
    w.WriteBits(static_cast<uint32_t>(fillBits), 4);
    w.WriteBits(static_cast<uint32_t>(lineBits), 4);
  }
}

} // namespace

TSWFFillStyle TSWFFillStyle::Solid(TSWFRGBA color) {
  TSWFFillStyle s;
  s.Color = color;
  return s;
}

TSWFFillStyle TSWFFillStyle::LinearGradient(const TSWFMatrix& m, std::vector<TSWFGradientRecord> entries) {
  TSWFFillStyle s;
  s.FillType = 0x10;
  s.Matrix = m;
  s.Gradient = std::move(entries);
  return s;
}

TSWFFillStyle TSWFFillStyle::RadialGradient(const TSWFMatrix& m, std::vector<TSWFGradientRecord> entries) {
  TSWFFillStyle s = LinearGradient(m, std::move(entries));
  s.FillType = 0x12;
  return s;
}

TSWFFillStyle TSWFFillStyle::Bitmap(uint16_t bitmapId, const TSWFMatrix& m, uint8_t fillType) {
  TSWFFillStyle s;
  s.FillType = fillType;
  s.BitmapID = bitmapId;
  s.Matrix = m;
  return s;
}

void WriteFillStyles(BitWriter& w, const std::vector<TSWFFillStyle>& styles, ShapeFormat f) {
  writeStyleCount(w, styles.size());
  for (const auto& s : styles) writeFillStyle(w, s, f);
}

void WriteLineStyles(BitWriter& w, const std::vector<TSWFLineStyle>& styles, ShapeFormat f) {
  writeStyleCount(w, styles.size());
  for (const auto& s : styles) writeLineStyle(w, s, f);
}

std::vector<TSWFFillStyle> ReadFillStyles(BitReader& r, ShapeFormat f) {
  size_t count = readStyleCount(r);
  std::vector<TSWFFillStyle> styles;
  for (size_t i = 0; i < count; ++i) styles.push_back(readFillStyle(r, f));
  return styles;
}

std::vector<TSWFLineStyle> ReadLineStyles(BitReader& r, ShapeFormat f) {
  size_t count = readStyleCount(r);
  std::vector<TSWFLineStyle> styles;
  for (size_t i = 0; i < count; ++i) styles.push_back(readLineStyle(r, f));
  return styles;
}

// End records before the last one are skipped, and a final one stops the loop. Either way exactly
// one end marker follows the loop. fillBits and lineBits are local copies that style changes
// update as the list goes on.
void WriteShapeRecords(BitWriter& w, const std::vector<TSWFShapeRecord>& records, int fillBits, int lineBits,
                       ShapeFormat f) {
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& record = records[i];
    if (std::holds_alternative<TSWFEndShapeRecord>(record)) {
      if (i + 1 == records.size()) break; // written below
      continue;
    }
    if (auto* s = std::get_if<TSWFStyleChangeRecord>(&record)) writeStyleChange(w, *s, fillBits, lineBits, f);
    if (auto* e = std::get_if<TSWFStraightEdgeRecord>(&record)) writeStraightEdge(w, e->DeltaX, e->DeltaY);
    if (auto* c = std::get_if<TSWFCurvedEdgeRecord>(&record)) writeCurvedEdge(w, *c);
  }
  // The six zero bits are the non-edge flag plus five zero flags, which the reader takes as the
  // end record. Flushing then pads to a byte.
  w.WriteBits(0, 6);
  w.FlushBits();
}

std::vector<TSWFShapeRecord> ReadShapeRecords(BitReader& r, int fillBits, int lineBits, ShapeFormat f) {
  std::vector<TSWFShapeRecord> records;
  for (;;) {
    // A 1 bit starts an edge. The next bit picks straight or curved, and the shared width is the
    // stored value plus 2, from 2 to 17 bits.
    if (r.ReadBit()) {
      bool straight = r.ReadBit();
      int bits = static_cast<int>(r.ReadBits(4)) + 2;
      if (straight) {
        TSWFStraightEdgeRecord e;
        if (r.ReadBit()) {
          e.DeltaX = r.ReadSignedBits(bits);
          e.DeltaY = r.ReadSignedBits(bits);
        } else if (r.ReadBit()) {
          e.DeltaY = r.ReadSignedBits(bits);
        } else {
          e.DeltaX = r.ReadSignedBits(bits);
        }
        records.emplace_back(e);
      } else {
        TSWFCurvedEdgeRecord c;
        c.ControlDeltaX = r.ReadSignedBits(bits);
        c.ControlDeltaY = r.ReadSignedBits(bits);
        c.AnchorDeltaX = r.ReadSignedBits(bits);
        c.AnchorDeltaY = r.ReadSignedBits(bits);
        records.emplace_back(c);
      }
      continue;
    }
    uint32_t flags = r.ReadBits(5);
    // Five zero flags end the shape, and the end record is kept in the result.
    if (flags == 0) {
      records.emplace_back(TSWFEndShapeRecord{});
      break;
    }
    TSWFStyleChangeRecord s;
    s.StateNewStyles = flags & 0x10;
    s.StateLineStyle = flags & 0x08;
    s.StateFillStyle1 = flags & 0x04;
    s.StateFillStyle0 = flags & 0x02;
    s.StateMoveTo = flags & 0x01;
    if (s.StateMoveTo) {
      int bits = static_cast<int>(r.ReadBits(5));
      s.MoveX = r.ReadSignedBits(bits);
      s.MoveY = r.ReadSignedBits(bits);
    }
    if (s.StateFillStyle0) s.FillStyle0 = r.ReadBits(fillBits);
    if (s.StateFillStyle1) s.FillStyle1 = r.ReadBits(fillBits);
    if (s.StateLineStyle) s.LineStyle = r.ReadBits(lineBits);
    // New styles start on a byte and replace the local index widths for every following record,
    // mirroring writeStyleChange.
    if (s.StateNewStyles) {
      r.AlignToByte();
      s.NewFillStyles = ReadFillStyles(r, f);
      s.NewLineStyles = ReadLineStyles(r, f);
      fillBits = static_cast<int>(r.ReadBits(4));
      lineBits = static_cast<int>(r.ReadBits(4));
    }
    records.emplace_back(std::move(s));
  }
  r.AlignToByte();
  return records;
}

// The style arrays and the starting widths come first. The records then use widths derived from
// the style counts.
void WriteShapeWithStyle(BitWriter& w, const TSWFShapeContent& shape, ShapeFormat f) {
  WriteFillStyles(w, shape.FillStyles, f);
  WriteLineStyles(w, shape.LineStyles, f);
  int fillBits = GetBitsCount(static_cast<uint32_t>(shape.FillStyles.size()));
  int lineBits = GetBitsCount(static_cast<uint32_t>(shape.LineStyles.size()));
  w.WriteBits(static_cast<uint32_t>(fillBits), 4);
  w.WriteBits(static_cast<uint32_t>(lineBits), 4);
  WriteShapeRecords(w, shape.Records, fillBits, lineBits, f);
}

TSWFShapeContent ReadShapeWithStyle(BitReader& r, ShapeFormat f) {
  TSWFShapeContent shape;
  shape.FillStyles = ReadFillStyles(r, f);
  shape.LineStyles = ReadLineStyles(r, f);
  int fillBits = static_cast<int>(r.ReadBits(4));
  int lineBits = static_cast<int>(r.ReadBits(4));
  shape.Records = ReadShapeRecords(r, fillBits, lineBits, f);
  return shape;
}

} // namespace movelle::swf

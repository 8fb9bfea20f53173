/*
 * Encodes and decodes rectangles, colours, matrices and colour transforms. Each bit-packed writer
 * takes the field width from the largest magnitude among its values, writes that width, then the
 * values, and finally pads to a byte boundary. Each reader reads the width back and aligns
 * afterwards, so every record starts and ends on a whole byte. Each reader takes the fields in the
 * same order its writer puts them.
 */
#include "swf/format/record_codec.h"

#include "swf/format/value_helpers.h"

#include <algorithm>

namespace movelle::swf {

void WriteRect(BitWriter& w, const TSWFRect& r) {
  // One width covers all four edges. The 5-bit width field limits it to 31 bits.
  int nbits = GetSignedBitsCount(MaxAbs4(r.XMin, r.XMax, r.YMin, r.YMax));
  w.WriteBits(static_cast<uint32_t>(nbits), 5);
  for (int32_t v : {r.XMin, r.XMax, r.YMin, r.YMax}) w.WriteSignedBits(v, nbits);
  w.FlushBits();
}

TSWFRect ReadRect(BitReader& r) {
  int nbits = static_cast<int>(r.ReadBits(5));
  TSWFRect rect;
  rect.XMin = r.ReadSignedBits(nbits);
  rect.XMax = r.ReadSignedBits(nbits);
  rect.YMin = r.ReadSignedBits(nbits);
  rect.YMax = r.ReadSignedBits(nbits);
  r.AlignToByte();
  return rect;
}

void WriteRGB(BitWriter& w, const TSWFRGB& c) {
  // Flushing first makes the colour bytes start aligned; otherwise WriteByte would pass them
  // through the bit buffer.
  w.FlushBits();
  w.WriteByte(c.R);
  w.WriteByte(c.G);
  w.WriteByte(c.B);
}

// Writing an RGBA colour as RGB drops its alpha.
void WriteRGB(BitWriter& w, const TSWFRGBA& c) { WriteRGB(w, TSWFRGB{c.R, c.G, c.B}); }

void WriteRGBA(BitWriter& w, const TSWFRGBA& c) {
  WriteRGB(w, c);
  w.WriteByte(c.A);
}

TSWFRGB ReadRGB(BitReader& r) {
  TSWFRGB c;
  c.R = r.ReadByte();
  c.G = r.ReadByte();
  c.B = r.ReadByte();
  return c;
}

TSWFRGBA ReadRGBAsRGBA(BitReader& r) {
  TSWFRGB c = ReadRGB(r);
  // An RGB colour read into RGBA is given alpha 255.
  return {c.R, c.G, c.B, 255};
}

TSWFRGBA ReadRGBA(BitReader& r) {
  TSWFRGBA c = ReadRGBAsRGBA(r);
  c.A = r.ReadByte();
  return c;
}

void WriteMatrix(BitWriter& w, const TSWFMatrix& m) {
  w.WriteBit(m.HasScale);
  if (m.HasScale) {
    int n = GetSignedBitsCount(MaxAbs2(m.ScaleX, m.ScaleY));
    w.WriteBits(static_cast<uint32_t>(n), 5);
    w.WriteSignedBits(m.ScaleX, n);
    w.WriteSignedBits(m.ScaleY, n);
  }
  w.WriteBit(m.HasRotate);
  if (m.HasRotate) {
    int n = GetSignedBitsCount(MaxAbs2(m.SkewX, m.SkewY));
    w.WriteBits(static_cast<uint32_t>(n), 5);
    // SkewY goes before SkewX, and ReadMatrix reads them in the same order, so swapping one side
    // alone would exchange the two skews.
    w.WriteSignedBits(m.SkewY, n);
    w.WriteSignedBits(m.SkewX, n);
  }
  int n = GetSignedBitsCount(MaxAbs2(m.TranslateX, m.TranslateY));
  w.WriteBits(static_cast<uint32_t>(n), 5);
  // A width of 0 writes no translation bits. The reader then calls ReadSignedBits(0), which
  // returns 0 for both values.
  if (n > 0) {
    w.WriteSignedBits(m.TranslateX, n);
    w.WriteSignedBits(m.TranslateY, n);
  }
  w.FlushBits();
}

TSWFMatrix ReadMatrix(BitReader& r) {
  TSWFMatrix m;
  m.HasScale = r.ReadBit();
  if (m.HasScale) {
    int n = static_cast<int>(r.ReadBits(5));
    m.ScaleX = r.ReadSignedBits(n);
    m.ScaleY = r.ReadSignedBits(n);
  }
  m.HasRotate = r.ReadBit();
  if (m.HasRotate) {
    int n = static_cast<int>(r.ReadBits(5));
    m.SkewY = r.ReadSignedBits(n);
    m.SkewX = r.ReadSignedBits(n);
  }
  int n = static_cast<int>(r.ReadBits(5));
  m.TranslateX = r.ReadSignedBits(n);
  m.TranslateY = r.ReadSignedBits(n);
  r.AlignToByte();
  return m;
}

void WriteColorTransform(BitWriter& w, const TSWFColorTransform& cx) {
  // Alpha terms affect the width only when HasAlpha is set; otherwise they are replaced by 0 and
  // cannot widen the fields.
  int32_t alphaAdd = cx.HasAlpha ? cx.AddA : 0;
  int32_t alphaMult = cx.HasAlpha ? cx.MultA : 0;
  int nAdd = cx.HasAdd ? GetSignedBitsCount(MaxAbs4(cx.AddR, cx.AddG, cx.AddB, alphaAdd)) : 0;
  int nMult = cx.HasMult ? GetSignedBitsCount(MaxAbs4(cx.MultR, cx.MultG, cx.MultB, alphaMult)) : 0;
  // Multiply and add terms share a single width. The 4-bit width field limits it to 15 bits.
  int nbits = std::max(nAdd, nMult);
  w.WriteBit(cx.HasAdd);
  w.WriteBit(cx.HasMult);
  if (cx.HasAdd || cx.HasMult) {
    w.WriteBits(static_cast<uint32_t>(nbits), 4);
    // Multipliers are written before adders, even though the HasAdd flag bit comes first.
    if (cx.HasMult) {
      w.WriteSignedBits(cx.MultR, nbits);
      w.WriteSignedBits(cx.MultG, nbits);
      w.WriteSignedBits(cx.MultB, nbits);
      if (cx.HasAlpha) w.WriteSignedBits(cx.MultA, nbits);
    }
    if (cx.HasAdd) {
      w.WriteSignedBits(cx.AddR, nbits);
      w.WriteSignedBits(cx.AddG, nbits);
      w.WriteSignedBits(cx.AddB, nbits);
      if (cx.HasAlpha) w.WriteSignedBits(cx.AddA, nbits);
    }
  }
  w.FlushBits();
}

TSWFColorTransform ReadColorTransform(BitReader& r, bool withAlpha) {
  TSWFColorTransform cx;
  // The bits do not record whether alpha terms are present, so the caller says so for each record
  // type.
  cx.HasAlpha = withAlpha;
  cx.HasAdd = r.ReadBit();
  cx.HasMult = r.ReadBit();
  if (cx.HasAdd || cx.HasMult) {
    int n = static_cast<int>(r.ReadBits(4));
    if (cx.HasMult) {
      cx.MultR = r.ReadSignedBits(n);
      cx.MultG = r.ReadSignedBits(n);
      cx.MultB = r.ReadSignedBits(n);
      if (withAlpha) cx.MultA = r.ReadSignedBits(n);
    }
    if (cx.HasAdd) {
      cx.AddR = r.ReadSignedBits(n);
      cx.AddG = r.ReadSignedBits(n);
      cx.AddB = r.ReadSignedBits(n);
      if (withAlpha) cx.AddA = r.ReadSignedBits(n);
    }
  }
  r.AlignToByte();
  return cx;
}

} // namespace movelle::swf

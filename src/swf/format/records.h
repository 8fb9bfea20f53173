// Value records every tag uses: rectangle, colours, matrix and colour transform.
// Their encodings live in record_codec.h.
#pragma once

#include <cstdint>

namespace movelle::swf {

// Rectangle in twips, kept ordered (XMin <= XMax, YMin <= YMax) by Set.
struct TSWFRect {
  int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;

  static TSWFRect FromBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  int32_t Width() const { return XMax - XMin; }
  int32_t Height() const { return YMax - YMin; }
  bool operator==(const TSWFRect&) const = default;
};

// Packed colour: red in bits 0-7, then green, blue, alpha in bits 24-31.
using PackedColor = uint32_t;
constexpr PackedColor SWFRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return PackedColor{r} | (PackedColor{g} << 8) | (PackedColor{b} << 16) | (PackedColor{a} << 24);
}
constexpr PackedColor SetAlpha(PackedColor c, uint8_t a) { return (c & 0x00FFFFFFu) | (PackedColor{a} << 24); }

struct TSWFRGB {
  uint8_t R = 0, G = 0, B = 0;
  static TSWFRGB FromPacked(PackedColor c) {
    return {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16)};
  }
  bool operator==(const TSWFRGB&) const = default;
};

// RGB plus alpha; whether alpha is written is decided by the tag that holds it.
struct TSWFRGBA {
  uint8_t R = 0, G = 0, B = 0, A = 255;
  static TSWFRGBA FromPacked(PackedColor c) {
    return {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
            static_cast<uint8_t>(c >> 24)};
  }
  PackedColor Packed() const { return SWFRGBA(R, G, B, A); }
  bool HasAlpha() const { return A != 255; }
  bool operator==(const TSWFRGBA&) const = default;
};

// x' = x*ScaleX + y*SkewX + TranslateX; y' = x*SkewY + y*ScaleY + TranslateY.
// Scale and skew are 16.16 fixed point; translation is in twips. SkewY is the format's
// RotateSkew0, SkewX its RotateSkew1. Absent scale means 1, absent skew 0.
struct TSWFMatrix {
  bool HasScale = false, HasRotate = false;
  int32_t ScaleX = 0, ScaleY = 0, SkewX = 0, SkewY = 0;
  int32_t TranslateX = 0, TranslateY = 0;

  void SetScale(float sx, float sy);
  void SetSkew(float sx, float sy);
  void SetTranslate(int32_t x, int32_t y) { TranslateX = x; TranslateY = y; }
  // Degrees; a positive angle turns counter-clockwise on screen (y grows downward).
  void SetRotate(float angle);
  bool operator==(const TSWFMatrix&) const = default;
};

// Multiply terms in 8.8 fixed point (256 = 1.0), add terms -255..255. The setters raise the
// presence flags and nothing clears them, so a term once set is always written.
struct TSWFColorTransform {
  int32_t AddA = 0, AddB = 0, AddG = 0, AddR = 0;
  bool HasAdd = false, HasAlpha = false, HasMult = false;
  int32_t MultA = 256, MultB = 256, MultG = 256, MultR = 256;

  void SetAddR(int32_t v) { AddR = v; HasAdd = true; }
  void SetAddG(int32_t v) { AddG = v; HasAdd = true; }
  void SetAddB(int32_t v) { AddB = v; HasAdd = true; }
  void SetAddA(int32_t v) { AddA = v; HasAdd = true; HasAlpha = true; }
  void SetMultR(int32_t v) { MultR = v; HasMult = true; }
  void SetMultG(int32_t v) { MultG = v; HasMult = true; }
  void SetMultB(int32_t v) { MultB = v; HasMult = true; }
  void SetMultA(int32_t v) { MultA = v; HasMult = true; HasAlpha = true; }
  bool operator==(const TSWFColorTransform&) const = default;
};

} // namespace movelle::swf

// Fill styles, line styles and shape records: the drawing content of DefineShape tags and font
// glyphs. Encoded by shape_codec.h.
#pragma once

#include "swf/format/records.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace movelle::swf {

struct TSWFGradientRecord {
  uint8_t Ratio = 0;
  TSWFRGBA Color;
  bool operator==(const TSWFGradientRecord&) const = default;
};

// Fill types: 0x00 solid, 0x10 linear gradient, 0x12 radial gradient, 0x13 focal gradient,
// 0x40..0x43 bitmap (repeating, clipped, and their non-smoothed forms).
struct TSWFFillStyle {
  uint8_t FillType = 0;
  TSWFRGBA Color;                              // solid
  TSWFMatrix Matrix;                           // gradient and bitmap
  std::vector<TSWFGradientRecord> Gradient;    // 1..15 entries (1..8 before DefineShape4)
  uint8_t SpreadMode = 0, InterpolationMode = 0; // gradient flags of DefineShape4
  int16_t FocalPoint = 0;                      // 8.8, focal gradients only
  uint16_t BitmapID = 0;

  static TSWFFillStyle Solid(TSWFRGBA color);
  static TSWFFillStyle LinearGradient(const TSWFMatrix& m, std::vector<TSWFGradientRecord> entries);
  static TSWFFillStyle RadialGradient(const TSWFMatrix& m, std::vector<TSWFGradientRecord> entries);
  static TSWFFillStyle Bitmap(uint16_t bitmapId, const TSWFMatrix& m, uint8_t fillType = 0x41);
  bool IsGradient() const { return FillType == 0x10 || FillType == 0x12 || FillType == 0x13; }
  bool IsBitmap() const { return FillType >= 0x40 && FillType <= 0x43; }
  bool operator==(const TSWFFillStyle&) const = default;
};

// Line style; the extended fields are those of DefineShape4 (LINESTYLE2).
struct TSWFLineStyle {
  uint16_t Width = 0;
  TSWFRGBA Color;
  uint8_t StartCapStyle = 0, JoinStyle = 0, EndCapStyle = 0;
  bool HasFill = false, NoHScale = false, NoVScale = false, PixelHinting = false, NoClose = false;
  uint16_t MiterLimitFactor = 0;
  TSWFFillStyle Fill; // when HasFill
  bool operator==(const TSWFLineStyle&) const = default;
};

struct TSWFEndShapeRecord {
  bool operator==(const TSWFEndShapeRecord&) const = default;
};

struct TSWFStraightEdgeRecord {
  int32_t DeltaX = 0, DeltaY = 0;
  bool operator==(const TSWFStraightEdgeRecord&) const = default;
};

struct TSWFCurvedEdgeRecord {
  int32_t ControlDeltaX = 0, ControlDeltaY = 0, AnchorDeltaX = 0, AnchorDeltaY = 0;
  bool operator==(const TSWFCurvedEdgeRecord&) const = default;
};

struct TSWFStyleChangeRecord {
  bool StateNewStyles = false, StateLineStyle = false, StateFillStyle1 = false, StateFillStyle0 = false,
       StateMoveTo = false;
  int32_t MoveX = 0, MoveY = 0; // absolute, twips
  uint32_t FillStyle0 = 0, FillStyle1 = 0, LineStyle = 0;
  std::vector<TSWFFillStyle> NewFillStyles;
  std::vector<TSWFLineStyle> NewLineStyles;

  void SetMoveTo(int32_t x, int32_t y) { MoveX = x; MoveY = y; StateMoveTo = true; }
  void SetFillStyle0(uint32_t i) { FillStyle0 = i; StateFillStyle0 = true; }
  void SetFillStyle1(uint32_t i) { FillStyle1 = i; StateFillStyle1 = true; }
  void SetLineStyle(uint32_t i) { LineStyle = i; StateLineStyle = true; }
  bool operator==(const TSWFStyleChangeRecord&) const = default;
};

using TSWFShapeRecord =
    std::variant<TSWFEndShapeRecord, TSWFStyleChangeRecord, TSWFStraightEdgeRecord, TSWFCurvedEdgeRecord>;

// Styles and records of one shape body (SHAPEWITHSTYLE without the counts' encodings).
struct TSWFShapeContent {
  std::vector<TSWFFillStyle> FillStyles;
  std::vector<TSWFLineStyle> LineStyles;
  std::vector<TSWFShapeRecord> Records;
  bool operator==(const TSWFShapeContent&) const = default;
};

} // namespace movelle::swf

// WMF record decoding. WMF records store most coordinate pairs as 16-bit words, y before x.
#include "swf/metafile/wmf_player.h"

#include "swf/metafile/metafile_charset.h"
#include "swf/metafile/metafile_dib.h"
#include "swf/metafile/metafile_error.h"
#include "text/code_page.h"
#include "text/utf.h"

#include <cmath>

namespace movelle::swf {

namespace {

// Record functions.
enum : std::uint16_t {
  // Values are matched against the 16-bit function word at byte 4 of each record. kEof ends both
  // playback and the header scan. Codes not listed here reach the default branch of
  // handleWmfRecord and are ignored.
  kEof = 0x0000, kSetBkColor = 0x0201, kSetBkMode = 0x0102, kSetMapMode = 0x0103, kSetRop2 = 0x0104,
  kSetPolyFillMode = 0x0106, kSetTextCharExtra = 0x0108, kSetTextColor = 0x0209, kSetTextAlign = 0x012E,
  kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kSetViewportOrg = 0x020D, kSetViewportExt = 0x020E,
  kOffsetWindowOrg = 0x020F, kScaleWindowExt = 0x0410, kOffsetViewportOrg = 0x0211, kScaleViewportExt = 0x0412,
  kLineTo = 0x0213, kMoveTo = 0x0214, kExcludeClipRect = 0x0415, kIntersectClipRect = 0x0416, kArc = 0x0817,
  kEllipse = 0x0418, kFloodFill = 0x0419, kPie = 0x081A, kRectangle = 0x041B, kRoundRect = 0x061C,
  kPatBlt = 0x061D, kSaveDc = 0x001E, kSetPixel = 0x041F, kOffsetClipRgn = 0x0220, kTextOut = 0x0521,
  kBitBlt = 0x0922, kStretchBlt = 0x0B23, kPolygon = 0x0324, kPolyline = 0x0325, kRestoreDc = 0x0127,
  kFillRegion = 0x0228, kFrameRegion = 0x0429, kInvertRegion = 0x012A, kPaintRegion = 0x012B,
  kSelectClipRegion = 0x012C, kSelectObject = 0x012D, kChord = 0x0830, kExtTextOut = 0x0A32,
  kSetDibToDev = 0x0D33, kPolyPolygon = 0x0538, kDibBitBlt = 0x0940, kDibStretchBlt = 0x0B41,
  kDibCreatePatternBrush = 0x0142, kStretchDib = 0x0F43, kExtFloodFill = 0x0548, kDeleteObject = 0x01F0,
  kCreatePalette = 0x00F7, kCreatePatternBrush = 0x01F9, kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB, kCreateBrushIndirect = 0x02FC, kCreateRegion = 0x06FF
};

// The size is counted in 16-bit words, so a record's byte length is twice that value. Parameter
// word n starts at byte 6 + 2n; for example, word 3 is at byte 12.
constexpr std::size_t kParams = 6; // size (32 bits) and function (16 bits) come first

// w reads a signed word, uw an unsigned one, and dw a 32-bit value spanning words n and n+1, so
// the parameter after a dw starts two words later.
double w(const MetafileBytes& r, std::size_t word) { return r.i16(kParams + 2 * word); }
std::uint16_t uw(const MetafileBytes& r, std::size_t word) { return r.u16(kParams + 2 * word); }
std::uint32_t dw(const MetafileBytes& r, std::size_t word) { return r.u32(kParams + 2 * word); }

// A point stored y first, at parameter word `word`.
PointD yx(const MetafileBytes& r, std::size_t word) { return {w(r, word + 1), w(r, word)}; }

// A rectangle stored bottom, right, top, left from parameter word `word`.
RectD bottomRightTopLeft(const MetafileBytes& r, std::size_t word) {
  // The initialiser order is left, top, right, bottom, so word+3 supplies left and word supplies
  // bottom. No swap is done, so a reversed rectangle stays reversed.
  return {w(r, word + 3), w(r, word + 2), w(r, word + 1), w(r, word)};
}

// Unlike yx, these points are stored x first, four bytes each. The single require checks the whole
// array before any read, and count comes from a 16-bit word, so count * 4 cannot overflow.
std::vector<PointD> xyPoints(const MetafileBytes& r, std::size_t at, std::size_t count) {
  r.require(at, count * 4);
  std::vector<PointD> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) out.push_back({double(r.i16(at + 4 * i)), double(r.i16(at + 4 * i + 2))});
  return out;
}

// A DIB packed at `at` to the end of the record.
DecodedDib packedDib(const MetafileBytes& r, std::size_t at) {
  // An offset at or past the end means the record has no bitmap bytes at all; otherwise the bitmap
  // runs from at to the record's end.
  if (at >= r.size()) throw MetafileError("bitmap is missing");
  return decodePackedDib(r.slice(at, r.size() - at));
}

GdiFont logFont(const MetafileBytes& r) {
  GdiFont f;
  // Parameter words are height, width, escapement, orientation and weight. Width is kept as a
  // magnitude, and the two angles, stored in tenths of a degree, are divided down to degrees.
  f.font.height = w(r, 0);
  f.font.width = std::fabs(w(r, 1));
  f.font.escapement = w(r, 2) / 10;
  f.font.orientation = w(r, 3) / 10;
  f.font.weight = w(r, 4);
  // Byte 16 follows the five words. The italic, underline, strike-out and charset bytes come next,
  // then four bytes that are not read, then the face name at byte 24.
  const std::size_t at = kParams + 10;
  f.font.italic = r.u8(at) != 0;
  f.font.underline = r.u8(at + 1) != 0;
  f.font.strikeOut = r.u8(at + 2) != 0;
  f.font.charset = r.u8(at + 3);
  // The face name is 8-bit text of at most 32 bytes; the record may end sooner.
  const std::size_t faceAt = at + 8;
  // The length stops at the first NUL, at 32 bytes or at the record's end, so an unterminated name
  // is cut short rather than read past the record.
  std::size_t length = 0;
  while (length < 32 && r.has(faceAt + length, 1) && r.u8(faceAt + length) != 0) ++length;
  // The face name is written in the font's own character set (Japanese faces in Shift-JIS).
  const std::uint8_t faceCharset = f.font.charset == text::kSymbolCharset ? 0 : f.font.charset;
  // Passing 0 instead of the symbol charset decodes a symbol font's face name as ordinary 8-bit
  // text.
  f.font.faceName = text::utf16ToUtf8(decodeAnsiText(r.data() + faceAt, length, faceCharset).text);
  return f;
}

// Rectangles of a Region object: scans of left/right pairs between a top and a bottom.
GdiRegion region(const MetafileBytes& r) {
  GdiRegion region;
  // The scan count is parameter word 6 and the scans start at byte 28; the fields between them are
  // not read.
  const std::size_t scanCount = uw(r, 6);
  std::size_t at = kParams + 22;
  for (std::size_t scan = 0; scan < scanCount; ++scan) {
    // Each scan is a count, a top and a bottom, then count words of left/right pairs, then one
    // more word that is skipped. With count 2 that is one rectangle and 12 bytes in all. An odd
    // last value is dropped by the i + 1 < count test.
    const std::size_t count = r.u16(at);
    const double top = r.i16(at + 2), bottom = r.i16(at + 4);
    r.require(at + 6, count * 2 + 2);
    for (std::size_t i = 0; i + 1 < count; i += 2)
      region.rects.push_back({double(r.i16(at + 6 + 2 * i)), top, double(r.i16(at + 8 + 2 * i)), bottom});
    at += 6 + count * 2 + 2;
  }
  return region;
}

void textOut(MetafileDevice& device, PointD reference, const MetafileBytes& r, std::size_t textAt, std::size_t count,
             std::uint32_t options, const RectD* box) {
  r.require(textAt, count);
  std::vector<double> byteAdvances;
  // The per-character advances begin after the text padded to an even length: with 3 characters
  // they start 4 bytes after textAt.
  const std::size_t dxAt = textAt + count + (count & 1);
  // Advances are used only when the whole array is present; a record that ends after the text
  // passes an empty list.
  if (count > 0 && r.has(dxAt, count * 2)) {
    for (std::size_t i = 0; i < count; ++i) byteAdvances.push_back(r.i16(dxAt + 2 * i));
  }
  // The text is decoded in the charset of the currently selected font, so an earlier font
  // selection changes how the same bytes read.
  const AnsiText shown = decodeAnsiText(r.data() + textAt, count, device.state().font.font.charset, byteAdvances);
  device.text(reference, shown.text, options, box, shown.advances);
}

const GdiRegion& regionObject(MetafileDevice& device, std::uint32_t index) {
  const GdiObject* object = device.object(index);
  // An empty slot and a slot holding another kind of object both throw, and the error names the
  // index.
  const GdiRegion* found = object ? std::get_if<GdiRegion>(object) : nullptr;
  if (!found) throw MetafileError("region " + std::to_string(index) + " does not exist");
  return *found;
}

// Region rectangles are logical; the device fills in device units.
std::vector<RectD> deviceRects(MetafileDevice& device, const GdiRegion& region) {
  // Both corners are mapped and then ordered with min and max, because a mapping with a negative
  // extent can put the mapped top below the bottom or the left to the right of the right edge.
  const Matrix2D toDevice = device.logicalToDevice();
  std::vector<RectD> out;
  for (const auto& rect : region.rects) {
    const PointD a = toDevice.map({rect.left, rect.top}), b = toDevice.map({rect.right, rect.bottom});
    out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  }
  return out;
}

void handleWmfRecord(std::uint16_t function, const MetafileBytes& r, MetafileDevice& device) {
  DeviceState& s = device.state();
  switch (function) {
  case kSetBkColor: s.backgroundColour = colourFromColorRef(dw(r, 0)); break;
  // Only mode 2 makes the background opaque; any other value makes it transparent.
  case kSetBkMode: s.opaqueBackground = uw(r, 0) == 2; break;
  case kSetMapMode: device.setMapMode(uw(r, 0)); break;
  case kSetRop2: s.rop2 = uw(r, 0); break;
  // Mode 2 selects non-zero winding; any other value selects even-odd.
  case kSetPolyFillMode: s.fillRule = uw(r, 0) == 2 ? FillRule::NonZero : FillRule::EvenOdd; break;
  case kSetTextCharExtra: s.characterExtra = w(r, 0); break;
  case kSetTextColor: s.textColour = colourFromColorRef(dw(r, 0)); break;
  case kSetTextAlign: s.textAlign = uw(r, 0); break;
  case kSetWindowOrg: device.setWindowOrg(yx(r, 0)); break;
  case kSetWindowExt: device.setWindowExt(yx(r, 0)); break;
  case kSetViewportOrg: device.setViewportOrg(yx(r, 0)); break;
  case kSetViewportExt: device.setViewportExt(yx(r, 0)); break;
  case kOffsetWindowOrg: {
    const PointD d = yx(r, 0);
    // The offset is added to the origin held in the device state, so successive offset records
    // accumulate.
    device.setWindowOrg({s.windowOrg.x + d.x, s.windowOrg.y + d.y});
    break;
  }
  case kOffsetViewportOrg: {
    const PointD d = yx(r, 0);
    device.setViewportOrg({s.viewportOrg.x + d.x, s.viewportOrg.y + d.y});
    break;
  }
  // The four factors are stored last-first, so they are passed from word 3 down to word 0.
  case kScaleWindowExt: device.scaleWindowExt(w(r, 3), w(r, 2), w(r, 1), w(r, 0)); break;
  case kScaleViewportExt: device.scaleViewportExt(w(r, 3), w(r, 2), w(r, 1), w(r, 0)); break;
  case kLineTo: device.lineTo(yx(r, 0)); break;
  case kMoveTo: device.moveTo(yx(r, 0)); break;
  case kExcludeClipRect: device.excludeClipRect(bottomRightTopLeft(r, 0)); break;
  case kIntersectClipRect: device.intersectClipRect(bottomRightTopLeft(r, 0)); break;
  case kArc: case kPie: case kChord: {
    const auto kind = function == kArc ? MetafileDevice::ArcKind::Arc
                      : function == kPie ? MetafileDevice::ArcKind::Pie : MetafileDevice::ArcKind::Chord;
    // The box fills words 4 to 7, after the two points. Word 2 holds the start point and word 0
    // the end point, and they are passed in that order.
    device.arc(kind, bottomRightTopLeft(r, 4), yx(r, 2), yx(r, 0));
    break;
  }
  case kEllipse: device.ellipse(bottomRightTopLeft(r, 0)); break;
  case kRectangle: device.rectangle(bottomRightTopLeft(r, 0)); break;
  // Words 0 and 1 hold the corner height and width, which are passed width first; the box starts
  // at word 2.
  case kRoundRect: device.roundRect(bottomRightTopLeft(r, 2), w(r, 1), w(r, 0)); break;
  case kPatBlt: {
    const PointD at = yx(r, 4);
    // The raster operation fills words 0 and 1, the height and width words 2 and 3, and the
    // top-left point words 4 and 5. The rectangle is built from that corner plus the size.
    device.patBlt({at.x, at.y, at.x + w(r, 3), at.y + w(r, 2)}, dw(r, 0));
    break;
  }
  case kSaveDc: device.saveDC(); break;
  // The value is read signed, so a negative level reaches restoreDC unchanged.
  case kRestoreDc: device.restoreDC(int(w(r, 0))); break;
  case kSetPixel: device.setPixel(yx(r, 2), colourFromColorRef(dw(r, 0))); break;
  case kTextOut: {
    const std::size_t count = uw(r, 0);
    // The string starts at byte 8 and is padded to an even length. after therefore points at the y
    // word of the reference point, with x two bytes later; for 5 characters that is byte 14.
    const std::size_t after = kParams + 2 + count + (count & 1);
    const PointD reference{double(r.i16(after + 2)), double(r.i16(after))};
    r.require(kParams + 2, count);
    // Plain text output passes no options, no box and no advances.
    device.text(reference, decodeAnsiText(r.data() + kParams + 2, count, s.font.font.charset).text, 0, nullptr, {});
    break;
  }
  case kExtTextOut: {
    const PointD reference = yx(r, 0);
    const std::size_t count = uw(r, 2);
    const std::uint32_t options = uw(r, 3);
    std::size_t textAt = kParams + 8;
    RectD box;
    // The rectangle is present only when the opaque or clipped flag is set. It is stored left,
    // top, right, bottom, unlike the reversed rectangles of other records, and its presence moves
    // the text eight bytes further on.
    const bool hasBox = (options & (kEtoOpaque | kEtoClipped)) != 0;
    if (hasBox) {
      box = {w(r, 4), w(r, 5), w(r, 6), w(r, 7)};
      textAt += 8;
    }
    textOut(device, reference, r, textAt, count, options, hasBox ? &box : nullptr);
    break;
  }
  case kPolygon: device.polygon(xyPoints(r, kParams + 2, uw(r, 0))); break;
  case kPolyline: device.polyline(xyPoints(r, kParams + 2, uw(r, 0)), false); break;
  case kPolyPolygon: {
    const std::size_t figures = uw(r, 0);
    r.require(kParams + 2, figures * 2);
    // The figure counts come first, one word each, and all points follow them. With two figures of
    // 3 and 4 points, the counts sit at bytes 8 and 10, the first figure at byte 12 and the second
    // at byte 24.
    std::size_t at = kParams + 2 + figures * 2;
    std::vector<std::vector<PointD>> polygons;
    for (std::size_t i = 0; i < figures; ++i) {
      const std::size_t count = r.u16(kParams + 2 + 2 * i);
      polygons.push_back(xyPoints(r, at, count));
      at += count * 4;
    }
    device.polyPolygon(polygons);
    break;
  }
  case kSelectObject: device.selectObject(uw(r, 0)); break;
  case kDeleteObject: device.deleteObject(uw(r, 0)); break;
  case kSelectClipRegion: {
    const GdiObject* object = device.object(uw(r, 0));
    const GdiRegion* found = object ? std::get_if<GdiRegion>(object) : nullptr;
    // A missing index or a non-region object selects an empty rectangle list in copy mode instead
    // of throwing.
    if (!found) device.selectClipRegion({}, kRgnCopy);
    else device.selectClipRegion(deviceRects(device, *found), kRgnCopy);
    break;
  }
  case kFillRegion: {
    // Word 0 names the region and word 1 the brush. A missing brush throws before the region is
    // looked up.
    const GdiObject* brush = device.object(uw(r, 1));
    const GdiBrush* b = brush ? std::get_if<GdiBrush>(brush) : nullptr;
    if (!b) throw MetafileError("region brush " + std::to_string(uw(r, 1)) + " does not exist");
    device.fillDeviceRects(deviceRects(device, regionObject(device, uw(r, 0))), *b);
    break;
  }
  // The region is filled with the brush currently selected in the device state.
  case kPaintRegion: device.fillDeviceRects(deviceRects(device, regionObject(device, uw(r, 0))), s.brush); break;
  case kDibBitBlt:
  case kDibStretchBlt: {
    const bool stretch = function == kDibStretchBlt;
    // The form without a bitmap is three words longer than the function's parameter count.
    const bool noBitmap = r.u32(0) == std::uint32_t((function >> 8) + 3);
    // The parameters are walked word by word. The raster operation takes words 0 and 1, and the
    // stretch form adds source height and width. Then come the source point, a skipped word in the
    // form without a bitmap, the destination size and the destination point.
    const std::uint32_t rop = dw(r, 0);
    std::size_t word = 2;
    double srcW = 0, srcH = 0;
    if (stretch) {
      srcH = w(r, word);
      srcW = w(r, word + 1);
      word += 2;
    }
    const PointD src = yx(r, word);
    word += 2;
    if (noBitmap) ++word;
    const double destH = w(r, word), destW = w(r, word + 1);
    const PointD dest = yx(r, word + 2);
    const RectD destination{dest.x, dest.y, dest.x + destW, dest.y + destH};
    if (noBitmap) {
      device.patBlt(destination, rop);
      break;
    }
    // The bitmap follows the four words of destination size and point. For a plain blit word is 4
    // here, so the DIB starts at byte 22; for the stretch form word is 6 and the DIB starts at
    // byte 26.
    const Image image = packedDib(r, kParams + 2 * (word + 4)).image;
    // Without stretching, the source takes the destination's size.
    if (!stretch) {
      srcW = destW;
      srcH = destH;
    }
    device.image(image, {src.x, src.y, src.x + srcW, src.y + srcH}, destination, rop);
    break;
  }
  case kStretchDib: {
    const std::uint32_t rop = dw(r, 0);
    // Word 2, between the raster operation and the source size, is not read; the DIB begins at
    // parameter word 11.
    const double srcH = w(r, 3), srcW = w(r, 4);
    const PointD src = yx(r, 5);
    const double destH = w(r, 7), destW = w(r, 8);
    const PointD dest = yx(r, 9);
    const DecodedDib dib = packedDib(r, kParams + 22);
    device.image(dib.image, dibSourceRect(dib, src.x, src.y, srcW, srcH),
                 {dest.x, dest.y, dest.x + destW, dest.y + destH}, rop);
    break;
  }
  case kSetDibToDev: {
    // Words 0 to 2 are not read. One width and height serve both source and destination, so the
    // bitmap is never scaled here; the DIB begins at parameter word 9.
    const double height = w(r, 5), width = w(r, 6);
    const PointD src = yx(r, 3);
    const PointD dest = yx(r, 7);
    const DecodedDib dib = packedDib(r, kParams + 18);
    device.image(dib.image, dibSourceRect(dib, src.x, src.y, width, height),
                 {dest.x, dest.y, dest.x + width, dest.y + height}, 0x00CC0020);
    break;
  }
  case kOffsetClipRgn: case kFloodFill: case kExtFloodFill: case kFrameRegion: case kInvertRegion:
  case kBitBlt: case kStretchBlt:
    // These records throw rather than fall to the default branch, so they are never skipped
    // silently.
    throw MetafileError("this drawing operation is not supported");
  default: break; // palettes, escapes and other records that draw nothing
  }
}

// Object-creating records always take a table slot, even when their content cannot be read,
// so that later records name the right objects.
bool createsObject(std::uint16_t function) {
  switch (function) {
  case kCreatePalette: case kCreatePatternBrush: case kCreatePenIndirect: case kCreateFontIndirect:
  case kCreateBrushIndirect: case kCreateRegion: case kDibCreatePatternBrush: return true;
  default: return false;
  }
}

GdiObject readObject(std::uint16_t function, const MetafileBytes& r) {
  switch (function) {
  case kCreatePenIndirect: {
    GdiPen pen;
    // Style is word 0 and width is word 1. Word 2 is not read, and the colour spans words 3 and 4.
    pen.style = uw(r, 0);
    pen.width = w(r, 1);
    pen.colour = colourFromColorRef(dw(r, 3));
    // Only the style bits count for old-style pens.
    pen.style &= kPsStyleMask;
    return pen;
  }
  // The words are style, then colour across words 1 and 2, then the hatch in word 3.
  case kCreateBrushIndirect: return GdiBrush::fromLogBrush(uw(r, 0), colourFromColorRef(dw(r, 1)), uw(r, 3));
  case kCreateFontIndirect: return logFont(r);
  case kCreateRegion: return region(r);
  // Two parameter words precede the DIB, which starts at byte 10.
  case kDibCreatePatternBrush: {
    // The pattern keeps the colours of its own colour table.
    return GdiBrush::fromPattern(packedDib(r, kParams + 4).image, false);
  }
  case kCreatePatternBrush: throw MetafileError("pattern brushes of device-dependent bitmaps are not supported");
  // Palettes and any other code reaching here yield an empty palette, so the slot is filled
  // without reading the record's content.
  default: return GdiPalette{};
  }
}

} // namespace

bool looksLikeWmf(const MetafileBytes& bytes) {
  // A placeable file is recognised by its first four bytes alone. A plain one needs an 18-byte
  // header of type 1 or 2 whose header-size word is 9.
  if (bytes.has(0, 4) && bytes.u32(0) == kPlaceableWmfKey) return true;
  return bytes.has(0, 18) && (bytes.u16(0) == 1 || bytes.u16(0) == 2) && bytes.u16(2) == 9;
}

WmfHeader readWmfHeader(const MetafileBytes& bytes) {
  if (!looksLikeWmf(bytes)) throw MetafileError("not a WMF picture (no WMF header)");
  WmfHeader header;
  bool placeable = false;
  RectD bounds;
  if (bytes.u32(0) == kPlaceableWmfKey) {
    placeable = true;
    // The placeable header holds the bounds at bytes 6 to 13 as left, top, right, bottom. Swapping
    // fixes reversed edges, and zero units per inch fall back to 1440.
    bounds = {double(bytes.i16(6)), double(bytes.i16(8)), double(bytes.i16(10)), double(bytes.i16(12))};
    if (bounds.right < bounds.left) std::swap(bounds.left, bounds.right);
    if (bounds.bottom < bounds.top) std::swap(bounds.top, bounds.bottom);
    header.unitsPerInch = bytes.u16(14) != 0 ? bytes.u16(14) : 1440;
    header.recordsOffset = 22;
  }
  // The plain header follows the 22-byte placeable header, or starts at byte 0 when there is none.
  const std::size_t h = header.recordsOffset;
  bytes.require(h, 18);
  if ((bytes.u16(h) != 1 && bytes.u16(h) != 2) || bytes.u16(h + 2) != 9)
    throw MetafileError("WMF header is invalid");
  // The object count at byte 10 of the header later sizes the object table in playWmfRecords.
  header.objectCount = bytes.u16(h + 10);
  header.recordsOffset += 18;
  if (!placeable) {
    // Without placeable bounds the frame is the window the records set first.
    bool haveOrg = false, haveExt = false;
    PointD org, ext;
    // The scan stops once both records are found, at end-of-file, or at the first size that is too
    // small or runs past the data. The first window origin and extent win, and the origin defaults
    // to 0,0 when absent.
    for (std::size_t at = header.recordsOffset; bytes.has(at, 6) && !(haveOrg && haveExt);) {
      const std::uint64_t size = std::uint64_t(bytes.u32(at)) * 2;
      const std::uint16_t function = bytes.u16(at + 4);
      if (size < 6 || size > bytes.size() - at || function == kEof) break;
      if (size >= 10 && function == kSetWindowOrg && !haveOrg) {
        org = {double(bytes.i16(at + 8)), double(bytes.i16(at + 6))};
        haveOrg = true;
      } else if (size >= 10 && function == kSetWindowExt && !haveExt) {
        ext = {double(bytes.i16(at + 8)), double(bytes.i16(at + 6))};
        haveExt = true;
      }
      at += size;
    }
    if (!haveExt || ext.x == 0 || ext.y == 0) throw MetafileError("WMF picture has neither placeable bounds nor a window");
    // For example, origin (100,0) with extent (-200,50) gives left -100, top 0, right 100, bottom
    // 50.
    bounds = {std::min(org.x, org.x + ext.x), std::min(org.y, org.y + ext.y), std::max(org.x, org.x + ext.x),
              std::max(org.y, org.y + ext.y)};
  }
  if (bounds.width() <= 0 || bounds.height() <= 0) throw MetafileError("WMF picture has empty bounds");
  header.setup.frame = bounds;
  header.setup.initialWindow = bounds;
  header.setup.initialMapMode = kMmAnisotropic;
  // For example, 1440 units per inch gives about 56.7 pixels per millimetre.
  header.setup.pixelsPerMmX = header.setup.pixelsPerMmY = header.unitsPerInch / 25.4;
  return header;
}

void playWmfRecords(const MetafileBytes& bytes, const WmfHeader& header, MetafileDevice& device) {
  device.setObjectCapacity(header.objectCount); // 0 leaves the table open up to its limit
  std::size_t offset = header.recordsOffset;
  while (bytes.has(offset, 6)) {
    const std::uint64_t size = std::uint64_t(bytes.u32(offset)) * 2;
    const std::uint16_t function = bytes.u16(offset + 4);
    // A bad size stops the whole walk with an error, since no later record offset could be found.
    // Six bytes is the size and function alone.
    if (size < 6 || size > bytes.size() - offset)
      throw MetafileError("WMF record of function " + std::to_string(function) + " at offset " +
                          std::to_string(offset) + " claims " + std::to_string(size) + " bytes, " +
                          std::to_string(bytes.size() - offset) + " remain");
    if (function == kEof) return;
    const MetafileBytes record = bytes.slice(offset, std::size_t(size));
    playOneRecord(device.report(), "WMF", offset, [&] {
      if (!createsObject(function)) {
        handleWmfRecord(function, record, device);
        return;
      }
      GdiObject object;
      std::string failure;
      try {
        object = readObject(function, record);
      } catch (const MetafileError& e) {
        failure = e.what();
      }
      // The slot is taken before any read failure is rethrown, so a failing record still advances
      // the table. When readObject throws, a default-constructed object fills the slot.
      device.createObjectInFreeSlot(std::move(object));
      if (!failure.empty()) throw MetafileError(failure);
    });
    offset += std::size_t(size);
  }
  // Running out of data without an end-of-file record only warns, so the records already played
  // stand.
  device.report().warn("WMF picture ends without an end-of-file record");
}

} // namespace movelle::swf

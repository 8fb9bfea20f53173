// EMF record decoding: each record's fields read with bounds checks and handed to the device.
#include "swf/metafile/emf_player.h"

#include "swf/metafile/metafile_charset.h"
#include "swf/metafile/metafile_dib.h"
#include "swf/metafile/metafile_error.h"
#include "text/utf.h"

#include <cmath>

namespace movelle::swf {

namespace {

// Record types.
enum : std::uint32_t {
  // The record type values stored in the first four bytes of each record; handleRecord dispatches
  // on them.
  kHeader = 1, kPolyBezier = 2, kPolygon = 3, kPolyline = 4, kPolyBezierTo = 5, kPolylineTo = 6,
  kPolyPolyline = 7, kPolyPolygon = 8, kSetWindowExtEx = 9, kSetWindowOrgEx = 10, kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12, kEof = 14, kSetPixelV = 15, kSetMapMode = 17, kSetBkMode = 18,
  kSetPolyFillMode = 19, kSetRop2 = 20, kSetTextAlign = 22, kSetTextColor = 24, kSetBkColor = 25,
  kOffsetClipRgn = 26, kMoveToEx = 27, kExcludeClipRect = 29, kIntersectClipRect = 30,
  kScaleViewportExtEx = 31, kScaleWindowExtEx = 32, kSaveDc = 33, kRestoreDc = 34, kSetWorldTransform = 35,
  kModifyWorldTransform = 36, kSelectObject = 37, kCreatePen = 38, kCreateBrushIndirect = 39,
  kDeleteObject = 40, kAngleArc = 41, kEllipse = 42, kRectangle = 43, kRoundRect = 44, kArc = 45,
  kChord = 46, kPie = 47, kCreatePalette = 49, kExtFloodFill = 53, kLineTo = 54, kArcTo = 55,
  kPolyDraw = 56, kSetArcDirection = 57, kSetMiterLimit = 58, kBeginPath = 59, kEndPath = 60,
  kCloseFigure = 61, kFillPath = 62, kStrokeAndFillPath = 63, kStrokePath = 64, kFlattenPath = 65,
  kWidenPath = 66, kSelectClipPath = 67, kAbortPath = 68, kFillRgn = 71, kFrameRgn = 72, kPaintRgn = 74,
  kExtSelectClipRgn = 75, kBitBlt = 76, kStretchBlt = 77, kMaskBlt = 78, kPlgBlt = 79,
  kSetDiBitsToDevice = 80, kStretchDiBits = 81, kExtCreateFontIndirectW = 82, kExtTextOutA = 83,
  kExtTextOutW = 84, kPolyBezier16 = 85, kPolygon16 = 86, kPolyline16 = 87, kPolyBezierTo16 = 88,
  kPolylineTo16 = 89, kPolyPolyline16 = 90, kPolyPolygon16 = 91, kPolyDraw16 = 92, kCreateMonoBrush = 93,
  kCreateDibPatternBrushPt = 94, kExtCreatePen = 95, kPolyTextOutA = 96, kPolyTextOutW = 97,
  kSmallTextOut = 108, kAlphaBlend = 114, kTransparentBlt = 116, kGradientFill = 118
};

// A SelectObject index with this bit set names a stock object, whose number is in the remaining
// bits.
constexpr std::uint32_t kStockObjectFlag = 0x80000000u;
// Above this many rectangles, regionRects returns only the region's bounding rectangle.
constexpr std::uint32_t kMaxRegionRects = 4096;
// Text options: without a rectangle the fields after it move up 16 bytes; the small-chars flag
// marks 8-bit text in SmallTextOut.
constexpr std::uint32_t kEtoNoRect = 0x100, kEtoSmallChars = 0x200;

// Offsets are from the record's start, with the type at 0 and the size at 4; the 16-bit record
// variants store coordinates as int16 pairs.
PointD point32(const MetafileBytes& r, std::size_t at) { return {double(r.i32(at)), double(r.i32(at + 4))}; }
PointD point16(const MetafileBytes& r, std::size_t at) { return {double(r.i16(at)), double(r.i16(at + 2))}; }

RectD rect32(const MetafileBytes& r, std::size_t at) {
  return {double(r.i32(at)), double(r.i32(at + 4)), double(r.i32(at + 8)), double(r.i32(at + 12))};
}

// `count` points from `at`, checked against the record before anything is allocated.
std::vector<PointD> points(const MetafileBytes& r, std::size_t at, std::uint32_t count, bool small) {
  // A 16-bit point takes 4 bytes and a 32-bit point 8.
  const std::size_t size = small ? 4 : 8;
  r.require(at, std::size_t(count) * size);
  std::vector<PointD> out;
  out.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i)
    out.push_back(small ? point16(r, at + i * size) : point32(r, at + i * size));
  return out;
}

// Figures of a poly-poly record, their point counts first.
std::vector<std::vector<PointD>> polyPoints(const MetafileBytes& r, bool small) {
  // The figure count is at 24 and the point total at 28. A count array follows at 32, then all the
  // points. Example: 2 figures and 7 points put the counts at 32 and 36 and the points at 40; with
  // counts 3 and 4, the second figure starts at 40 + 3 × 8 = 64.
  const std::uint32_t figures = r.u32(24), total = r.u32(28);
  r.require(32, std::size_t(figures) * 4);
  const std::size_t pointsAt = 32 + std::size_t(figures) * 4;
  r.require(pointsAt, std::size_t(total) * (small ? 4 : 8));
  std::vector<std::vector<PointD>> out;
  out.reserve(figures);
  std::size_t used = 0;
  for (std::uint32_t i = 0; i < figures; ++i) {
    const std::uint32_t count = r.u32(32 + 4 * std::size_t(i));
    // used never exceeds total, so the subtraction cannot wrap; each figure is the next slice of
    // the shared point array.
    if (count > total - used) throw MetafileError("figure point counts exceed the point total");
    out.push_back(points(r, pointsAt + used * (small ? 4 : 8), count, small));
    used += count;
  }
  return out;
}

// Six 32-bit floats in stored order: the four matrix terms, then the two translations.
Matrix2D xform(const MetafileBytes& r, std::size_t at) {
  return {r.f32(at), r.f32(at + 4), r.f32(at + 8), r.f32(at + 12), r.f32(at + 16), r.f32(at + 20)};
}

// Rectangles of an RGNDATA block.
std::vector<RectD> regionRects(const MetafileBytes& r, std::size_t at, std::size_t size) {
  // The RGNDATA header holds its own size at 0, the rectangle count at 8 and the bounds at 16; the
  // rectangles begin at the header size. Example: a header size of 32 and a count of 2 put them at
  // 32 and 48. A size of 0 yields no rectangles.
  if (size == 0) return {};
  const MetafileBytes data = r.slice(at, size);
  const std::uint32_t headerSize = data.u32(0), count = data.u32(8);
  data.require(headerSize, std::size_t(count) * 16);
  // Regions of very many pieces cost canvases dearly to combine; their bounds stand in for them.
  if (count > kMaxRegionRects) return {rect32(data, 16)};
  std::vector<RectD> rects;
  rects.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) rects.push_back(rect32(data, headerSize + 16 * std::size_t(i)));
  return rects;
}

// A bitmap given by offsets and sizes inside the record.
DecodedDib recordBitmap(const MetafileBytes& r, std::size_t bmiOffsetAt, DibAlpha alpha = DibAlpha::Opaque) {
  // The four fields are the offset and size of the bitmap header, then the offset and size of the
  // bits, all counted from the record's start.
  const std::uint32_t offBmi = r.u32(bmiOffsetAt), cbBmi = r.u32(bmiOffsetAt + 4);
  const std::uint32_t offBits = r.u32(bmiOffsetAt + 8), cbBits = r.u32(bmiOffsetAt + 12);
  return decodeDib(r.slice(offBmi, cbBmi), r.slice(offBits, cbBits), alpha);
}

// A zero size for either the header or the bits means the record has no source bitmap; callers
// then fill with the raster operation alone.
bool recordHasBitmap(const MetafileBytes& r, std::size_t bmiOffsetAt) {
  return r.u32(bmiOffsetAt + 4) != 0 && r.u32(bmiOffsetAt + 12) != 0;
}

// Follows the wide LOGFONT layout: height, width, escapement and orientation in tenths of a
// degree, weight, four flag bytes, then four bytes this code skips before the face name at 28.
GdiFont logFontW(const MetafileBytes& r, std::size_t at) {
  GdiFont f;
  f.font.height = r.i32(at);
  f.font.width = std::fabs(double(r.i32(at + 4)));
  f.font.escapement = r.i32(at + 8) / 10.0;
  f.font.orientation = r.i32(at + 12) / 10.0;
  f.font.weight = r.i32(at + 16);
  f.font.italic = r.u8(at + 20) != 0;
  f.font.underline = r.u8(at + 21) != 0;
  f.font.strikeOut = r.u8(at + 22) != 0;
  f.font.charset = r.u8(at + 23);
  std::u16string face;
  // The face name stops at a NUL, at 32 code units, or at the record's end, whichever comes first.
  for (std::size_t i = 0; i < 32 && r.has(at + 28 + 2 * i, 2); ++i) {
    const char16_t c = r.u16(at + 28 + 2 * i);
    if (c == 0) break;
    face.push_back(c);
  }
  f.font.faceName = text::utf16ToUtf8(face);
  return f;
}

// The EMRTEXT block holds the reference point at 36, the character count at 44, the string offset
// at 48 and the options at 52. The optional rectangle takes 56 to 71, so the advance-array offset
// is at 72 with a rectangle and at 56 without.
void extTextOut(const MetafileBytes& r, MetafileDevice& device, bool wide) {
  const std::size_t at = 36; // the EMRTEXT block
  const PointD reference = point32(r, at);
  const std::uint32_t count = r.u32(at + 8), offString = r.u32(at + 12), options = r.u32(at + 16);
  const bool hasRect = !(options & kEtoNoRect);
  const RectD box = hasRect ? rect32(r, at + 20) : RectD{};
  const std::uint32_t offDx = r.u32(hasRect ? at + 36 : at + 20);
  std::vector<double> advances;
  // With the kEtoPdy flag, the advances come as x, y pairs 8 bytes apart, and only the x of each
  // pair is read.
  const std::size_t dxStep = (options & kEtoPdy) ? 8 : 4;
  // Advances that are missing or run past the record are dropped, and the text is still drawn
  // without them.
  if (count > 0 && offDx != 0 && r.has(offDx, std::size_t(count) * dxStep)) {
    advances.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) advances.push_back(r.i32(offDx + dxStep * i));
  }
  std::u16string text;
  if (count > 0) {
    r.require(offString, std::size_t(count) * (wide ? 2 : 1));
    if (wide) {
      // Wide text is copied unit by unit as stored; surrogate pairs stay as two units.
      for (std::uint32_t i = 0; i < count; ++i) text.push_back(char16_t(r.u16(offString + 2 * std::size_t(i))));
    } else {
      // The advances of 8-bit text come per byte; a double-byte character takes both.
      AnsiText decoded = decodeAnsiText(r.data() + offString, count, device.state().font.font.charset, advances);
      text = std::move(decoded.text);
      advances = std::move(decoded.advances);
    }
  }
  if (options & kEtoGlyphIndex) {
    // Glyph indices name glyphs of the font file, not characters; only the box is drawn.
    device.report().warn("text given as glyph indices drawn without its characters");
    text.clear();
  }
  // The box is passed only when it is present and has both width and height.
  device.text(reference, text, options, hasRect && box.width() != 0 && box.height() != 0 ? &box : nullptr, advances);
}

// The reference point is at 8, the count at 16 and the options at 20; the rectangle, when present,
// takes 36 to 51, and the text follows it.
void smallTextOut(const MetafileBytes& r, MetafileDevice& device) {
  const PointD reference = point32(r, 8);
  const std::uint32_t count = r.u32(16), options = r.u32(20);
  const bool hasRect = !(options & kEtoNoRect);
  const RectD box = hasRect ? rect32(r, 36) : RectD{};
  const std::size_t textAt = hasRect ? 52 : 36;
  std::u16string text;
  // With the small-chars flag each character is one byte in the font's charset; otherwise each is
  // a UTF-16 unit.
  if (options & kEtoSmallChars) {
    r.require(textAt, count);
    text = decodeAnsiText(r.data() + textAt, count, device.state().font.font.charset).text;
  } else {
    r.require(textAt, std::size_t(count) * 2);
    for (std::uint32_t i = 0; i < count; ++i) text.push_back(char16_t(r.u16(textAt + 2 * std::size_t(i))));
  }
  device.text(reference, text, options, hasRect ? &box : nullptr, {});
}

void gradientFill(const MetafileBytes& r, MetafileDevice& device) {
  // Each vertex is 16 bytes from offset 36: x and y as int32, then red, green, blue and alpha as
  // 16-bit values. Mode 0 is a horizontal rectangle, 1 a vertical one and 2 triangles.
  const std::uint32_t vertexCount = r.u32(24), shapeCount = r.u32(28), mode = r.u32(32);
  r.require(36, std::size_t(vertexCount) * 16);
  const std::size_t shapesAt = 36 + std::size_t(vertexCount) * 16;
  auto vertex = [&](std::uint32_t i) {
    if (i >= vertexCount) throw MetafileError("gradient vertex index out of range");
    const std::size_t v = 36 + std::size_t(i) * 16;
    // Shifting by 8 keeps the high byte, so 0xFF00 becomes 255; the vertex alpha is not used.
    return std::pair{point32(r, v), makeRgba(r.u16(v + 8) >> 8, r.u16(v + 10) >> 8, r.u16(v + 12) >> 8)};
  };
  if (mode > 2) throw MetafileError("unknown gradient mode " + std::to_string(mode));
  // Rectangles name two vertex indices (8 bytes) and triangles three (12 bytes).
  const std::size_t shapeSize = mode == 2 ? 12 : 8;
  r.require(shapesAt, std::size_t(shapeCount) * shapeSize);
  for (std::uint32_t i = 0; i < shapeCount; ++i) {
    const std::size_t s = shapesAt + i * shapeSize;
    if (mode == 2) {
      // Triangles take the mean of their corner colours.
      const auto a = vertex(r.u32(s)), b = vertex(r.u32(s + 4)), c = vertex(r.u32(s + 8));
      auto mean = [&](auto channel) {
        // Integer mean per channel: red values 255, 0 and 0 give 85.
        return std::uint8_t((channel(a.second) + channel(b.second) + channel(c.second)) / 3);
      };
      const Rgba colour = makeRgba(mean(redOf), mean(greenOf), mean(blueOf));
      // The brush and pen are swapped in only for this polygon, so the triangle is filled without
      // an outline and the device state is left as it was.
      const GdiBrush saved = device.state().brush;
      const GdiPen savedPen = device.state().pen;
      device.state().brush = GdiBrush::solid(colour);
      device.state().pen = GdiPen::stock(kNullPen);
      device.polygon({a.first, b.first, c.first});
      device.state().brush = saved;
      device.state().pen = savedPen;
      continue;
    }
    const auto from = vertex(r.u32(s)), to = vertex(r.u32(s + 4));
    const RectD box{from.first.x, from.first.y, to.first.x, to.first.y};
    // The last argument is true only for mode 1, the vertical gradient.
    device.gradientRect(box, from.second, to.second, mode == 1);
  }
}

// The rectangle of an origin (two 32-bit values at `originAt`) and a size (at `sizeAt`).
RectD originAndSize(const MetafileBytes& r, std::size_t originAt, std::size_t sizeAt) {
  // Example: origin (10, 20) with size (30, 40) gives the rectangle from (10, 20) to (40, 60).
  const double x = r.i32(originAt), y = r.i32(originAt + 4);
  return {x, y, x + r.i32(sizeAt), y + r.i32(sizeAt + 4)};
}

// The blits that share one layout: destination at 24, raster operation (or its stand-in) at 40,
// source origin at 44, source bitmap described at 84 and, when stretched, the source size at 100.
void blit(std::uint32_t type, const MetafileBytes& r, MetafileDevice& device) {
  // The copy-source raster operation, used where the record's field holds something other than an
  // operation.
  constexpr std::uint32_t kSrcCopy = 0x00CC0020;
  const RectD dest = originAndSize(r, 24, 32);
  const std::uint32_t rop = r.u32(40);
  if (!recordHasBitmap(r, 84)) {
    // Without a bitmap, the destination is filled by the raster operation alone, except for
    // AlphaBlend, which then draws nothing.
    if (type != kAlphaBlend) device.patBlt(dest, rop);
    return;
  }
  // For AlphaBlend, the four bytes at 40 are its blend function: the constant alpha is at 42, and
  // a nonzero byte at 43 means the bitmap carries per-pixel alpha.
  const bool perPixelAlpha = type == kAlphaBlend && r.u8(43) != 0;
  Image image = recordBitmap(r, 84, perPixelAlpha ? DibAlpha::Premultiplied : DibAlpha::Opaque).image;
  const bool stretched = type == kStretchBlt || type == kTransparentBlt || type == kAlphaBlend;
  // Unstretched blits take a source of the destination's size, starting at the source origin.
  const RectD source = stretched ? originAndSize(r, 44, 100)
                                 : RectD{double(r.i32(44)), double(r.i32(48)), r.i32(44) + dest.width(),
                                         r.i32(48) + dest.height()};
  switch (type) {
  case kTransparentBlt: {
    // The raster operation field holds the colour that stays transparent.
    const Rgba key = colourFromColorRef(rop);
    for (Rgba& p : image.pixels)
      if (p == key) p = 0;
    device.image(image, source, dest, kSrcCopy);
    break;
  }
  case kAlphaBlend: {
    const std::uint8_t constantAlpha = r.u8(42);
    if (constantAlpha != 255)
      for (Rgba& p : image.pixels) p = withAlpha(p, std::uint8_t(alphaOf(p) * constantAlpha / 255));
    device.image(image, source, dest, kSrcCopy);
    break;
  }
  case kMaskBlt:
    // The mask is not followed: the source is drawn whole.
    device.report().warn("MaskBlt drawn without its mask");
    device.image(image, source, dest, kSrcCopy);
    break;
  // BitBlt and StretchBlt pass the record's own raster operation through.
  default: device.image(image, source, dest, rop); break;
  }
}

// Record offsets count from the record's start; s is the device's live state, so the simple
// setters below change it directly.
void handleRecord(std::uint32_t type, const MetafileBytes& r, MetafileDevice& device) {
  DeviceState& s = device.state();
  switch (type) {
  // The point count is at 24 and the points at 28; the true argument marks the variants that
  // continue from the current position.
  case kPolyBezier: case kPolyBezier16: device.polyBezier(points(r, 28, r.u32(24), type == kPolyBezier16), false); break;
  case kPolyBezierTo: case kPolyBezierTo16: device.polyBezier(points(r, 28, r.u32(24), type == kPolyBezierTo16), true); break;
  case kPolygon: case kPolygon16: device.polygon(points(r, 28, r.u32(24), type == kPolygon16)); break;
  case kPolyline: case kPolyline16: device.polyline(points(r, 28, r.u32(24), type == kPolyline16), false); break;
  case kPolylineTo: case kPolylineTo16: device.polyline(points(r, 28, r.u32(24), type == kPolylineTo16), true); break;
  case kPolyPolyline: case kPolyPolyline16: device.polyPolyline(polyPoints(r, type == kPolyPolyline16)); break;
  case kPolyPolygon: case kPolyPolygon16: device.polyPolygon(polyPoints(r, type == kPolyPolygon16)); break;
  case kPolyDraw: case kPolyDraw16: {
    const std::uint32_t count = r.u32(24);
    const bool small = type == kPolyDraw16;
    auto pts = points(r, 28, count, small);
    // PolyDraw's type bytes follow the points, one per point.
    const std::size_t typesAt = 28 + std::size_t(count) * (small ? 4 : 8);
    r.require(typesAt, count);
    device.polyDraw(pts, std::vector<std::uint8_t>(r.data() + typesAt, r.data() + typesAt + count));
    break;
  }
  case kSetWindowExtEx: device.setWindowExt(point32(r, 8)); break;
  case kSetWindowOrgEx: device.setWindowOrg(point32(r, 8)); break;
  case kSetViewportExtEx: device.setViewportExt(point32(r, 8)); break;
  case kSetViewportOrgEx: device.setViewportOrg(point32(r, 8)); break;
  // The four values are passed in stored order, as numerator and denominator for x, then for y.
  case kScaleViewportExtEx: device.scaleViewportExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); break;
  case kScaleWindowExtEx: device.scaleWindowExt(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); break;
  case kSetPixelV: device.setPixel(point32(r, 8), colourFromColorRef(r.u32(16))); break;
  case kSetMapMode: device.setMapMode(int(r.u32(8))); break;
  // Value 2 selects an opaque background here, non-zero winding for the fill mode, and clockwise
  // arcs for the arc direction.
  case kSetBkMode: s.opaqueBackground = r.u32(8) == 2; break;
  case kSetPolyFillMode: s.fillRule = r.u32(8) == 2 ? FillRule::NonZero : FillRule::EvenOdd; break;
  case kSetRop2: s.rop2 = int(r.u32(8)); break;
  case kSetTextAlign: s.textAlign = r.u32(8); break;
  case kSetTextColor: s.textColour = colourFromColorRef(r.u32(8)); break;
  case kSetBkColor: s.backgroundColour = colourFromColorRef(r.u32(8)); break;
  case kSetArcDirection: s.clockwiseArcs = r.u32(8) == 2; break;
  // The limit is kept at 1 or more.
  case kSetMiterLimit: s.miterLimit = std::max(1.0, double(r.u32(8))); break;
  case kMoveToEx: device.moveTo(point32(r, 8)); break;
  case kLineTo: device.lineTo(point32(r, 8)); break;
  case kExcludeClipRect: device.excludeClipRect(rect32(r, 8)); break;
  case kIntersectClipRect: device.intersectClipRect(rect32(r, 8)); break;
  case kSaveDc: device.saveDC(); break;
  case kRestoreDc: device.restoreDC(r.i32(8)); break;
  case kSetWorldTransform: device.setWorldTransform(xform(r, 8)); break;
  // The mode follows the 24-byte transform at 32.
  case kModifyWorldTransform: device.modifyWorldTransform(xform(r, 8), int(r.u32(32))); break;
  case kSelectObject: {
    const std::uint32_t index = r.u32(8);
    if (index & kStockObjectFlag) device.selectStockObject(index & ~kStockObjectFlag);
    else device.selectObject(index);
    break;
  }
  case kDeleteObject: device.deleteObject(r.u32(8)); break;
  // The pen's style is at 12, its width is the x of the point at 16, and its colour is at 24; the
  // handle index at 8 names the table slot.
  case kCreatePen: {
    GdiPen pen;
    pen.style = r.u32(12) & kPsStyleMask;
    pen.width = r.i32(16);
    pen.colour = colourFromColorRef(r.u32(24));
    device.createObject(r.u32(8), pen);
    break;
  }
  case kExtCreatePen: {
    GdiPen pen;
    pen.extended = true;
    // The extended pen starts at 28: style, width, brush style and colour at 28 to 40, then the
    // dash count at 48 and the dashes at 52.
    pen.style = r.u32(28);
    pen.width = r.u32(32);
    const std::uint32_t brushStyle = r.u32(36);
    pen.colour = colourFromColorRef(r.u32(40));
    // A null brush style makes the pen a null pen, keeping the flag bits outside the style mask.
    if (brushStyle == kBsNull) pen.style = (pen.style & ~kPsStyleMask) | kPsNull;
    if ((pen.style & kPsStyleMask) == kPsUserStyle) {
      const std::uint32_t entries = r.u32(48);
      r.require(52, std::size_t(entries) * 4);
      // Every dash is checked against the record, but at most 16 are kept.
      for (std::uint32_t i = 0; i < entries && i < 16; ++i) pen.userDashes.push_back(r.u32(52 + 4 * i));
    }
    if (!(pen.style & kPsGeometric)) pen.width = 0; // cosmetic pens are one pixel wide
    device.createObject(r.u32(8), pen);
    break;
  }
  case kCreateBrushIndirect:
    device.createObject(r.u32(8), GdiBrush::fromLogBrush(r.u32(12), colourFromColorRef(r.u32(16)), r.u32(20)));
    break;
  case kCreateMonoBrush:
  case kCreateDibPatternBrushPt: {
    // The bitmap descriptor starts at 16, after the handle index at 8 and a field at 12.
    DecodedDib pattern = recordBitmap(r, 16);
    // Only monochrome brushes take the text and background colours; DIB patterns keep their own.
    const bool monochrome = type == kCreateMonoBrush;
    device.createObject(r.u32(8), GdiBrush::fromPattern(std::move(pattern.image), monochrome));
    break;
  }
  case kCreatePalette: device.createObject(r.u32(8), GdiPalette{}); break;
  case kExtCreateFontIndirectW: device.createObject(r.u32(8), logFontW(r, 12)); break;
  // The centre and the unsigned radius come first, then the start and sweep angles as floats.
  case kAngleArc: device.angleArc(point32(r, 8), r.u32(16), r.f32(20), r.f32(24)); break;
  case kEllipse: device.ellipse(rect32(r, 8)); break;
  case kRectangle: device.rectangle(rect32(r, 8)); break;
  case kRoundRect: device.roundRect(rect32(r, 8), r.i32(24), r.i32(28)); break;
  case kArc: device.arc(MetafileDevice::ArcKind::Arc, rect32(r, 8), point32(r, 24), point32(r, 32)); break;
  case kArcTo: device.arc(MetafileDevice::ArcKind::ArcTo, rect32(r, 8), point32(r, 24), point32(r, 32)); break;
  case kChord: device.arc(MetafileDevice::ArcKind::Chord, rect32(r, 8), point32(r, 24), point32(r, 32)); break;
  case kPie: device.arc(MetafileDevice::ArcKind::Pie, rect32(r, 8), point32(r, 24), point32(r, 32)); break;
  case kBeginPath: device.beginPath(); break;
  case kEndPath: device.endPath(); break;
  case kAbortPath: device.abortPath(); break;
  case kCloseFigure: device.closeFigure(); break;
  case kFillPath: device.fillPath(); break;
  case kStrokeAndFillPath: device.strokeAndFillPath(); break;
  case kStrokePath: device.strokePath(); break;
  case kFlattenPath: break; // curves stay curves; flattening changes nothing visible
  case kSelectClipPath: device.selectClipPath(int(r.u32(8))); break;
  case kFillRgn: {
    const GdiObject* brush = device.object(r.u32(28));
    // The handle at 28 must name an existing brush, or the record fails; the region size is at 24
    // and the region data at 32.
    const GdiBrush* b = brush ? std::get_if<GdiBrush>(brush) : nullptr;
    if (!b) throw MetafileError("region brush " + std::to_string(r.u32(28)) + " does not exist");
    device.fillDeviceRects(regionRects(r, 32, r.u32(24)), *b);
    break;
  }
  // PaintRgn fills with the currently selected brush.
  case kPaintRgn: device.fillDeviceRects(regionRects(r, 28, r.u32(24)), s.brush); break;
  // The region size is at 8, the combine mode at 12 and the region data at 16; a size of 0 passes
  // an empty list.
  case kExtSelectClipRgn: device.selectClipRegion(regionRects(r, 16, r.u32(8)), int(r.u32(12))); break;
  case kBitBlt: case kStretchBlt: case kTransparentBlt: case kMaskBlt: case kAlphaBlend: blit(type, r, device); break;
  case kStretchDiBits: {
    // The destination origin is at 24 and its size at 72; the source origin and size are at 32 to
    // 47, the bitmap descriptor at 48 and the raster operation at 68.
    const RectD dest = originAndSize(r, 24, 72);
    const std::uint32_t rop = r.u32(68);
    if (!recordHasBitmap(r, 48)) {
      device.patBlt(dest, rop);
      break;
    }
    const DecodedDib dib = recordBitmap(r, 48);
    device.image(dib.image, dibSourceRect(dib, r.i32(32), r.i32(36), r.i32(40), r.i32(44)), dest, rop);
    break;
  }
  case kSetDiBitsToDevice: {
    if (!recordHasBitmap(r, 48)) break;
    const DecodedDib dib = recordBitmap(r, 48);
    const double w = r.i32(40), h = r.i32(44);
    // The first scan line at 68 and the count of scan lines at 72 show when only part of the
    // bitmap is given; the rows present are drawn anyway, with a warning.
    if (r.u32(68) != 0 || r.u32(72) < std::uint32_t(dib.image.height))
      device.report().warn("SetDIBitsToDevice with partial scan lines drawn from the rows present");
    const RectD dest{double(r.i32(24)), double(r.i32(28)), r.i32(24) + w, r.i32(28) + h};
    device.image(dib.image, dibSourceRect(dib, r.i32(32), r.i32(36), w, h), dest, 0x00CC0020);
    break;
  }
  case kExtTextOutA: extTextOut(r, device, false); break;
  case kExtTextOutW: extTextOut(r, device, true); break;
  case kSmallTextOut: smallTextOut(r, device); break;
  case kGradientFill: gradientFill(r, device); break;
  // These records raise MetafileError, which reaches playOneRecord like any decoding failure.
  case kOffsetClipRgn: case kExtFloodFill: case kWidenPath: case kFrameRgn: case kPlgBlt:
  case kPolyTextOutA: case kPolyTextOutW:
    throw MetafileError("this drawing operation is not supported");
  // Any type not listed falls here, unknown numbers included.
  default: break; // palettes, colour management, comments and other records that draw nothing
  }
}

} // namespace

bool looksLikeEmf(const MetafileBytes& bytes) {
  // Needs 44 bytes: the header's record type at 0 and the signature at 40.
  return bytes.has(0, 44) && bytes.u32(0) == kHeader && bytes.u32(40) == kEmfSignature;
}

DeviceSetup readEmfSetup(const MetafileBytes& bytes) {
  if (!looksLikeEmf(bytes)) throw MetafileError("not an EMF picture (no EMF header)");
  const std::uint32_t headerSize = bytes.u32(4);
  // 88 bytes cover every header field read below, up to the device size in millimetres at 84.
  if (headerSize < 88 || headerSize > bytes.size())
    throw MetafileError("EMF header size " + std::to_string(headerSize) + " is invalid");
  DeviceSetup setup;
  const RectD bounds = rect32(bytes, 8), frameMm100 = rect32(bytes, 24);
  const double devicePixelsX = bytes.i32(72), devicePixelsY = bytes.i32(76);
  const double deviceMmX = bytes.i32(80), deviceMmY = bytes.i32(84);
  // The ratio is taken only when all four device sizes are positive; otherwise the setup keeps its
  // defaults.
  if (devicePixelsX > 0 && devicePixelsY > 0 && deviceMmX > 0 && deviceMmY > 0) {
    setup.pixelsPerMmX = devicePixelsX / deviceMmX;
    setup.pixelsPerMmY = devicePixelsY / deviceMmY;
  }
  // The frame (0.01 mm, inclusive) in reference-device pixels; the bounds when it is empty.
  setup.frame = {frameMm100.left * setup.pixelsPerMmX / 100, frameMm100.top * setup.pixelsPerMmY / 100,
                 (frameMm100.right + 1) * setup.pixelsPerMmX / 100, (frameMm100.bottom + 1) * setup.pixelsPerMmY / 100};
  if (frameMm100.right <= frameMm100.left || frameMm100.bottom <= frameMm100.top)
    setup.frame = {bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1};
  if (setup.frame.width() <= 0 || setup.frame.height() <= 0) throw MetafileError("EMF picture has an empty frame");
  return setup;
}

void playEmfRecords(const MetafileBytes& bytes, MetafileDevice& device) {
  std::size_t offset = 0;
  // Records follow one another by their size fields. The size test compares against what remains
  // rather than adding to offset, so a huge size cannot wrap. Each record other than the header is
  // played through playOneRecord with its offset, and the walk stops at the end-of-file record.
  while (offset + 8 <= bytes.size()) {
    const std::uint32_t type = bytes.u32(offset), size = bytes.u32(offset + 4);
    if (size < 8 || size > bytes.size() - offset)
      throw MetafileError("EMF record of type " + std::to_string(type) + " at offset " + std::to_string(offset) +
                          " claims " + std::to_string(size) + " bytes, " + std::to_string(bytes.size() - offset) +
                          " remain");
    if (type == kEof) return;
    const MetafileBytes record = bytes.slice(offset, size);
    if (type != kHeader) playOneRecord(device.report(), "EMF", offset, [&] { handleRecord(type, record, device); });
    offset += size;
  }
  // Reached only when the bytes run out before an end-of-file record; what was played is kept.
  device.report().warn("EMF picture ends without an end-of-file record");
}

} // namespace movelle::swf

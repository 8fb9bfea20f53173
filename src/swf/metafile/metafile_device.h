// The device context that EMF and WMF records act on: mapping mode, window and viewport, world
// transform, selected pen, brush and font, colours and modes, current position, path bracket,
// saved states and the object table. The record players decode records into calls on it; it
// turns them into calls on a DrawCanvas.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/metafile/metafile_error.h"
#include "swf/metafile/metafile_gdi_objects.h"
#include "swf/metafile/metafile_report.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace movelle::swf {

// GDI mapping modes.
enum : int { kMmText = 1, kMmLoMetric, kMmHiMetric, kMmLoEnglish, kMmHiEnglish, kMmTwips, kMmIsotropic, kMmAnisotropic };

// How the players fit a picture: its frame in device units and the reference device's
// resolution for the metric mapping modes.
struct DeviceSetup {
  RectD frame;                 // device units, mapped onto the destination
  double pixelsPerMmX = 96 / 25.4;
  double pixelsPerMmY = 96 / 25.4;
  int initialMapMode = kMmText;
  RectD initialWindow;         // window and viewport of the initial mapping (WMF)
};

struct DeviceState {
  int mapMode = kMmText;
  PointD windowOrg, windowExt{1, 1}, viewportOrg, viewportExt{1, 1};
  Matrix2D world;
  GdiPen pen = GdiPen::stock(kBlackPen);
  GdiBrush brush = GdiBrush::stock(kWhiteBrush);
  GdiFont font;
  Rgba textColour = makeRgba(0, 0, 0);
  Rgba backgroundColour = makeRgba(255, 255, 255);
  bool opaqueBackground = true;
  FillRule fillRule = FillRule::EvenOdd;
  std::uint32_t textAlign = 0;
  int rop2 = 13; // R2_COPYPEN
  bool clockwiseArcs = false;
  double miterLimit = 10;
  double characterExtra = 0;
  PointD position;
};

// Text alignment flags.
enum : std::uint32_t { kTaUpdateCp = 1, kTaRight = 2, kTaCenter = 6, kTaBottom = 8, kTaBaseline = 24 };
// ExtTextOut options.
enum : std::uint32_t { kEtoOpaque = 2, kEtoClipped = 4, kEtoGlyphIndex = 0x10, kEtoPdy = 0x2000 };
// Region combination modes.
enum : int { kRgnAnd = 1, kRgnOr = 2, kRgnXor = 3, kRgnDiff = 4, kRgnCopy = 5 };

class MetafileDevice {
public:
  MetafileDevice(DrawCanvas& canvas, const RectD& destination, const DeviceSetup& setup, MetafileReport& report);
  ~MetafileDevice();
  MetafileDevice(const MetafileDevice&) = delete;
  MetafileDevice& operator=(const MetafileDevice&) = delete;

  DeviceState& state() { return state_; }
  MetafileReport& report() { return report_; }

  // Mapping. Zero extents are refused with a warning, so the mapping never divides by zero.
  void setMapMode(int mode);
  void setWindowOrg(PointD p) { state_.windowOrg = p; }
  void setViewportOrg(PointD p) { state_.viewportOrg = p; }
  void setWindowExt(PointD e);
  void setViewportExt(PointD e);
  void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
  void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
  void setWorldTransform(const Matrix2D& m);
  void modifyWorldTransform(const Matrix2D& m, int mode);
  Matrix2D logicalToDevice() const;
  // A logical size (pen width, font height) as a device length along x and y.
  double deviceScale() const;

  // Object table: EMF places objects at given indices, WMF in the lowest free slot.
  void setObjectCapacity(std::uint32_t count) { objectCapacity_ = count; }
  void createObject(std::uint32_t index, GdiObject object);
  std::uint32_t createObjectInFreeSlot(GdiObject object);
  void selectObject(std::uint32_t index);
  void selectStockObject(std::uint32_t id);
  void deleteObject(std::uint32_t index);
  const GdiObject* object(std::uint32_t index) const;

  // Figures in logical coordinates.
  void moveTo(PointD p);
  void lineTo(PointD p);
  void polyline(const std::vector<PointD>& points, bool fromCurrentPosition);
  void polygon(const std::vector<PointD>& points);
  void polyPolygon(const std::vector<std::vector<PointD>>& polygons);
  void polyPolyline(const std::vector<std::vector<PointD>>& polylines);
  void polyBezier(const std::vector<PointD>& points, bool fromCurrentPosition);
  // PolyDraw: point types 6 move, 2 line, 4 Bézier, each optionally | 1 (close figure).
  void polyDraw(const std::vector<PointD>& points, const std::vector<std::uint8_t>& types);
  void rectangle(const RectD& r);
  void roundRect(const RectD& r, double cornerWidth, double cornerHeight);
  void ellipse(const RectD& box);
  enum class ArcKind { Arc, ArcTo, Chord, Pie };
  void arc(ArcKind kind, const RectD& box, PointD start, PointD end);
  void angleArc(PointD centre, double radius, double startDegrees, double sweepDegrees);
  void setPixel(PointD p, Rgba colour);
  void closeFigure();
  // Fills a rectangle in device units (regions, blits without source) with a brush.
  void fillDeviceRects(const std::vector<RectD>& rects, const GdiBrush& brush);
  void patBlt(const RectD& r, std::uint32_t rop);
  // A two-colour linear gradient across a logical rectangle, left to right or top to bottom.
  void gradientRect(const RectD& r, Rgba from, Rgba to, bool vertical);

  // Path bracket.
  void beginPath();
  void endPath() { inPath_ = false; }
  void abortPath();
  void fillPath();
  void strokePath();
  void strokeAndFillPath();
  void selectClipPath(int mode);

  // Clipping (rectangles logical, regions device).
  void intersectClipRect(const RectD& r);
  void excludeClipRect(const RectD& r);
  void selectClipRegion(const std::vector<RectD>& deviceRects, int mode);

  void saveDC();
  void restoreDC(int which);

  // Text at a logical reference point; `advances` in logical units (may be empty).
  void text(PointD reference, const std::u16string& text, std::uint32_t options, const RectD* box,
            const std::vector<double>& advances);

  // Draws `source` pixels of `image` into a logical destination with a raster operation.
  void image(const Image& image, const RectD& source, const RectD& destination, std::uint32_t rop3);

  // Restores outstanding saved states so that the canvas is balanced.
  void finish();

private:
  void drawFigure(const DrawPath& logicalPath, bool closedFigure, bool continuesFigure = false);
  void drawDevicePath(const DrawPath& devicePath, bool fill, bool stroke);
  void applyLogicalTransform();
  void applyDeviceTransform();
  void applyRop2();
  Pen canvasPen(double deviceToUserScale) const;
  Brush canvasBrush(const GdiBrush& brush) const;
  Font canvasFont() const;
  void clipWith(const DrawPath& path, int mode);

  DrawCanvas& canvas_;
  MetafileReport& report_;
  DeviceSetup setup_;
  Matrix2D deviceToCanvas_;
  DeviceState state_;
  std::vector<DeviceState> saved_;
  std::map<std::uint32_t, GdiObject> objects_;
  std::uint32_t objectCapacity_ = 0;
  std::uint32_t freeSlotHint_ = 0; // no free slot lies below it
  bool inPath_ = false;
  bool finished_ = false;
  DrawPath path_; // device units
};

// Runs one record's handler; a MetafileError inside it skips that record and is reported.
template <class Handler>
void playOneRecord(MetafileReport& report, const char* format, std::size_t offset, Handler&& handler) {
  ++report.records;
  try {
    handler();
  } catch (const MetafileError& e) {
    ++report.skippedRecords;
    report.warn(std::string(format) + " record at offset " + std::to_string(offset) + " skipped: " + e.what());
  }
}

} // namespace movelle::swf

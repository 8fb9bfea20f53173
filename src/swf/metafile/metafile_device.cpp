// The metafile device context: GDI state kept as records change it, and drawing turned into
// canvas calls.
#include "swf/metafile/metafile_device.h"

#include "swf/metafile/metafile_error.h"
#include "text/symbol_fonts.h"
#include "text/utf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::swf {

namespace {

// Deeper SaveDC nesting than this is refused; no real picture comes close.
constexpr std::size_t kMaxSavedStates = 1024;

// The slot count WMF and EMF headers may ask for (both store it in 16 bits, EMF in 32).
constexpr std::uint32_t kMaxObjects = 65536;

// The point is divided by the semi-axes so its angle is measured on the ellipse, not on a circle.
// The y difference is negated so angles grow counter-clockwise with y pointing down. With box
// 0..200 by 0..100 and p = (100, 0), dx is 0 and dy is -1, which gives 90°. A point at the centre,
// or a box with both semi-axes zero, gives 0.
double degreesOf(PointD centre, const RectD& box, PointD p) {
  const double rx = box.width() / 2, ry = box.height() / 2;
  const double dx = rx != 0 ? (p.x - centre.x) / rx : 0, dy = ry != 0 ? (p.y - centre.y) / ry : 0;
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(-dy, dx) * 180 / std::numbers::pi;
}

// Binary raster operation codes that are not listed fall back to a plain copy.
RasterOp rasterOpOfRop2(int rop2) {
  switch (rop2) {
  case 1: return RasterOp::Black;      // R2_BLACK
  case 4: return RasterOp::NotCopy;    // R2_NOTCOPYPEN
  case 6: return RasterOp::Invert;     // R2_NOT
  case 7: return RasterOp::Xor;        // R2_XORPEN
  case 9: return RasterOp::And;        // R2_MASKPEN
  case 11: return RasterOp::Nop;       // R2_NOP
  case 15: return RasterOp::Or;        // R2_MERGEPEN
  case 16: return RasterOp::White;     // R2_WHITE
  default: return RasterOp::Copy;      // R2_COPYPEN and the rarer ones
  }
}

} // namespace

// Starts from the default pen. Only the white and null ids change colour or style; every other id
// keeps the defaults.
GdiPen GdiPen::stock(std::uint32_t id) {
  GdiPen pen;
  if (id == kWhitePen) pen.colour = makeRgba(255, 255, 255);
  if (id == kNullPen) pen.style = kPsNull;
  return pen;
}

// Unknown ids, like the white brush id, fall to the default case and give solid white.
GdiBrush GdiBrush::stock(std::uint32_t id) {
  switch (id) {
  case kLightGrayBrush: return solid(makeRgba(0xC0, 0xC0, 0xC0));
  case kGrayBrush: return solid(makeRgba(0x80, 0x80, 0x80));
  case kDarkGrayBrush: return solid(makeRgba(0x40, 0x40, 0x40));
  case kBlackBrush: return solid(makeRgba(0, 0, 0));
  case kNullBrush: return {Kind::Null, 0, HatchStyle::Horizontal, nullptr};
  default: return solid(makeRgba(255, 255, 255));
  }
}

// Styles other than null and hatched, pattern styles among them, become a solid brush in the given
// colour.
GdiBrush GdiBrush::fromLogBrush(std::uint32_t style, Rgba colour, std::uint32_t hatch) {
  if (style == kBsNull) return stock(kNullBrush);
  if (style == kBsHatched) {
    GdiBrush brush = solid(colour);
    brush.kind = Kind::Hatched;
    // Hatch indices above 5 are clamped to the last HatchStyle value, so the cast always names a
    // listed style.
    brush.hatch = static_cast<HatchStyle>(std::min<std::uint32_t>(hatch, 5));
    return brush;
  }
  return solid(colour);
}

GdiBrush GdiBrush::fromPattern(Image image, bool monochrome) {
  GdiBrush brush;
  brush.kind = monochrome ? Kind::MonochromePattern : Kind::Pattern;
  // The image moves into shared ownership, so copies of the brush held in the state and in saved
  // states share one image.
  brush.pattern = std::make_shared<const Image>(std::move(image));
  return brush;
}

// deviceToCanvas_ maps the header frame onto the destination rectangle, then applies the canvas's
// own transform. The frame origin moves to zero, each axis is scaled, and the result is offset to
// the destination.
MetafileDevice::MetafileDevice(DrawCanvas& canvas, const RectD& destination, const DeviceSetup& setup,
                               MetafileReport& report)
    : canvas_(canvas), report_(report), setup_(setup) {
  const RectD& f = setup.frame;
  // A frame 1000 wide drawn into a destination 250 wide gives sx 0.25. A zero-width frame keeps
  // the scale at 1 instead of dividing by zero.
  const double sx = f.width() != 0 ? destination.width() / f.width() : 1;
  const double sy = f.height() != 0 ? destination.height() / f.height() : 1;
  deviceToCanvas_ = Matrix2D::translation(-f.left, -f.top)
                        .then(Matrix2D::scaling(sx, sy))
                        .then(Matrix2D::translation(destination.left, destination.top))
                        .then(canvas.transform());
  state_.mapMode = setup.initialMapMode;
  // The header window is taken only when both sizes are nonzero, which keeps the extents nonzero
  // as logicalToDevice needs. Window and viewport are set equal, so the anisotropic page mapping
  // starts as identity.
  if (setup.initialWindow.width() != 0 && setup.initialWindow.height() != 0) {
    state_.windowOrg = state_.viewportOrg = {setup.initialWindow.left, setup.initialWindow.top};
    state_.windowExt = state_.viewportExt = {setup.initialWindow.width(), setup.initialWindow.height()};
  }
  // This save is matched by the last restore in finish, so the device's clips and transforms do
  // not outlive playback.
  canvas_.save();
}

// The destructor runs finish, so the canvas save stack is balanced even when playback ends with a
// thrown MetafileError.
MetafileDevice::~MetafileDevice() { finish(); }

void MetafileDevice::finish() {
  // finish can be called more than once; only the first call restores.
  if (finished_) return;
  finished_ = true;
  // One canvas restore for each SaveDC still open, then one for the save made by the constructor.
  for (; !saved_.empty(); saved_.pop_back()) canvas_.restore();
  canvas_.restore();
}

// --- mapping ---------------------------------------------------------------------------------

void MetafileDevice::setMapMode(int mode) {
  // The check treats the mapping mode constants as one contiguous range from text to anisotropic.
  // A mode outside it only warns and keeps the current mode.
  if (mode < kMmText || mode > kMmAnisotropic) {
    report_.warn("unknown mapping mode " + std::to_string(mode) + " ignored");
    return;
  }
  state_.mapMode = mode;
}

void MetafileDevice::setWindowExt(PointD e) {
  // Zero or non-finite extents throw, because logicalToDevice divides by the window extent.
  if (e.x == 0 || e.y == 0 || !std::isfinite(e.x) || !std::isfinite(e.y))
    throw MetafileError("window extent has a zero size");
  state_.windowExt = e;
}

void MetafileDevice::setViewportExt(PointD e) {
  if (e.x == 0 || e.y == 0 || !std::isfinite(e.x) || !std::isfinite(e.y))
    throw MetafileError("viewport extent has a zero size");
  state_.viewportExt = e;
}

void MetafileDevice::scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) throw MetafileError("window extent scaled by a zero denominator");
  // The scaled extent goes through setWindowExt, so a zero numerator throws as well.
  setWindowExt({state_.windowExt.x * xNum / xDenom, state_.windowExt.y * yNum / yDenom});
}

void MetafileDevice::scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom) {
  if (xDenom == 0 || yDenom == 0) throw MetafileError("viewport extent scaled by a zero denominator");
  setViewportExt({state_.viewportExt.x * xNum / xDenom, state_.viewportExt.y * yNum / yDenom});
}

// Only a finite matrix with a nonzero determinant is accepted, so the mapping stays invertible and
// deviceScale never comes out zero.
void MetafileDevice::setWorldTransform(const Matrix2D& m) {
  const double values[] = {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy};
  for (double v : values)
    if (!std::isfinite(v)) throw MetafileError("world transform is not finite");
  if (m.determinant() == 0) throw MetafileError("world transform is singular");
  state_.world = m;
}

void MetafileDevice::modifyWorldTransform(const Matrix2D& m, int mode) {
  switch (mode) {
  case 1: state_.world = Matrix2D{}; break;                 // MWT_IDENTITY
  // a.then(b) applies a first, so left multiplication applies m before the existing world
  // transform, and right multiplication applies it after. Mode 1 ignores m.
  case 2: setWorldTransform(m.then(state_.world)); break;   // MWT_LEFTMULTIPLY
  case 3: setWorldTransform(state_.world.then(m)); break;   // MWT_RIGHTMULTIPLY
  case 4: setWorldTransform(m); break;                      // MWT_SET
  default: throw MetafileError("unknown world transform mode " + std::to_string(mode));
  }
}

// The world transform comes first, then the page mapping chosen by the map mode. Text mode and any
// unlisted mode map logical units one to one.
Matrix2D MetafileDevice::logicalToDevice() const {
  const DeviceState& s = state_;
  double sx = 1, sy = 1;
  switch (s.mapMode) {
  // Metric and English modes scale by the reference resolution and negate y, so logical y grows
  // upward. For example, low metric at 4 px/mm gives sx 0.4 and sy -0.4.
  case kMmLoMetric: sx = setup_.pixelsPerMmX / 10; sy = -setup_.pixelsPerMmY / 10; break;
  case kMmHiMetric: sx = setup_.pixelsPerMmX / 100; sy = -setup_.pixelsPerMmY / 100; break;
  // The English units are 0.01 and 0.001 inch (0.254 and 0.0254 mm), and twips are 1/1440 inch.
  case kMmLoEnglish: sx = setup_.pixelsPerMmX * 0.254; sy = -setup_.pixelsPerMmY * 0.254; break;
  case kMmHiEnglish: sx = setup_.pixelsPerMmX * 0.0254; sy = -setup_.pixelsPerMmY * 0.0254; break;
  case kMmTwips: sx = setup_.pixelsPerMmX * 25.4 / 1440; sy = -setup_.pixelsPerMmY * 25.4 / 1440; break;
  case kMmIsotropic:
  case kMmAnisotropic:
    // Extents are never zero: setWindowExt and setViewportExt refuse it.
    sx = s.viewportExt.x / s.windowExt.x;
    sy = s.viewportExt.y / s.windowExt.y;
    // Isotropic mode gives both axes the smaller magnitude and keeps each sign. Viewport (100,
    // 100) over window (200, -50) gives 0.5 and -2, which become 0.5 and -0.5.
    if (s.mapMode == kMmIsotropic) {
      const double scale = std::min(std::fabs(sx), std::fabs(sy));
      sx = std::copysign(scale, sx);
      sy = std::copysign(scale, sy);
    }
    break;
  default: break;
  }
  // The offset sends the window origin to the viewport origin.
  const Matrix2D page{sx, 0, 0, sy, s.viewportOrg.x - s.windowOrg.x * sx, s.viewportOrg.y - s.windowOrg.y * sy};
  return s.world.then(page);
}

// This is the geometric mean of the axis scales, one number for scaling pen widths. For example,
// sx 2 with sy -0.5 gives determinant -1, so the scale is 1.
double MetafileDevice::deviceScale() const {
  return std::sqrt(std::fabs(logicalToDevice().determinant()));
}

// Sets the canvas for drawing in logical coordinates; applyDeviceTransform below is for paths
// already mapped to device units.
void MetafileDevice::applyLogicalTransform() {
  canvas_.setTransform(logicalToDevice().then(deviceToCanvas_));
}

void MetafileDevice::applyDeviceTransform() { canvas_.setTransform(deviceToCanvas_); }

void MetafileDevice::applyRop2() { canvas_.setRasterOp(rasterOpOfRop2(state_.rop2)); }

// --- objects ---------------------------------------------------------------------------------

void MetafileDevice::createObject(std::uint32_t index, GdiObject object) {
  // Index 0 is refused. A capacity of 0 means no table size was set, so only kMaxObjects limits
  // the index. An existing object at the index is replaced.
  if (index == 0 || index >= kMaxObjects || (objectCapacity_ != 0 && index >= objectCapacity_))
    throw MetafileError("object index " + std::to_string(index) + " is outside the object table");
  objects_[index] = std::move(object);
}

std::uint32_t MetafileDevice::createObjectInFreeSlot(GdiObject object) {
  // Slots below the hint are taken, so each search starts there and the walk stays short.
  std::uint32_t slot = freeSlotHint_;
  // The ordered map is walked over consecutive taken keys from the hint. With hint 1 and slots 1,
  // 2, 3 and 5 taken, the walk stops at 4 and the hint becomes 5.
  for (auto it = objects_.lower_bound(slot); it != objects_.end() && it->first == slot; ++it) ++slot;
  if (slot >= kMaxObjects || (objectCapacity_ != 0 && slot >= objectCapacity_))
    throw MetafileError("object table is full (" + std::to_string(objects_.size()) + " objects)");
  objects_[slot] = std::move(object);
  freeSlotHint_ = slot + 1;
  return slot;
}

// Gives nullptr for an empty slot.
const GdiObject* MetafileDevice::object(std::uint32_t index) const {
  const auto it = objects_.find(index);
  return it == objects_.end() ? nullptr : &it->second;
}

void MetafileDevice::selectObject(std::uint32_t index) {
  // Selecting copies the object into the state, so a later delete or replacement of the slot
  // leaves the selection unchanged. Object kinds not handled below select nothing.
  const GdiObject* found = object(index);
  if (!found) throw MetafileError("object " + std::to_string(index) + " does not exist");
  if (const auto* pen = std::get_if<GdiPen>(found)) state_.pen = *pen;
  else if (const auto* brush = std::get_if<GdiBrush>(found)) state_.brush = *brush;
  else if (const auto* font = std::get_if<GdiFont>(found)) state_.font = *font;
  else if (const auto* region = std::get_if<GdiRegion>(found)) {
    // Selecting a region sets the clip to it (WMF regions are logical rectangles).
    DrawPath path;
    // The region's rectangles are in logical units, so the logical transform is set before they
    // replace the clip.
    for (const auto& r : region->rects) path.addRectangle(r);
    applyLogicalTransform();
    clipWith(path, kRgnCopy);
  }
}

void MetafileDevice::selectStockObject(std::uint32_t id) {
  // Ids up to the null brush are brushes, the white-to-null pen range is pens, and ids 10 to the
  // default GUI font give the default font. The DC brush and DC pen select white and black.
  if (id <= kNullBrush || id == kDcBrush) state_.brush = GdiBrush::stock(id == kDcBrush ? kWhiteBrush : id);
  else if ((id >= kWhitePen && id <= kNullPen) || id == kDcPen) state_.pen = GdiPen::stock(id == kDcPen ? kBlackPen : id);
  else if (id >= 10 && id <= kDefaultGuiFont) state_.font = GdiFont{};
  // Palettes and unknown ids select nothing visible.
}

void MetafileDevice::deleteObject(std::uint32_t index) {
  // The selected copies stay in force, as GDI refuses to delete what a DC has selected.
  if (objects_.erase(index) != 0) freeSlotHint_ = std::min(freeSlotHint_, index);
}

// --- pens, brushes, fonts --------------------------------------------------------------------

Pen MetafileDevice::canvasPen(double logicalToUserScale) const {
  const GdiPen& g = state_.pen;
  Pen pen;
  pen.colour = g.colour;
  // A width of 0 asks the canvas for a cosmetic hairline. Extended pens are geometric by their
  // flag; old-style pens are geometric only when wider than one.
  const bool geometric = g.extended ? (g.style & kPsGeometric) != 0 : g.width > 1;
  // logicalToUserScale turns the logical width into the units of the path being stroked: 1 for
  // logical paths, deviceScale for device paths.
  pen.width = geometric ? g.width * logicalToUserScale : 0;
  switch (g.style & kPsStyleMask) {
  case kPsDash: pen.dash = DashStyle::Dash; break;
  case kPsDot: case kPsAlternate: pen.dash = DashStyle::Dot; break;
  case kPsDashDot: pen.dash = DashStyle::DashDot; break;
  case kPsDashDotDot: pen.dash = DashStyle::DashDotDot; break;
  case kPsUserStyle:
    if (!g.userDashes.empty()) {
      pen.dash = DashStyle::Custom;
      const double unit = g.width > 0 ? g.width : 1;
      // User dash lengths are divided by the pen width (1 when the width is zero), and each is
      // kept at 0.01 or more. Width 2 with dashes {6, 2, 4} gives {3, 1, 2}, and the odd count
      // then repeats the last value to make {3, 1, 2, 2}.
      for (double d : g.userDashes) pen.dashPattern.push_back(std::max(d / unit, 0.01));
      if (pen.dashPattern.size() % 2) pen.dashPattern.push_back(pen.dashPattern.back());
    }
    break;
  default: break;
  }
  // Old-style pens with a width above one are solid in GDI whatever their dash style.
  if (!g.extended && g.width > 1) pen.dash = DashStyle::Solid;
  // Only extended pens set caps and joins; old-style pens keep the Pen defaults.
  if (g.extended) {
    switch (g.style & kPsEndCapMask) {
    case kPsEndCapSquare: pen.cap = LineCap::Square; break;
    case kPsEndCapFlat: pen.cap = LineCap::Flat; break;
    default: pen.cap = LineCap::Round; break;
    }
    switch (g.style & kPsJoinMask) {
    case kPsJoinBevel: pen.join = LineJoin::Bevel; break;
    case kPsJoinMiter: pen.join = LineJoin::Miter; break;
    default: pen.join = LineJoin::Round; break;
    }
  }
  pen.miterLimit = state_.miterLimit;
  // Dash gaps are filled only when the background mode is opaque; 0 leaves them empty.
  pen.gapColour = state_.opaqueBackground ? state_.backgroundColour : 0;
  return pen;
}

Brush MetafileDevice::canvasBrush(const GdiBrush& g) const {
  Brush brush;
  brush.colour = g.colour;
  brush.background = state_.opaqueBackground ? state_.backgroundColour : 0;
  switch (g.kind) {
  case GdiBrush::Kind::Null: brush.style = Brush::Style::Null; break;
  case GdiBrush::Kind::Solid: brush.style = Brush::Style::Solid; break;
  case GdiBrush::Kind::Hatched:
    brush.style = Brush::Style::Hatched;
    brush.hatch = g.hatch;
    break;
  case GdiBrush::Kind::Pattern:
  case GdiBrush::Kind::MonochromePattern:
    // A pattern brush without an image falls back to solid in the brush colour.
    brush.style = g.pattern ? Brush::Style::Pattern : Brush::Style::Solid;
    brush.pattern = g.pattern;
    if (g.kind == GdiBrush::Kind::MonochromePattern) {
      // Monochrome patterns take the text and background colours in force.
      brush.patternIsMonochrome = true;
      brush.colour = state_.textColour;
      brush.background = state_.backgroundColour;
    }
    break;
  }
  return brush;
}

// --- drawing ---------------------------------------------------------------------------------

void MetafileDevice::drawFigure(const DrawPath& logicalPath, bool closedFigure, bool continuesFigure) {
  // Inside a path bracket, figures are mapped to device units and added to path_ instead of drawn.
  // Outside, a fill happens only for closed figures with a non-null brush, and a stroke happens
  // unless the pen is null.
  if (logicalPath.empty()) return;
  if (inPath_) {
    const DrawPath device = logicalPath.transformed(logicalToDevice());
    // An open figure that the new one continues is extended in place. After a close, or in an
    // empty path, the new figure is appended as its own.
    if (continuesFigure && !path_.empty() && path_.elements().back().kind != PathElement::Kind::Close) {
      // Carry on the open figure instead of starting a new one at the current position.
      for (std::size_t i = 1; i < device.elements().size(); ++i) {
        const auto& e = device.elements()[i];
        if (e.kind == PathElement::Kind::LineTo) path_.lineTo(e.points[0]);
        else if (e.kind == PathElement::Kind::CubicTo) path_.cubicTo(e.points[0], e.points[1], e.points[2]);
        else if (e.kind == PathElement::Kind::Close) path_.close();
        else path_.moveTo(e.points[0]);
      }
    } else {
      path_.append(device);
    }
    return;
  }
  applyLogicalTransform();
  applyRop2();
  if (closedFigure && state_.brush.kind != GdiBrush::Kind::Null)
    canvas_.fillPath(logicalPath, canvasBrush(state_.brush), state_.fillRule);
  if (!state_.pen.isNull()) canvas_.strokePath(logicalPath, canvasPen(1));
}

// Fill and stroke are chosen by the caller. Both use the device-only transform, because the path
// holds device coordinates.
void MetafileDevice::drawDevicePath(const DrawPath& devicePath, bool fill, bool stroke) {
  applyDeviceTransform();
  applyRop2();
  if (fill && state_.brush.kind != GdiBrush::Kind::Null)
    canvas_.fillPath(devicePath, canvasBrush(state_.brush), state_.fillRule);
  // Pen widths are logical; the path is already in device units.
  if (stroke && !state_.pen.isNull()) canvas_.strokePath(devicePath, canvasPen(deviceScale()));
}

void MetafileDevice::moveTo(PointD p) {
  state_.position = p;
  // A move inside a path bracket starts a new subpath in device units.
  if (inPath_) path_.moveTo(logicalToDevice().map(p));
}

void MetafileDevice::lineTo(PointD p) {
  DrawPath path;
  path.moveTo(state_.position);
  path.lineTo(p);
  state_.position = p;
  // Marked as continuing, so consecutive LineTo calls in a path form one figure.
  drawFigure(path, false, true);
}

void MetafileDevice::polyline(const std::vector<PointD>& points, bool fromCurrentPosition) {
  if (points.empty()) return;
  DrawPath path;
  // The "To" form draws lines from the current position to every point and moves the position to
  // the last point. The plain form starts at the first point and leaves the position alone.
  if (fromCurrentPosition) path.moveTo(state_.position);
  else path.moveTo(points.front());
  for (std::size_t i = fromCurrentPosition ? 0 : 1; i < points.size(); ++i) path.lineTo(points[i]);
  if (fromCurrentPosition) state_.position = points.back();
  drawFigure(path, false, fromCurrentPosition);
}

void MetafileDevice::polygon(const std::vector<PointD>& points) {
  // Fewer than two points draw nothing.
  if (points.size() < 2) return;
  DrawPath path;
  path.addPolygon(points);
  drawFigure(path, true);
}

void MetafileDevice::polyPolygon(const std::vector<std::vector<PointD>>& polygons) {
  DrawPath path;
  for (const auto& points : polygons)
    if (points.size() >= 2) path.addPolygon(points);
  drawFigure(path, true);
}

void MetafileDevice::polyPolyline(const std::vector<std::vector<PointD>>& polylines) {
  DrawPath path;
  for (const auto& points : polylines) {
    if (points.empty()) continue;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  }
  drawFigure(path, false);
}

void MetafileDevice::polyBezier(const std::vector<PointD>& points, bool fromCurrentPosition) {
  DrawPath path;
  std::size_t i = 0;
  if (fromCurrentPosition) {
    path.moveTo(state_.position);
  } else {
    if (points.empty()) return;
    path.moveTo(points[0]);
    i = 1;
  }
  // Points after the start are taken three per cubic, and one or two left over are ignored. Seven
  // points give a start and two curves.
  for (; i + 3 <= points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
  if (fromCurrentPosition) state_.position = path.currentPoint();
  drawFigure(path, false, fromCurrentPosition);
}

// The type bits pick the step: 6 moves, 4 takes three points as a cubic, and anything else draws a
// line. Bit 1 closes the figure after the step.
void MetafileDevice::polyDraw(const std::vector<PointD>& points, const std::vector<std::uint8_t>& types) {
  DrawPath path;
  path.moveTo(state_.position);
  for (std::size_t i = 0; i < points.size() && i < types.size(); ++i) {
    const std::uint8_t kind = types[i] & 6;
    if (kind == 6) {
      path.moveTo(points[i]);
    } else if (kind == 4) {
      // A cubic with fewer than three points left ends the walk. After the cubic, the close bit is
      // read from its last point.
      if (i + 2 >= points.size()) break;
      path.cubicTo(points[i], points[i + 1], points[i + 2]);
      i += 2;
    } else {
      path.lineTo(points[i]);
    }
    if (types[i] & 1) path.close();
  }
  state_.position = path.currentPoint();
  drawFigure(path, false, true);
}

void MetafileDevice::rectangle(const RectD& r) {
  DrawPath path;
  path.addRectangle(r);
  drawFigure(path, true);
}

void MetafileDevice::roundRect(const RectD& r, double cornerWidth, double cornerHeight) {
  DrawPath path;
  path.addRoundRect(r, cornerWidth, cornerHeight);
  drawFigure(path, true);
}

void MetafileDevice::ellipse(const RectD& box) {
  DrawPath path;
  path.addEllipse(box);
  drawFigure(path, true);
}

void MetafileDevice::arc(ArcKind kind, const RectD& box, PointD start, PointD end) {
  const PointD centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  // Angles come from the radial start and end points.
  const double a = degreesOf(centre, box, start), b = degreesOf(centre, box, end);
  // Directions are as seen on the device; a mirroring mapping turns them round in logical space.
  bool clockwise = state_.clockwiseArcs;
  // A negative determinant means the mapping mirrors, as the metric modes do by negating y, so the
  // direction is flipped in logical space.
  if (logicalToDevice().determinant() < 0) clockwise = !clockwise;
  // The sweep runs from a to b in the drawing direction, modulo 360; adding 720 keeps fmod's
  // argument positive. With a 0 and b 90, counter-clockwise gives 90 and clockwise gives -270.
  double sweep = clockwise ? -(std::fmod(a - b + 720, 360.0)) : std::fmod(b - a + 720, 360.0);
  // Equal start and end angles draw the whole ellipse.
  if (sweep == 0) sweep = clockwise ? -360 : 360;
  DrawPath path;
  switch (kind) {
  case ArcKind::Arc: path.moveTo(pointOnEllipse(box, a)); break;
  case ArcKind::ArcTo: path.moveTo(state_.position); break;
  case ArcKind::Chord: path.moveTo(pointOnEllipse(box, a)); break;
  // A pie starts at the centre and is closed, so its two radii are drawn. A chord closes straight
  // across. ArcTo starts at the current position.
  case ArcKind::Pie: path.moveTo(centre); break;
  }
  path.arcTo(box, a, sweep);
  if (kind == ArcKind::Chord || kind == ArcKind::Pie) path.close();
  if (kind == ArcKind::ArcTo) state_.position = path.currentPoint();
  drawFigure(path, kind == ArcKind::Chord || kind == ArcKind::Pie, kind == ArcKind::ArcTo);
}

void MetafileDevice::angleArc(PointD centre, double radius, double startDegrees, double sweepDegrees) {
  const RectD box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
  DrawPath path;
  path.moveTo(state_.position);
  // The sweep is clamped to one turn either way. The path starts at the current position, which
  // then moves to the end of the arc.
  path.arcTo(box, startDegrees, std::clamp(sweepDegrees, -360.0, 360.0));
  state_.position = path.currentPoint();
  drawFigure(path, false, true);
}

void MetafileDevice::setPixel(PointD p, Rgba colour) {
  // Pixels are skipped inside a path bracket. Otherwise the point is mapped to the device and
  // filled as a one-unit device square.
  if (inPath_) return;
  const Matrix2D toDevice = logicalToDevice();
  const PointD d = toDevice.map(p);
  DrawPath path;
  path.addRectangle({d.x, d.y, d.x + 1, d.y + 1});
  applyDeviceTransform();
  applyRop2();
  canvas_.fillPath(path, Brush::solid(colour), FillRule::NonZero);
}

void MetafileDevice::closeFigure() {
  if (inPath_) path_.close();
}

// Fills with the given brush rather than the selected one, with rectangles in device units and no
// stroke.
void MetafileDevice::fillDeviceRects(const std::vector<RectD>& rects, const GdiBrush& brush) {
  if (rects.empty() || brush.kind == GdiBrush::Kind::Null) return;
  DrawPath path;
  for (const auto& r : rects) path.addRectangle(r);
  applyDeviceTransform();
  applyRop2();
  canvas_.fillPath(path, canvasBrush(brush), FillRule::NonZero);
}

void MetafileDevice::patBlt(const RectD& r, std::uint32_t rop) {
  GdiBrush brush = state_.brush;
  switch (rop) {
  // This code leaves the destination as it is, so nothing is drawn. Black and white fills replace
  // the selected brush.
  case 0x00AA0029: return;                                       // destination unchanged
  case 0x00000042: brush = GdiBrush::solid(makeRgba(0, 0, 0)); break;       // BLACKNESS
  case 0x00FF0062: brush = GdiBrush::solid(makeRgba(255, 255, 255)); break; // WHITENESS
  default: break;                                                // PATCOPY and the rest
  }
  DrawPath path;
  path.addRectangle(r);
  applyLogicalTransform();
  // The raster operation is chosen from the code, not from the ROP2 state. Two codes select
  // exclusive-or and inversion; all others paint as a copy.
  canvas_.setRasterOp(rop == 0x005A0049 ? RasterOp::Xor : rop == 0x00550009 ? RasterOp::Invert : RasterOp::Copy);
  canvas_.fillPath(path, canvasBrush(brush), FillRule::NonZero);
}

// Two stops run along the left edge for a vertical gradient or the top edge otherwise. The
// rectangle is in logical units, is always copied, and is skipped inside a path bracket.
void MetafileDevice::gradientRect(const RectD& r, Rgba from, Rgba to, bool vertical) {
  if (inPath_) return;
  Brush brush;
  brush.style = Brush::Style::LinearGradient;
  brush.stops = {{0, from}, {1, to}};
  brush.gradientStart = {r.left, r.top};
  brush.gradientEnd = vertical ? PointD{r.left, r.bottom} : PointD{r.right, r.top};
  DrawPath path;
  path.addRectangle(r);
  applyLogicalTransform();
  canvas_.setRasterOp(RasterOp::Copy);
  canvas_.fillPath(path, brush, FillRule::NonZero);
}

// --- path bracket ----------------------------------------------------------------------------

void MetafileDevice::beginPath() {
  // Starting a bracket throws away any path gathered before.
  path_.clear();
  inPath_ = true;
}

void MetafileDevice::abortPath() {
  path_.clear();
  inPath_ = false;
}

void MetafileDevice::fillPath() {
  // The bracket ends before drawing, and the path is used up afterwards, so a second fill finds it
  // empty.
  inPath_ = false;
  drawDevicePath(path_, true, false);
  path_.clear();
}

void MetafileDevice::strokePath() {
  inPath_ = false;
  drawDevicePath(path_, false, true);
  path_.clear();
}

void MetafileDevice::strokeAndFillPath() {
  inPath_ = false;
  drawDevicePath(path_, true, true);
  path_.clear();
}

void MetafileDevice::selectClipPath(int mode) {
  // path_ already holds device coordinates, so only the device transform is applied before
  // clipping.
  inPath_ = false;
  applyDeviceTransform();
  clipWith(path_, mode);
  path_.clear();
}

// --- clipping --------------------------------------------------------------------------------

void MetafileDevice::clipWith(const DrawPath& path, int mode) {
  // The state's fill rule decides the inside of the clip path. A mode outside the five region
  // modes throws.
  switch (mode) {
  case kRgnAnd: canvas_.clip(path, state_.fillRule, ClipOp::Intersect); break;
  case kRgnOr: canvas_.clip(path, state_.fillRule, ClipOp::Unite); break;
  case kRgnDiff: canvas_.clip(path, state_.fillRule, ClipOp::Exclude); break;
  case kRgnCopy: canvas_.clip(path, state_.fillRule, ClipOp::Replace); break;
  case kRgnXor:
    // Rare; the union is the closest of the operations every backend has.
    report_.warn("exclusive-or clipping drawn as a union");
    canvas_.clip(path, state_.fillRule, ClipOp::Unite);
    break;
  default: throw MetafileError("unknown clipping mode " + std::to_string(mode));
  }
}

void MetafileDevice::intersectClipRect(const RectD& r) {
  DrawPath path;
  path.addRectangle(r);
  applyLogicalTransform();
  // Clip rectangles always use non-zero filling, whatever fill rule is selected.
  canvas_.clip(path, FillRule::NonZero, ClipOp::Intersect);
}

void MetafileDevice::excludeClipRect(const RectD& r) {
  DrawPath path;
  path.addRectangle(r);
  applyLogicalTransform();
  canvas_.clip(path, FillRule::NonZero, ClipOp::Exclude);
}

void MetafileDevice::selectClipRegion(const std::vector<RectD>& deviceRects, int mode) {
  // An empty region is accepted only with copy mode, where it resets the clip; any other mode
  // throws.
  if (deviceRects.empty()) {
    // No region: the clip returns to the whole device.
    if (mode != kRgnCopy) throw MetafileError("clipping region is missing");
    canvas_.resetClip();
    return;
  }
  DrawPath path;
  for (const auto& r : deviceRects) path.addRectangle(r);
  applyDeviceTransform();
  clipWith(path, mode);
}

// --- saved states ----------------------------------------------------------------------------

void MetafileDevice::saveDC() {
  // The GDI state and the canvas are saved together, so each RestoreDC level undoes one canvas
  // save.
  if (saved_.size() >= kMaxSavedStates) throw MetafileError("too many saved states");
  saved_.push_back(state_);
  canvas_.save();
}

void MetafileDevice::restoreDC(int which) {
  // Negative: relative to the top; positive: the absolute level, 1 being the first save.
  const std::int64_t depth = static_cast<std::int64_t>(saved_.size());
  // At depth 3, -1 gives target 2 and pops one state, while 1 gives target 0 and pops all three.
  // 0, or a level beyond the depth, throws.
  const std::int64_t target = which < 0 ? depth + which : std::int64_t(which) - 1;
  if (which == 0 || target < 0 || target >= depth)
    throw MetafileError("RestoreDC " + std::to_string(which) + " has no saved state to return to");
  while (static_cast<std::int64_t>(saved_.size()) > target) {
    state_ = saved_.back();
    saved_.pop_back();
    canvas_.restore();
  }
}

// --- text and images -------------------------------------------------------------------------

Font MetafileDevice::canvasFont() const { return state_.font.font; }

void MetafileDevice::text(PointD reference, const std::u16string& text, std::uint32_t options, const RectD* box,
                          const std::vector<double>& advances) {
  if (inPath_) return; // text outlines in paths are not followed
  applyLogicalTransform();
  applyRop2();
  // The opaque rectangle is painted in the background colour before the empty-text return, so a
  // record with no characters still fills it.
  if (box && (options & kEtoOpaque)) {
    // The usual way of painting an opaque rectangle: it is painted even without characters.
    DrawPath rect;
    rect.addRectangle(*box);
    canvas_.fillPath(rect, Brush::solid(state_.backgroundColour), FillRule::NonZero);
  }
  if (text.empty()) return;
  const Font font = canvasFont();
  // Symbol fonts are drawn as the Unicode characters they show, so that any font can draw them.
  const std::u16string shown = text::symbolFontText(text::utf8ToUtf16(font.faceName), text);
  double width = 0;
  // The width is used only to move the current position. It is the sum of the given advances, or
  // the measured text plus the character extra for each unit.
  if (!advances.empty()) {
    for (std::size_t i = 0; i < text.size() && i < advances.size(); ++i) width += advances[i];
  } else {
    width = canvas_.measureText(shown, font) + state_.characterExtra * double(text.size());
  }
  const std::uint32_t align = state_.textAlign;
  if (align & kTaUpdateCp) reference = state_.position;
  TextStyle style;
  style.colour = state_.textColour;
  style.opaqueBackground = state_.opaqueBackground;
  style.background = state_.backgroundColour;
  style.advances = advances;
  style.characterExtra = state_.characterExtra;
  // kTaCenter and kTaBaseline serve as masks for the horizontal and vertical alignment fields.
  switch (align & kTaCenter) {
  case kTaRight: style.horizontal = HorizontalAlign::Right; break;
  case kTaCenter: style.horizontal = HorizontalAlign::Center; break;
  default: style.horizontal = HorizontalAlign::Left; break;
  }
  switch (align & kTaBaseline) {
  case kTaBottom: style.vertical = VerticalAlign::Bottom; break;
  case kTaBaseline: style.vertical = VerticalAlign::Baseline; break;
  default: style.vertical = VerticalAlign::Top; break;
  }
  const bool clipped = box && (options & kEtoClipped);
  // The clip rectangle is wrapped in a save and restore so it applies to this text only.
  if (clipped) {
    canvas_.save();
    DrawPath rect;
    rect.addRectangle(*box);
    canvas_.clip(rect, FillRule::NonZero, ClipOp::Intersect);
  }
  canvas_.drawText(reference, shown, font, style);
  if (clipped) canvas_.restore();
  if (align & kTaUpdateCp) {
    // The current position moves along the baseline in the direction of the text.
    const double angle = font.escapement * std::numbers::pi / 180;
    // The position moves by the width along the escapement angle. Right alignment moves it back,
    // centred text leaves it, and left alignment moves it forward. At 90° with width 50 and left
    // alignment, y drops by 50.
    const double advance = (align & kTaCenter) == kTaRight ? -width : (align & kTaCenter) == kTaCenter ? 0 : width;
    state_.position = {reference.x + advance * std::cos(angle), reference.y - advance * std::sin(angle)};
  }
}

void MetafileDevice::image(const Image& image, const RectD& source, const RectD& destination, std::uint32_t rop3) {
  // Images are skipped inside a path bracket or when empty. Codes that are not listed are drawn as
  // a copy, and the destination-unchanged code draws nothing.
  if (inPath_ || image.empty()) return;
  RasterOp op = RasterOp::Copy;
  switch (rop3) {
  case 0x00CC0020: op = RasterOp::Copy; break;    // SRCCOPY
  case 0x008800C6: op = RasterOp::And; break;     // SRCAND
  case 0x00EE0086: op = RasterOp::Or; break;      // SRCPAINT
  case 0x00660046: op = RasterOp::Xor; break;     // SRCINVERT
  case 0x00330008: op = RasterOp::NotCopy; break; // NOTSRCCOPY
  case 0x00AA0029: return;                        // destination unchanged
  default: break;                                 // drawn as a copy
  }
  applyLogicalTransform();
  canvas_.setRasterOp(op);
  canvas_.drawImage(image, source, destination);
}

} // namespace movelle::swf

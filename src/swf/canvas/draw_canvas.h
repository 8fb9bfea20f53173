// The drawing vocabulary shared by everything that draws: the metafile player, the file reader's
// slide and shape drawing, and the backends that turn the calls into pixels (the raster canvas)
// or into SWF shapes, texts and sprites (the Flash canvas). Producers never know which backend
// draws.
//
// Conventions
// - Coordinates are doubles in the canvas's current user space; the current transform maps them
//   to the backend's device space (pixels for the raster canvas, movie units for the Flash one).
// - Colours are packed RGBA: red in the low byte, then green, blue, alpha (255 = opaque).
// - Pens, brushes and fonts are plain values handed to each call; the canvas itself keeps only
//   the graphics state: transform, clip and raster operation. `save`/`restore` push and pop that
//   state and must be balanced by the caller.
// - Sizes (pen widths, font heights, dash lengths) are in user units and scale with the
//   transform, except where a field says "device pixels".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace movelle::swf {

// Packed colour, red in the low byte.
using Rgba = std::uint32_t;

constexpr Rgba makeRgba(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255) {
  return Rgba(red) | (Rgba(green) << 8) | (Rgba(blue) << 16) | (Rgba(alpha) << 24);
}
constexpr std::uint8_t redOf(Rgba c) { return std::uint8_t(c); }
constexpr std::uint8_t greenOf(Rgba c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t blueOf(Rgba c) { return std::uint8_t(c >> 16); }
constexpr std::uint8_t alphaOf(Rgba c) { return std::uint8_t(c >> 24); }
constexpr Rgba withAlpha(Rgba c, std::uint8_t alpha) { return (c & 0x00FFFFFFu) | (Rgba(alpha) << 24); }

struct PointD {
  double x = 0;
  double y = 0;
  friend bool operator==(const PointD&, const PointD&) = default;
};

// Edges in user units; right and bottom are exclusive as in GDI.
struct RectD {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  friend bool operator==(const RectD&, const RectD&) = default;
};

// An affine transform in the layout of a GDI world transform:
// x' = x * m11 + y * m21 + dx,  y' = x * m12 + y * m22 + dy.
struct Matrix2D {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  PointD map(PointD p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
  // This transform applied first, then `next`.
  Matrix2D then(const Matrix2D& next) const {
    return {m11 * next.m11 + m12 * next.m21, m11 * next.m12 + m12 * next.m22,
            m21 * next.m11 + m22 * next.m21, m21 * next.m12 + m22 * next.m22,
            dx * next.m11 + dy * next.m21 + next.dx, dx * next.m12 + dy * next.m22 + next.dy};
  }
  double determinant() const { return m11 * m22 - m12 * m21; }
  static Matrix2D translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix2D scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  friend bool operator==(const Matrix2D&, const Matrix2D&) = default;
};

// Which parts of a self-crossing figure are inside: GDI's ALTERNATE is even-odd, WINDING non-zero.
enum class FillRule { EvenOdd, NonZero };

// A path of figures. Arcs are kept as arcs so that vector backends can write curves; backends
// that lack arcs use `appendArcAsBeziers`.
struct PathElement {
  enum class Kind { MoveTo, LineTo, CubicTo, ArcTo, Close };
  Kind kind = Kind::MoveTo;
  // MoveTo/LineTo: points[0]. CubicTo: two control points then the end point.
  PointD points[3];
  // ArcTo: the ellipse's bounding box and the angles in degrees, counter-clockwise as seen on
  // screen where y grows downwards (the point at angle a is (cx + rx cos a, cy - ry sin a));
  // the sweep may be negative. A line joins the current point to the arc's start.
  RectD ellipse;
  double startAngle = 0;
  double sweepAngle = 0;
};

class DrawPath {
public:
  void moveTo(PointD p);
  void lineTo(PointD p);
  void cubicTo(PointD c1, PointD c2, PointD end);
  void arcTo(const RectD& ellipse, double startAngleDegrees, double sweepDegrees);
  void close();

  // Whole closed figures.
  void addRectangle(const RectD& r);
  void addEllipse(const RectD& box);
  void addRoundRect(const RectD& r, double cornerWidth, double cornerHeight);
  void addPolygon(const std::vector<PointD>& points);

  // Appends all figures of another path (used to gather a path bracket).
  void append(const DrawPath& other);
  // Every point mapped through `m` (arcs become Bézier curves first).
  DrawPath transformed(const Matrix2D& m) const;
  // Bounding box of every point, control points included; empty rectangle when empty.
  RectD controlBounds() const;

  const std::vector<PathElement>& elements() const { return elements_; }
  bool empty() const { return elements_.empty(); }
  void clear() { elements_.clear(); }
  // The point a LineTo would start from (origin when the path is empty).
  PointD currentPoint() const { return current_; }

private:
  std::vector<PathElement> elements_;
  PointD current_;
  PointD figureStart_;
};

// Splits an elliptic arc into at most four cubic Béziers appended to `out` (a line to the start
// first when `out` has a current figure, a move otherwise).
void appendArcAsBeziers(DrawPath& out, const RectD& ellipse, double startAngleDegrees, double sweepDegrees);

// The point of an ellipse at an angle (degrees, same convention as ArcTo).
PointD pointOnEllipse(const RectD& ellipse, double angleDegrees);

enum class LineCap { Flat, Square, Round };
enum class LineJoin { Miter, Bevel, Round };
enum class DashStyle { Solid, Dash, Dot, DashDot, DashDotDot, Custom };

struct Pen {
  Rgba colour = makeRgba(0, 0, 0);
  // 0 draws the thinnest line the device has (a one-pixel pen). Backends draw no line thinner
  // than one device pixel, as GDI does.
  double width = 0;
  // True for a width given in device pixels that ignores the transform (GDI cosmetic pens).
  bool cosmetic = false;
  DashStyle dash = DashStyle::Solid;
  // For DashStyle::Custom: dash and gap lengths alternating, in multiples of the pen width
  // (of one pixel for a zero-width pen). The other styles take the backend's usual patterns.
  std::vector<double> dashPattern;
  LineCap cap = LineCap::Round;
  LineJoin join = LineJoin::Round;
  double miterLimit = 10;
  // Colour of the gaps between dashes; alpha 0 leaves them transparent (GDI's transparent
  // background mode), otherwise they are painted (opaque background mode).
  Rgba gapColour = 0;
};

enum class HatchStyle { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

// The 8 x 8 device-pixel tile of a hatch, one byte per row from the top, bit 7 the leftmost
// column; set bits are drawn in the brush colour, clear bits in the background.
std::array<std::uint8_t, 8> hatchTile(HatchStyle style);

// A decoded picture: top-down rows of packed RGBA pixels.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels; // width * height entries
  bool empty() const { return width <= 0 || height <= 0; }
  Rgba at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct GradientStop {
  double offset = 0; // 0..1 along the gradient
  Rgba colour = 0;
};

struct Brush {
  enum class Style {
    Null,           // paints nothing
    Solid,          // colour
    Hatched,        // 8 x 8 device-pixel hatch tile (hatchTile) in colour over background
                    // (transparent when its alpha is 0)
    Pattern,        // pattern image tiled in device pixels from the device origin, as GDI does
    LinearGradient, // stops from gradientStart to gradientEnd, padded beyond them
    RadialGradient  // stops from gradientStart (centre) outwards to a radius of |end - start|
  };
  Style style = Style::Solid;
  Rgba colour = makeRgba(255, 255, 255);
  HatchStyle hatch = HatchStyle::Horizontal;
  Rgba background = 0;
  // For a monochrome pattern image: dark pixels take `colour` and light pixels `background`
  // (GDI's text and background colours at the time of use) instead of the image's own colours.
  bool patternIsMonochrome = false;
  std::shared_ptr<const Image> pattern;
  std::vector<GradientStop> stops;
  PointD gradientStart;
  PointD gradientEnd;

  static Brush solid(Rgba c) { Brush b; b.style = Style::Solid; b.colour = c; return b; }
  static Brush null() { Brush b; b.style = Style::Null; return b; }
};

// A logical font as GDI describes it.
struct Font {
  std::string faceName; // UTF-8
  // Height in user units: negative is the character (em) height, positive the cell height
  // (ascent + descent), 0 a default size.
  double height = 0;
  double width = 0;        // average character width, 0 for the face's natural width
  double escapement = 0;   // angle of the baseline in degrees, counter-clockwise on screen
  double orientation = 0;  // angle of each glyph in degrees (backends may follow escapement)
  int weight = 400;        // 100..900, 700 is bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charset = 1; // GDI charset: 0 ANSI, 1 default, 2 symbol, ...
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Baseline, Bottom };

struct TextStyle {
  Rgba colour = makeRgba(0, 0, 0);
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  // Advance of each character in user units (GDI's dx array); when empty the font's own
  // advances are used. Extra entries are ignored; missing ones use the font's advance.
  std::vector<double> advances;
  // Extra space added to every character (SetTextCharacterExtra), user units.
  double characterExtra = 0;
  // Opaque background mode: the text cell is filled with `background` before drawing.
  // (Rectangles painted or clipped with a text record are the producer's fills and clips.)
  bool opaqueBackground = false;
  Rgba background = makeRgba(255, 255, 255);
};

// How source pixels combine with the destination: a practical subset of the raster operations.
enum class RasterOp {
  Copy,          // source (SRCCOPY, R2_COPYPEN)
  And,           // source AND destination (SRCAND, R2_MASKPEN)
  Or,            // source OR destination (SRCPAINT, R2_MERGEPEN)
  Xor,           // source XOR destination (SRCINVERT, R2_XORPEN)
  NotCopy,       // NOT source (NOTSRCCOPY, R2_NOTCOPYPEN)
  Invert,        // NOT destination (DSTINVERT, R2_NOT)
  Black,         // BLACKNESS, R2_BLACK
  White,         // WHITENESS, R2_WHITE
  Nop            // destination unchanged (R2_NOP)
};

// What `clip` does with the current clip region.
enum class ClipOp { Intersect, Replace, Exclude, Unite };

class DrawCanvas {
public:
  virtual ~DrawCanvas() = default;

  // Graphics state. `transform` replaces the current transform (user space to device space).
  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void setTransform(const Matrix2D& userToDevice) = 0;
  virtual Matrix2D transform() const = 0;
  // Raster operation for the following fills, strokes, texts and images.
  virtual void setRasterOp(RasterOp op) = 0;

  // Clipping with a path in the current user space, kept in device space (later transforms do
  // not move it). `resetClip` and ClipOp::Replace drop every clip set before, as GDI's
  // SelectClipRgn does; `restore` brings back the clip of the matching `save`.
  virtual void clip(const DrawPath& path, FillRule rule, ClipOp op) = 0;
  virtual void resetClip() = 0;

  virtual void fillPath(const DrawPath& path, const Brush& brush, FillRule rule) = 0;
  virtual void strokePath(const DrawPath& path, const Pen& pen) = 0;

  // Draws UTF-16 text at `origin`, the point that `style`'s alignment refers to (top-left of
  // the text cell for Left/Top). Escapement rotates the text about the origin.
  virtual void drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) = 0;
  // Advance width of the text in user units (for text drawn at the current position).
  virtual double measureText(const std::u16string& text, const Font& font) = 0;

  // Draws the part `source` (image pixels) of `image` stretched into `destination` (user units).
  virtual void drawImage(const Image& image, const RectD& source, const RectD& destination) = 0;
};

} // namespace movelle::swf

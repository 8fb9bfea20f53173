// The GDI objects a metafile creates and selects: pens, brushes, fonts, regions and palettes,
// as the records describe them (sizes still in logical units).
#pragma once

#include "swf/canvas/draw_canvas.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace movelle::swf {

// Stock object ids (the high bit set in EMF records marks them).
enum : std::uint32_t {
  kWhiteBrush = 0, kLightGrayBrush = 1, kGrayBrush = 2, kDarkGrayBrush = 3, kBlackBrush = 4, kNullBrush = 5,
  kWhitePen = 6, kBlackPen = 7, kNullPen = 8, kSystemFont = 13, kDefaultGuiFont = 17, kDcBrush = 18, kDcPen = 19
};

// Pen style bits.
enum : std::uint32_t {
  kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsDashDotDot = 4, kPsNull = 5, kPsInsideFrame = 6,
  kPsUserStyle = 7, kPsAlternate = 8, kPsStyleMask = 0xF,
  kPsEndCapSquare = 0x100, kPsEndCapFlat = 0x200, kPsEndCapMask = 0xF00,
  kPsJoinBevel = 0x1000, kPsJoinMiter = 0x2000, kPsJoinMask = 0xF000,
  kPsGeometric = 0x10000
};

struct GdiPen {
  std::uint32_t style = kPsSolid;
  double width = 0; // logical units; 0 is one device pixel
  Rgba colour = makeRgba(0, 0, 0);
  bool extended = false;            // made by ExtCreatePen: caps and joins from the style
  std::vector<double> userDashes;   // PS_USERSTYLE lengths, logical units

  bool isNull() const { return (style & kPsStyleMask) == kPsNull; }
  static GdiPen stock(std::uint32_t id);
};

// Brush styles as records store them.
enum : std::uint32_t { kBsSolid = 0, kBsNull = 1, kBsHatched = 2, kBsPattern = 3, kBsDibPattern = 5, kBsDibPatternPt = 6 };

// A COLORREF (0x00BBGGRR) as an opaque colour.
constexpr Rgba colourFromColorRef(std::uint32_t colorRef) { return (colorRef & 0x00FFFFFFu) | 0xFF000000u; }

struct GdiBrush {
  enum class Kind { Solid, Null, Hatched, Pattern, MonochromePattern };
  Kind kind = Kind::Solid;
  Rgba colour = makeRgba(255, 255, 255);
  HatchStyle hatch = HatchStyle::Horizontal;
  std::shared_ptr<const Image> pattern;

  static GdiBrush solid(Rgba colour) { return {Kind::Solid, colour, HatchStyle::Horizontal, nullptr}; }
  static GdiBrush stock(std::uint32_t id);
  // A brush from a LOGBRUSH style, colour and hatch; unknown styles give a solid brush.
  static GdiBrush fromLogBrush(std::uint32_t style, Rgba colour, std::uint32_t hatch);
  // A pattern brush from a decoded bitmap; one-bit bitmaps are monochrome patterns that take
  // the text and background colours.
  static GdiBrush fromPattern(Image image, bool monochrome);
};

struct GdiFont {
  Font font; // sizes in logical units
};

// A region as a list of rectangles (device units in EMF, logical in WMF).
struct GdiRegion {
  std::vector<RectD> rects;
};

struct GdiPalette {
  std::vector<Rgba> entries;
};

using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, GdiFont, GdiRegion, GdiPalette>;

} // namespace movelle::swf

// Glyph outlines as a font definition embeds them, and the source it asks for them. Outlines are
// made only of straight and quadratic segments (the only curves SWF shapes have), in units of
// an em square of `FontMetrics::emSize` units (1024 for SWF fonts), with y pointing down.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace movelle::swf {

struct OutlinePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

// A straight segment to `to`, or a quadratic curve through `control` to `to`.
struct OutlineSegment {
  bool curved = false;
  OutlinePoint control;
  OutlinePoint to;
  friend bool operator==(const OutlineSegment&, const OutlineSegment&) = default;
};

// A closed contour: its last segment ends at `start`.
struct OutlineContour {
  OutlinePoint start;
  std::vector<OutlineSegment> segments;
};

struct GlyphOutline {
  std::vector<OutlineContour> contours; // empty for blank glyphs such as the space
  std::int32_t advance = 0;
};

struct FontMetrics {
  std::int32_t emSize = 1024;
  std::int32_t ascent = 0;  // above the baseline
  std::int32_t descent = 0; // below the baseline, positive
  std::int32_t leading = 0; // ascent + descent - emSize (the internal leading)
};

// What a font definition reads its glyphs from (the system's fonts, or a fixed set in tests).
class GlyphSource {
public:
  virtual ~GlyphSource() = default;
  virtual FontMetrics metrics() const = 0;
  // The outline and advance of a Unicode character; nothing when the font has no glyph for it.
  virtual std::optional<GlyphOutline> glyph(char32_t code) = 0;
  // Only the advance (for measuring text); nothing when there is no glyph.
  virtual std::optional<std::int32_t> advance(char32_t code) {
    const auto outline = glyph(code);
    return outline ? std::optional<std::int32_t>(outline->advance) : std::nullopt;
  }
  // The advance adjustment between two characters (0 when the font has none).
  virtual std::int32_t kerning(char32_t left, char32_t right) = 0;
};

// Builds a glyph outline from path commands given in any unit with y pointing up: points are
// scaled by `scale`, flipped vertically and rounded to whole units. Cubic curves are converted to
// quadratic ones that stay within `tolerance` output units of the original.
class OutlineBuilder {
public:
  explicit OutlineBuilder(double scale = 1.0, double tolerance = 0.5) : scale_(scale), tolerance_(tolerance) {}

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void quadTo(double cx, double cy, double x, double y);
  void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  // The finished outline; open contours are closed with a straight segment.
  GlyphOutline finish(std::int32_t advance);

private:
  struct Point {
    double x, y;
  };
  Point map(double x, double y) const { return {x * scale_, -y * scale_}; }
  static OutlinePoint round(Point p);
  void startContour(Point at);
  void addLine(Point to);
  void addQuad(Point control, Point to);
  void addCubic(Point p0, Point p1, Point p2, Point p3, int depth);
  void closeContour();

  double scale_;
  double tolerance_;
  Point current_{0, 0};
  bool open_ = false;
  GlyphOutline outline_;
};

} // namespace movelle::swf

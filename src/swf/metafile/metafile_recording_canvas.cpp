// Text records of canvas calls.
#include "swf/metafile/metafile_recording_canvas.h"

#include "text/utf.h"

#include <cmath>
#include <cstdio>

namespace movelle::swf {

namespace {

// Rounds to two decimals and prints with %g, so 3.14159 prints as "3.14". A value that rounds to
// zero is printed from 0.0, so -0.001 does not appear as "-0".
std::string number(double v) {
  char text[32];
  const double rounded = std::round(v * 100) / 100;
  std::snprintf(text, sizeof text, "%g", rounded == 0 ? 0.0 : rounded);
  return text;
}

// Prints #rrggbbaa with two hex digits per channel; the 9 characters and the terminator fit in 16
// bytes.
std::string colour(Rgba c) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", redOf(c), greenOf(c), blueOf(c), alphaOf(c));
  return text;
}

std::string bounds(const RectD& r) {
  return "[" + number(r.left) + "," + number(r.top) + " " + number(r.right) + "," + number(r.bottom) + "]";
}

// Maps the path by m, then takes its control-point bounds, so the box of a Bézier curve may reach
// past the drawn curve.
RectD deviceBounds(const DrawPath& path, const Matrix2D& m) { return path.transformed(m).controlBounds(); }

// Returns the axis-aligned box around the rectangle's four mapped corners, so a rotated rectangle
// logs its enclosing box.
RectD mapRect(const RectD& r, const Matrix2D& m) {
  DrawPath path;
  path.addRectangle(r);
  return deviceBounds(path, m);
}

const char* brushStyleName(Brush::Style style) {
  switch (style) {
  case Brush::Style::Null: return "null";
  case Brush::Style::Solid: return "solid";
  case Brush::Style::Hatched: return "hatched";
  case Brush::Style::Pattern: return "pattern";
  case Brush::Style::LinearGradient: return "linear";
  case Brush::Style::RadialGradient: return "radial";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

const char* dashName(DashStyle dash) {
  switch (dash) {
  case DashStyle::Solid: return "solid";
  case DashStyle::Dash: return "dash";
  case DashStyle::Dot: return "dot";
  case DashStyle::DashDot: return "dashdot";
  case DashStyle::DashDotDot: return "dashdotdot";
  case DashStyle::Custom: return "custom";
  }
  return "?";
}

const char* ropName(RasterOp op) {
  switch (op) {
  case RasterOp::Copy: return "copy";
  case RasterOp::And: return "and";
  case RasterOp::Or: return "or";
  case RasterOp::Xor: return "xor";
  case RasterOp::NotCopy: return "notcopy";
  case RasterOp::Invert: return "invert";
  case RasterOp::Black: return "black";
  case RasterOp::White: return "white";
  case RasterOp::Nop: return "nop";
  }
  return "?";
}

} // namespace

double NullCanvas::measureText(const std::u16string& text, const Font& font) {
  // Gives each UTF-16 unit a width of half the absolute font height, with a height of 0 taken as
  // 12. For example, "abc" at height -20 measures 30.
  const double height = font.height != 0 ? std::fabs(font.height) : 12;
  return height / 2 * double(text.size());
}

void RecordingCanvas::save() {
  // The base class's save runs before the call is logged, the same order restore uses.
  NullCanvas::save();
  calls_.push_back("save");
}

void RecordingCanvas::restore() {
  NullCanvas::restore();
  calls_.push_back("restore");
}

void RecordingCanvas::setRasterOp(RasterOp op) {
  // Only changes are logged, so setting the operation already in effect adds no line.
  if (op == rop_) return;
  rop_ = op;
  calls_.push_back(std::string("rop ") + ropName(op));
}

void RecordingCanvas::clip(const DrawPath& path, FillRule, ClipOp op) {
  // Indexed by the ClipOp value, so this order has to match the enumerator order of ClipOp.
  static const char* const names[] = {"intersect", "replace", "exclude", "unite"};
  calls_.push_back(std::string("clip ") + names[int(op)] + " " + bounds(deviceBounds(path, transform())));
}

void RecordingCanvas::resetClip() { calls_.push_back("resetclip"); }

void RecordingCanvas::fillPath(const DrawPath& path, const Brush& brush, FillRule rule) {
  calls_.push_back(std::string("fill ") + brushStyleName(brush.style) + " " + colour(brush.colour) + " " +
                   (rule == FillRule::EvenOdd ? "evenodd " : "nonzero ") + bounds(deviceBounds(path, transform())));
}

void RecordingCanvas::strokePath(const DrawPath& path, const Pen& pen) {
  // Logs the pen width in device units: the user width times the square root of |determinant|. For
  // example, a uniform scale of 2 gives determinant 4, so a width of 1 is logged as 2.
  const double scale = std::sqrt(std::fabs(transform().determinant()));
  calls_.push_back("stroke " + colour(pen.colour) + " w=" + number(pen.width * scale) + " " + dashName(pen.dash) + " " +
                   bounds(deviceBounds(path, transform())));
}

void RecordingCanvas::drawText(PointD origin, const std::u16string& text, const Font& font, const TextStyle& style) {
  static const char* const horizontal[] = {"left", "center", "right"};
  static const char* const vertical[] = {"top", "baseline", "bottom"};
  // The origin is logged in device coordinates, while the font height is logged as given, without
  // the transform.
  const PointD at = transform().map(origin);
  calls_.push_back("text \"" + text::utf16ToUtf8(text) + "\" at " + number(at.x) + "," + number(at.y) + " " +
                   horizontal[int(style.horizontal)] + "/" + vertical[int(style.vertical)] + " " +
                   colour(style.colour) + " h=" + number(font.height) + " face=" + font.faceName);
}

void RecordingCanvas::drawImage(const Image& image, const RectD& source, const RectD& destination) {
  // The source rectangle is logged as given, while the destination is logged as its mapped device
  // box.
  calls_.push_back("image " + std::to_string(image.width) + "x" + std::to_string(image.height) + " src " +
                   bounds(source) + " -> " + bounds(mapRect(destination, transform())));
}

std::string RecordingCanvas::joined() const {
  std::string out;
  // Every call, including the last, ends with a newline.
  for (const auto& call : calls_) out += call + "\n";
  return out;
}

} // namespace movelle::swf

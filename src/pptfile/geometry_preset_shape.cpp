/*
 * Turns a preset's compact definition text into a TPresetAutoShape and then into an outline for a
 * box. ParsePresetAutoShape reads the text one line at a time, keeping names, formulas and command
 * arguments as string views. PresetOutline fills one TGuideValues with the adjusts, the caller's
 * replacements and then the guides in order; PresetPathBuilder resolves each command's arguments
 * through those values, scales them from the path's own size onto the box and writes a DrawPath.
 * Each path statement yields one sub-path with its own fill, stroke and shade.
 */
#include "pptfile/geometry_preset_shape.h"

#include "pptfile/geometry_guides.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::pptfile {

namespace {

std::string_view restAfter(std::string_view line, size_t words) {
  size_t pos = 0;
  for (size_t i = 0; i < words; ++i) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
  }
  while (pos < line.size() && line[pos] == ' ') ++pos;
  return line.substr(pos);
}

// Argument words per command letter; Z and unknown letters take none, so a bare "Z" line matches.
size_t argumentCount(char kind) {
  switch (kind) {
  case 'M':
  case 'L': return 2;
  case 'A':
  case 'Q': return 4;
  case 'C': return 6;
  default: return 0;
  }
}

// Preset angles are in 60000ths of a degree: 5400000 is 90.
constexpr double kPresetUnitsPerDegree = 60000.0;

// Builds the paths of a preset in box coordinates.
class PresetPathBuilder {
public:
  PresetPathBuilder(const TGuideValues& values, const swf::RectD& box, const TPresetPath& path)
      : values_(values), box_(box) {
    // A path W of 21600 on a 216-point-wide box scales by 0.01; W 0 keeps coordinates in box
    // units.
    scaleX_ = path.Width > 0 ? box.width() / path.Width : 1.0;
    scaleY_ = path.Height > 0 ? box.height() / path.Height : 1.0;
  }

  swf::DrawPath Build(const TPresetPath& path) {
    for (const TPresetPathCommand& command : path.Commands) apply(command);
    // out_ is moved out, so each builder builds once.
    return std::move(out_);
  }

private:
  // Only scaling here; at() adds the box's top-left, and arc radii use x and y unshifted.
  double x(std::string_view token) const { return values_.Operand(token) * scaleX_; }
  double y(std::string_view token) const { return values_.Operand(token) * scaleY_; }
  swf::PointD at(std::string_view tx, std::string_view ty) const { return {box_.left + x(tx), box_.top + y(ty)}; }

  void apply(const TPresetPathCommand& c) {
    const auto& a = c.Args;
    switch (c.Kind) {
    case 'M': out_.moveTo(at(a[0], a[1])); break;
    case 'L': out_.lineTo(at(a[0], a[1])); break;
    case 'Q': {
      // Quadratic to cubic: each control point lies two thirds of the way from an end to q; p0
      // (0,0), q (3,3), p (6,0) give (2,2) and (4,2).
      const swf::PointD p0 = out_.currentPoint(), q = at(a[0], a[1]), p = at(a[2], a[3]);
      out_.cubicTo({p0.x + 2.0 / 3.0 * (q.x - p0.x), p0.y + 2.0 / 3.0 * (q.y - p0.y)},
                   {p.x + 2.0 / 3.0 * (q.x - p.x), p.y + 2.0 / 3.0 * (q.y - p.y)}, p);
      break;
    }
    case 'C': out_.cubicTo(at(a[0], a[1]), at(a[2], a[3]), at(a[4], a[5])); break;
    // Radii are scaled onto the box; the angles are not.
    case 'A': arc(x(a[0]), y(a[1]), values_.Operand(a[2]), values_.Operand(a[3])); break;
    case 'Z': out_.close(); break;
    default: break;
    }
  }

  // An arc of the ellipse with radii (rx, ry) that starts at the current point, at the visual
  // angle `start` (clockwise on screen), and sweeps `sweep`.
  void arc(double rx, double ry, double start, double sweep) {
    const double startDegrees = start / kPresetUnitsPerDegree;
    const double sweepDegrees = sweep / kPresetUnitsPerDegree;
    // Visual angles become parametric ones so the arc's ends lie in the requested directions on a
    // stretched ellipse.
    const double ts = parametric(rx, ry, startDegrees);
    const double te = parametric(rx, ry, startDegrees + sweepDegrees);
    double dt = te - ts;
    // A sweep of a full turn or more is kept as given; otherwise dt is wrapped to the sweep's
    // sign: start 350 and sweep 20 on a circle give te - ts = -340, turned into +20.
    if (std::fabs(sweepDegrees) >= 360.0) dt = sweepDegrees;
    else if (sweepDegrees > 0 && dt < 0) dt += 360.0;
    else if (sweepDegrees < 0 && dt > 0) dt -= 360.0;
    const swf::PointD from = out_.currentPoint();
    const double rad = std::numbers::pi / 180.0;
    // The centre is backed out from the current point, which lies at parametric angle ts: rx 10,
    // ts 0 and (20,5) give (10,5).
    const swf::PointD centre{from.x - rx * std::cos(ts * rad), from.y - ry * std::sin(ts * rad)};
    // Zero or negative radii or a non-finite sweep draw a straight line to the arc's end point
    // instead.
    if (rx <= 0 || ry <= 0 || !std::isfinite(dt)) {
      out_.lineTo({centre.x + rx * std::cos(te * rad), centre.y + ry * std::sin(te * rad)});
      return;
    }
    // The canvas counts angles counter-clockwise on screen.
    out_.arcTo({centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry}, -ts, -dt);
  }

  // The parametric angle (degrees) of the point of an ellipse that lies at a visual angle.
  static double parametric(double rx, double ry, double visualDegrees) {
    const double rad = visualDegrees * std::numbers::pi / 180.0;
    // For rx 2, ry 1 a visual 45 gives atan2(1.414, 0.707), about 63.4; a circle returns the
    // visual angle unchanged.
    return std::atan2(rx * std::sin(rad), ry * std::cos(rad)) * 180.0 / std::numbers::pi;
  }

  // A reference: the builder must not outlive the guide values it reads.
  const TGuideValues& values_;
  swf::RectD box_;
  double scaleX_ = 1, scaleY_ = 1;
  swf::DrawPath out_;
};

} // namespace

TPresetAutoShape ParsePresetAutoShape(const TPresetDefinitionText& text) {
  TPresetAutoShape preset;
  preset.Name = text.Name;
  std::string_view rest = text.Text;
  while (!rest.empty()) {
    const std::string_view line = NextPiece(rest, '\n');
    const std::vector<std::string_view> words = SplitWords(line);
    // The line has already been taken off `rest`, so skipping a blank line cannot loop.
    if (words.empty()) continue;
    const std::string_view head = words[0];
    // Adjusts and guides need a name and at least one formula word; the formula is the raw
    // remainder of the line.
    if ((head == "av" || head == "gd") && words.size() >= 3) {
      (head == "av" ? preset.Adjusts : preset.Guides).push_back({words[1], restAfter(line, 2)});
    } else if (head == "rect" && words.size() == 5) {
      preset.HasTextRect = true;
      for (size_t i = 0; i < 4; ++i) preset.TextRect[i] = words[i + 1];
    } else if (head == "path" && words.size() == 5) {
      TPresetPath path;
      // Path sizes and FILL are evaluated against a zero-sized box, so they are fixed at parse
      // time, not per shape.
      TGuideValues numbers(0, 0);
      path.Width = numbers.Operand(words[1]);
      path.Height = numbers.Operand(words[2]);
      path.FillMode = static_cast<int>(numbers.Operand(words[3]));
      // Any STROKE word other than "0" strokes.
      path.Stroke = words[4] != "0";
      preset.Paths.push_back(std::move(path));
    } else if (head.size() == 1 && !preset.Paths.empty() && words.size() == argumentCount(head[0]) + 1) {
      TPresetPathCommand command;
      command.Kind = head[0];
      for (size_t i = 1; i < words.size(); ++i) command.Args[i - 1] = words[i];
      preset.Paths.back().Commands.push_back(command);
    }
  }
  return preset;
}

TShapeOutline PresetOutline(const TPresetAutoShape& preset, const swf::RectD& box, const TPresetAdjusts& adjusts) {
  TGuideValues values(box.width(), box.height());
  // Defaults first, then the caller's values replace only names the preset declares, then the
  // guides, so every guide sees the final adjusts.
  for (const TPresetFormula& adjust : preset.Adjusts) values.Set(adjust.Name, values.Evaluate(adjust.Formula));
  for (const auto& [name, value] : adjusts)
    if (values.Has(name)) values.Set(name, value);
  for (const TPresetFormula& guide : preset.Guides) values.Set(guide.Name, values.Evaluate(guide.Formula));

  TShapeOutline outline;
  for (const TPresetPath& path : preset.Paths) {
    TGeometrySubPath sub;
    sub.Path = PresetPathBuilder(values, box, path).Build(path);
    // A path without any close that ends away from its start (a line) has no inside.
    const bool hasClose = std::any_of(path.Commands.begin(), path.Commands.end(),
                                      [](const TPresetPathCommand& c) { return c.Kind == 'Z'; });
    const auto& elements = sub.Path.elements();
    // The first element's first point is compared with the final pen: M 0 0, L 10 0, L 0 0 counts
    // as closed without Z.
    const bool endsAtStart = !elements.empty() && elements.front().points[0] == sub.Path.currentPoint();
    sub.Fill = path.FillMode != 0 && (hasClose || endsAtStart);
    sub.Stroke = path.Stroke;
    // FILL 2..5 map to Darken, DarkenLess, Lighten and LightenLess; other values keep Normal.
    if (path.FillMode >= 2 && path.FillMode <= 5) sub.Shade = static_cast<TFillShade>(path.FillMode - 1);
    outline.SubPaths.push_back(std::move(sub));
  }
  // The text rectangle defaults to the box; rect operands are offsets from the box's top-left.
  outline.TextRect = box;
  if (preset.HasTextRect) {
    const auto& r = preset.TextRect;
    outline.TextRect = {box.left + values.Operand(r[0]), box.top + values.Operand(r[1]),
                        box.left + values.Operand(r[2]), box.top + values.Operand(r[3])};
  }
  return outline;
}

} // namespace movelle::pptfile

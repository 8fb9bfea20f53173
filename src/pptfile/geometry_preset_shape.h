// One preset shape's definition (parsed from the compact text of geometry_preset_table.h) and
// its outline for a box. The text has one statement a line:
//   av NAME FORMULA       adjust value and its default      gd NAME FORMULA   guide, in order
//   rect L T R B          text rectangle                     path W H FILL STROKE   new path
//   M X Y, L X Y, A WR HR ST SW (arc from the current point), Q X1 Y1 X Y, C X1 Y1 X2 Y2 X Y, Z
// Arguments are guide names or numbers; a path's W and H (0 for the shape's size) scale its
// coordinates onto the box; FILL 0 is no fill (1 normal, 2-5 darkened or lightened shading).
#pragma once

#include "pptfile/geometry_outline.h"
#include "pptfile/geometry_preset_table.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace movelle::pptfile {

struct TPresetFormula {
  std::string_view Name;
  std::string_view Formula;
};

struct TPresetPathCommand {
  char Kind = 'M'; // M, L, A, Q, C or Z
  std::array<std::string_view, 6> Args{};
};

struct TPresetPath {
  double Width = 0; // 0: the shape's width
  double Height = 0;
  int FillMode = 1; // 0 none
  bool Stroke = true;
  std::vector<TPresetPathCommand> Commands;
};

struct TPresetAutoShape {
  std::string_view Name;
  std::vector<TPresetFormula> Adjusts;
  std::vector<TPresetFormula> Guides;
  bool HasTextRect = false;
  std::array<std::string_view, 4> TextRect{};
  std::vector<TPresetPath> Paths;
};

// Parses a definition; statements it does not know are skipped.
TPresetAutoShape ParsePresetAutoShape(const TPresetDefinitionText& text);

// Adjust values that replace the preset's defaults, by name ("adj", "adj1", ...).
using TPresetAdjusts = std::vector<std::pair<std::string_view, double>>;

// The preset's outline on `box`, with the given adjust values over its defaults.
TShapeOutline PresetOutline(const TPresetAutoShape& preset, const swf::RectD& box, const TPresetAdjusts& adjusts = {});

} // namespace movelle::pptfile

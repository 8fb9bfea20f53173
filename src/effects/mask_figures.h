// The outlines of a mask in the object's box (0, 0)–(Width, Height), before they become a
// shape. Outlines are filled even-odd, so one drawn inside another cuts a hole.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace movelle::effects {

struct MaskRect {
  int32_t X = 0, Y = 0, W = 0, H = 0;
  bool operator==(const MaskRect&) const = default;
};
struct MaskEllipse {
  int32_t X = 0, Y = 0, W = 0, H = 0; // bounding box
  bool operator==(const MaskEllipse&) const = default;
};
struct MaskDiamond {
  int32_t X = 0, Y = 0, W = 0, H = 0; // bounding box; the corners lie on its side midpoints
  bool operator==(const MaskDiamond&) const = default;
};
// A circle sector; angles in degrees, 0 = right, growing clockwise on screen.
struct MaskPie {
  int32_t CX = 0, CY = 0, R = 0;
  double Start = 0, Sweep = 0;
  bool operator==(const MaskPie&) const = default;
};
using MaskFigure = std::variant<MaskRect, MaskEllipse, MaskDiamond, MaskPie>;

struct MaskFigures {
  std::vector<MaskFigure> Figures;
  // Set by generators that know the mask covers the object's whole box.
  bool Whole = false;

  static MaskFigures WholeBox() { return {{}, true}; }
  MaskFigures& Add(MaskFigure figure) {
    Figures.push_back(figure);
    return *this;
  }
};

enum class MaskCoverage { Nothing, Part, Whole };
// Nothing when every outline is empty; Whole when flagged, or when the only outline left is a
// rectangle holding the box.
MaskCoverage CoverageOf(const MaskFigures& mask, int32_t width, int32_t height);

} // namespace movelle::effects

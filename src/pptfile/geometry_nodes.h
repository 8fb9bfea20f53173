// The path nodes of custom geometry: one node per segment word of pSegmentInfo (or default
// nodes made from the vertices), each naming its kind and how many vertices it uses.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace movelle::pptfile {

enum class TNodeKind : uint8_t {
  Empty = 0,
  LineTo = 1,
  CurveTo = 2,
  MoveTo = 3,
  Close = 4,
  End = 5,
  AngleEllipseTo = 6,
  AngleEllipse = 7,
  ArcTo = 8,
  Arc = 9,
  ClockwiseArcTo = 10,
  ClockwiseArc = 11,
  EllipticalQuadrantX = 12,
  EllipticalQuadrantY = 13,
  NoFill = 14,
  NoStroke = 15,
};

struct TShapeNode {
  TNodeKind Kind = TNodeKind::Empty;
  uint16_t Count = 0; // vertices used (for End: the word's low 12 bits, no vertex)
  friend bool operator==(const TShapeNode&, const TShapeNode&) = default;
};

// The node of one segment word.
TShapeNode NodeOfSegment(uint16_t word);
std::vector<TShapeNode> NodesOfSegments(std::span<const uint16_t> words);
// Nodes for geometry without segments: a line joins its two vertices; any other shape moves to
// the first vertex, draws lines through the others and, with two or more, closes.
std::vector<TShapeNode> DefaultNodes(size_t vertexCount, bool isLine);

} // namespace movelle::pptfile

/*
 * Decodes pSegmentInfo words into path nodes. The high four bits pick the segment type and the low
 * twelve bits the count. Types 10 and 11 are escapes whose next four bits pick an extended kind
 * with an 8-bit count. Counts become vertex counts, so n curves take 3n vertices.
 */
#include "pptfile/geometry_nodes.h"

#include <algorithm>

namespace movelle::pptfile {

TShapeNode NodeOfSegment(uint16_t word) {
  const uint16_t count = word & 0xFFF;
  // A line, curve or move with a count of 0 still uses one segment: 0x2000 is one curve using 3
  // vertices.
  const uint16_t atLeastOne = std::max<uint16_t>(count, 1);
  switch (word >> 12) {
  case 0:
  case 1: return {TNodeKind::LineTo, atLeastOne};
  case 2:
  case 3: return {TNodeKind::CurveTo, static_cast<uint16_t>(3 * atLeastOne)};
  case 4: return {TNodeKind::MoveTo, atLeastOne};
  case 6: return {TNodeKind::Close, 0};
  // End keeps the raw low twelve bits but uses no vertex.
  case 8: return {TNodeKind::End, count};
  case 10:
  case 11: break;
  // Types 5, 7, 9 and 12 to 15 give an Empty node.
  default: return {};
  }
  const uint16_t low = word & 0xFF;
  switch ((word >> 8) & 0xF) {
  case 0: return {TNodeKind::LineTo, std::max<uint16_t>(low, 1)};
  // Angle ellipses use vertices in threes, so a count of 7 is rounded down to 6.
  case 1: return {TNodeKind::AngleEllipseTo, static_cast<uint16_t>(low / 3 * 3)};
  case 2: return {TNodeKind::AngleEllipse, static_cast<uint16_t>(low / 3 * 3)};
  case 3: return {TNodeKind::ArcTo, low};
  case 4: return {TNodeKind::Arc, low};
  case 5: return {TNodeKind::ClockwiseArcTo, low};
  case 6: return {TNodeKind::ClockwiseArc, low};
  case 7: return {TNodeKind::EllipticalQuadrantX, low};
  case 8: return {TNodeKind::EllipticalQuadrantY, low};
  case 10: return {TNodeKind::NoFill, 0};
  case 11: return {TNodeKind::NoStroke, 0};
  default: return {};
  }
}

std::vector<TShapeNode> NodesOfSegments(std::span<const uint16_t> words) {
  std::vector<TShapeNode> nodes;
  nodes.reserve(words.size());
  for (uint16_t word : words) nodes.push_back(NodeOfSegment(word));
  return nodes;
}

std::vector<TShapeNode> DefaultNodes(size_t vertexCount, bool isLine) {
  // A line always uses the first two vertices, whatever the vertex count.
  if (isLine) return {{TNodeKind::MoveTo, 1}, {TNodeKind::LineTo, 1}};
  std::vector<TShapeNode> nodes;
  if (vertexCount == 0) return nodes;
  nodes.push_back({TNodeKind::MoveTo, 1});
  if (vertexCount >= 2) {
    // One node for all the lines: a vertex count from the file is bounded by its bytes.
    nodes.push_back({TNodeKind::LineTo, static_cast<uint16_t>(std::min<size_t>(vertexCount - 1, 0xFFFF))});
    nodes.push_back({TNodeKind::Close, 0});
  }
  return nodes;
}

} // namespace movelle::pptfile

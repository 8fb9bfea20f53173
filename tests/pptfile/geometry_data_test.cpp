// The geometry arrays of a shape's properties: read from their exact bytes, bounded by the
// bytes present, and the segment words' nodes.
#include "pptfile/geometry_custom_data.h"
#include "pptfile/geometry_nodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace movelle::pptfile {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(GeometryArrays, VerticesOfBothElementSizes) {
  // The case names tie the first three little-endian 16-bit words to count, allocated count and
  // element size. Size 8 reads 32-bit coordinates, keeping 0x80000000 and -1. Sizes 4 and 0xFFF0
  // read signed 16-bit halves (0x5430 is 21552). A count of 1000 yields only the one whole element
  // present, dropping the trailing two bytes. Allocated below count, a zero or odd size, or a bare
  // header yield nothing.
  const struct {
    const char* name;
    Bytes bytes;
    std::vector<TVertex> vertices;
  } cases[] = {
      {"eightByteElements",
       {2, 0, 2, 0, 8, 0, 0x10, 0, 0, 0, 0x20, 0, 0, 0, 0x00, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF},
       {{16, 32}, {static_cast<int32_t>(0x80000000u), -1}}},
      {"fourByteElementsAsFFF0", {2, 0, 2, 0, 0xF0, 0xFF, 0x30, 0x54, 0xFF, 0xFF, 1, 0, 2, 0}, {{21552, -1}, {1, 2}}},
      {"fourByteElements", {1, 0, 1, 0, 4, 0, 5, 0, 6, 0}, {{5, 6}}},
      {"countBeyondTheBytes", {0xE8, 0x03, 0xE8, 0x03, 4, 0, 5, 0, 6, 0, 7, 0}, {{5, 6}}},
      {"allocatedBelowCount", {2, 0, 1, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}, {}},
      {"zeroElementSize", {1, 0, 1, 0, 0, 0, 5, 0, 6, 0}, {}},
      {"oddElementSize", {1, 0, 1, 0, 3, 0, 5, 0, 6}, {}},
      {"shortHeader", {1, 0, 1, 0}, {}},
      {"empty", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadVertices(c.bytes), c.vertices);
  }
}

TEST(GeometryArrays, SegmentsFormulasTextRectsAndHandles) {
  // A formula element is four 16-bit words (flags, then three parameters). A text rectangle is
  // four 32-bit values, and a handle nine 32-bit values, of which the first, third and ninth are
  // checked.
  EXPECT_EQ(ReadSegments(Bytes{2, 0, 2, 0, 2, 0, 0x00, 0x40, 0x01, 0x60}), (std::vector<uint16_t>{0x4000, 0x6001}));
  const auto formulas = ReadFormulas(Bytes{1, 0, 1, 0, 8, 0, 0x01, 0x20, 0x40, 0x01, 0x10, 0x00, 0xFF, 0xFF});
  ASSERT_EQ(formulas.size(), 1u);
  EXPECT_EQ(formulas[0].Flags, 0x2001);
  EXPECT_EQ(formulas[0].Param1, 0x140);
  EXPECT_EQ(formulas[0].Param2, 0x10);
  EXPECT_EQ(formulas[0].Param3, 0xFFFF);
  const auto rects = ReadTextRects(Bytes{1, 0, 1, 0, 16, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0});
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], (std::array<int32_t, 4>{1, 2, 3, 4}));
  Bytes handle{1, 0, 1, 0, 36, 0};
  for (uint8_t v = 1; v <= 9; ++v) handle.insert(handle.end(), {v, 0, 0, 0});
  const auto handles = ReadHandles(handle);
  ASSERT_EQ(handles.size(), 1u);
  EXPECT_EQ(handles[0].Flags, 1);
  EXPECT_EQ(handles[0].PositionY, 3);
  EXPECT_EQ(handles[0].RangeYMax, 9);
  EXPECT_TRUE(ReadFormulas(Bytes{1, 0, 1, 0, 8, 0, 1, 2, 3}).empty()) << "the element does not fit";
}

TEST(GeometryArrays, PolarHandlesScaleTheirAdjustValue) {
  TCustomGeometry geometry;
  // Handles flagged 0x8 at y 600 and 263 have their adjust divided by 65536 (65536 gives 1, 131072
  // gives 2). The one at 400 and the unflagged one keep theirs.
  geometry.Handles = {{0x8, 0, 600}, {0x8, 0, 400}, {0, 0, 100}, {0x8, 0, 263}};
  geometry.Adjusts = {65536.0, 65536.0, 65536.0, 131072.0};
  ApplyPolarHandleScaling(geometry);
  EXPECT_EQ(*geometry.Adjusts[0], 1.0);
  EXPECT_EQ(*geometry.Adjusts[1], 65536.0) << "y position between 263 and 597";
  EXPECT_EQ(*geometry.Adjusts[2], 65536.0) << "not polar";
  EXPECT_EQ(*geometry.Adjusts[3], 2.0);
}

TEST(GeometryNodes, SegmentWords) {
  const struct {
    uint16_t word;
    TShapeNode node;
  } cases[] = {
      {0x0000, {TNodeKind::LineTo, 1}},        {0x0003, {TNodeKind::LineTo, 3}},
      {0x1002, {TNodeKind::LineTo, 2}},        {0x2000, {TNodeKind::CurveTo, 3}},
      {0x2002, {TNodeKind::CurveTo, 6}},       {0x3001, {TNodeKind::CurveTo, 3}},
      {0x4000, {TNodeKind::MoveTo, 1}},        {0x6001, {TNodeKind::Close, 0}},
      {0x8000, {TNodeKind::End, 0}},           {0x8123, {TNodeKind::End, 0x123}},
      {0xA000, {TNodeKind::LineTo, 1}},        {0xA005, {TNodeKind::LineTo, 5}},
      {0xA107, {TNodeKind::AngleEllipseTo, 6}}, {0xA203, {TNodeKind::AngleEllipse, 3}},
      {0xA304, {TNodeKind::ArcTo, 4}},         {0xA404, {TNodeKind::Arc, 4}},
      {0xA508, {TNodeKind::ClockwiseArcTo, 8}}, {0xA604, {TNodeKind::ClockwiseArc, 4}},
      {0xA701, {TNodeKind::EllipticalQuadrantX, 1}}, {0xB802, {TNodeKind::EllipticalQuadrantY, 2}},
      {0xAA00, {TNodeKind::NoFill, 0}},        {0xAB00, {TNodeKind::NoStroke, 0}},
      {0xA900, {TNodeKind::Empty, 0}},         {0x5000, {TNodeKind::Empty, 0}},
      {0xC000, {TNodeKind::Empty, 0}},         {0xFFFF, {TNodeKind::Empty, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(NodeOfSegment(c.word), c.node);
  }
}

TEST(GeometryNodes, DefaultNodes) {
  // One vertex gives only a move, three give move, two-point line and close. With the line flag
  // set, five vertices still give one move and one line.
  EXPECT_TRUE(DefaultNodes(0, false).empty());
  EXPECT_EQ(DefaultNodes(1, false), (std::vector<TShapeNode>{{TNodeKind::MoveTo, 1}}));
  EXPECT_EQ(DefaultNodes(3, false),
            (std::vector<TShapeNode>{{TNodeKind::MoveTo, 1}, {TNodeKind::LineTo, 2}, {TNodeKind::Close, 0}}));
  EXPECT_EQ(DefaultNodes(5, true), (std::vector<TShapeNode>{{TNodeKind::MoveTo, 1}, {TNodeKind::LineTo, 1}}));
}

} // namespace
} // namespace movelle::pptfile

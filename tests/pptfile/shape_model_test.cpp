// The slide, master and shape model on built presentations: anchors, rotation and flips,
// groups mapping their children, placeholders inheriting from master shapes, scheme colours,
// master chains that loop, lazy and eager drawing reads, and limits on damaged drawings.
#include "pptfile/group_shape.h"
#include "pptfile/master.h"
#include "pptfile/read_error.h"
#include "pptfile/shape.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/shape_types.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "document_builder.h"
#include "officeart_builder.h"
#include "slide_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using namespace test;
using ::testing::HasSubstr;

// One row of the rotation table. The rectangle is always anchored at 50,75 to 150,125 points, and
// only its flags and stored rotation vary, so every expected box is either that rectangle or the
// same rectangle turned about its centre at 100,100.
struct TurnCase {
  const char* name;
  uint32_t flags;
  uint32_t storedRotation; // clockwise 16.16 degrees
  float rotation;          // counter-clockwise, after flips are folded in
  bool flipH, flipV;
  // Expected edges in points after the turn. A quarter turn of the 100 by 50 box about 100,100
  // gives a 50 by 100 box, which is 75,50 to 125,150; a half turn leaves the edges where they
  // were.
  TRectF box;
};

// With 16.16 degrees, the high half of 0xFFE20000 is -30 clockwise, that is 30 counter-clockwise.
// With both flips this becomes 30 + 180 = 210 with no flips left. With one flip it becomes 360 -
// 30 = 330 and the flip is kept, as the expected columns show.
const TurnCase kTurns[] = {
    {"no turn", 0, 0, 0, false, false, {50, 75, 150, 125}},
    {"both flips and 30 degrees become 210 without flips", 0xC0, 0xFFE20000, 210, false, false, {50, 75, 150, 125}},
    {"one flip and 30 degrees become 330", 0x40, 0xFFE20000, 330, true, false, {50, 75, 150, 125}},
    {"one flip without rotation stays", 0x80, 0, 0, false, true, {50, 75, 150, 125}},
    {"a quarter turn exchanges width and height about the centre", 0, 0xFFA60000, 90, false, false, {75, 50, 125, 150}},
    {"three quarters likewise", 0, 0x005A0000, 270, false, false, {75, 50, 125, 150}},
    {"half a turn keeps the box", 0, 0x00B40000, 180, false, false, {50, 75, 150, 125}},
};

// Each row builds its own presentation, so no shape state carries from one row to the next;
// SCOPED_TRACE names the failing row.
TEST(ShapeModel, RotationFlipsAndTurnedBoxes) {
  for (const TurnCase& c : kTurns) {
    SCOPED_TRACE(c.name);
    const auto p = buildPresentation({master(kMasterId)},
                                     {slide(256, rectangle(2, 50, 75, 150, 125, c.flags, {{prop::kRotation, c.storedRotation}}))});
    const TShape& shape = onlyShape(*p);
    EXPECT_FLOAT_EQ(shape.Rotation, c.rotation);
    EXPECT_EQ(shape.FlipH(), c.flipH);
    EXPECT_EQ(shape.FlipV(), c.flipV);
    // The four edges are compared as one TRectF, so a mismatch reports the whole box at once.
    EXPECT_EQ((TRectF{shape.Left, shape.Top, shape.Right, shape.Bottom}), c.box);
  }
}

TEST(ShapeModel, ShapeIdsKindsAndTheBackground) {
  // The background container is passed to drawing() on its own, so it must not appear among the
  // three counted shapes.
  const Bytes background = shapeContainer({fsp(1, 1025, 0xC00), fopt({{prop::kFillType, 0}})});
  const Bytes shapes = concat({rectangle(2, 0, 0, 10, 10),
                               shapeContainer({fsp(20, 3, 0xA00), clientAnchor(0, 0, 80, 0)}),
                               shapeContainer({fsp(75, 4, 0xA00), fopt({{0x4000 | prop::kPib, 1}}), clientAnchor(0, 0, 8, 8)})});
  // The slide container is assembled here rather than with slide(), because slide() has no way to
  // pass a background to drawing().
  const auto p = buildPresentation(
      {master(kMasterId)},
      {{256, container(rt::kSlide, {slideAtom(kMasterId, kFollowAll), drawing(shapes, background)})}});
  TSlide& s = *p->Model().Slides().at(0);
  // Loaded() is checked before the first Shapes() call on purpose; Shapes() is what triggers the
  // read, so swapping these lines would defeat the check.
  EXPECT_FALSE(s.Loaded()) << "the drawing waits for its first use";
  ASSERT_NE(s.Shapes(), nullptr);
  EXPECT_TRUE(s.Loaded());
  ASSERT_EQ(s.Shapes()->Count(), 3u);
  EXPECT_EQ(s.Shapes()->Item(0).Kind, shape_kind::kShape);
  EXPECT_EQ(s.Shapes()->Item(0).Preset, 1);
  EXPECT_TRUE(s.Shapes()->Item(0).Fill()) << "a rectangle is filled by default";
  EXPECT_TRUE(s.Shapes()->Item(0).Line());
  EXPECT_EQ(s.Shapes()->Item(1).Kind, shape_kind::kLine);
  EXPECT_FALSE(s.Shapes()->Item(1).Fill()) << "a line is not filled unless it says so";
  const TShape& picture = s.Shapes()->Item(2);
  EXPECT_EQ(picture.Kind, shape_kind::kPicture);
  ASSERT_TRUE(picture.PictureFormat);
  EXPECT_EQ(picture.PictureFormat->PictureIndex, 0);
  EXPECT_FALSE(picture.Line()) << "a picture has no line unless it says so";
  // FindById is compared by address with the listed picture, so it must return the stored shape
  // itself; an id not in the list gives null.
  EXPECT_EQ(s.Shapes()->FindById(4), &picture);
  EXPECT_EQ(s.Shapes()->FindById(99), nullptr);
  ASSERT_NE(s.Background(), nullptr);
  EXPECT_TRUE(s.Background()->IsBackground);
  // The background has no client anchor of its own, yet its box is expected to end at 720 by 540
  // points.
  EXPECT_EQ(s.Background()->Right, 720) << "the background covers the page";
  EXPECT_EQ(s.Background()->Bottom, 540);
  EXPECT_EQ(s.DrawingId, 1u);
}

// The group record sets a child space of 1000 by 500. The anchor 800,800,2400,1600 in eighths of a
// point is 100,100,300,200 points, so the 200 points of width over 1000 units give a scale of 0.2.
// The nested group sits at 500,0,1000,250 in that space.
TEST(ShapeModel, GroupsMapChildrenIntoTheirPlace) {
  const Bytes nested = groupContainer({shapeContainer({groupRecord(0, 0, 10, 10), fsp(0, 6, 0x203), childAnchor(500, 0, 1000, 250)}),
                                       shapeContainer({fsp(1, 7, 0x202), childAnchor(0, 0, 5, 5)})});
  const Bytes group = groupContainer({shapeContainer({groupRecord(0, 0, 1000, 500), fsp(0, 3, 0x201), clientAnchor(800, 800, 2400, 1600)}),
                                      shapeContainer({fsp(1, 4, 0x202), childAnchor(500, 250, 1000, 500)}), nested});
  const auto p = buildPresentation({master(kMasterId)}, {slide(256, group)});
  TShapes& shapes = *p->Model().Slides().at(0)->Shapes();
  ASSERT_EQ(shapes.Count(), 1u);
  // ASSERT stops the test before the cast result is used if the top shape was not built as a
  // TGroupShape.
  auto* g = dynamic_cast<TGroupShape*>(&shapes.Item(0));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Kind, shape_kind::kGroup);
  EXPECT_TRUE(g->ChildBoundsFromGroupRecord);
  EXPECT_DOUBLE_EQ(g->ScaleX, 0.2);
  ASSERT_EQ(g->Children().Count(), 2u);
  const TShape& child = g->Children().Item(0);
  // The child at 500,250,1000,500 maps to 100 + 500*0.2 = 200, 100 + 250*0.2 = 150, 100 + 1000*0.2
  // = 300 and 100 + 500*0.2 = 200.
  EXPECT_EQ((TRectF{child.Left, child.Top, child.Right, child.Bottom}), (TRectF{200, 150, 300, 200}));
  // Id 7 lives two group levels down, so this lookup on the top-level list only succeeds if
  // FindById searches inside groups.
  const TShape* grandChild = shapes.FindById(7);
  ASSERT_NE(grandChild, nullptr) << "found through the nested group";
  // The nested group lands at 200,100,300,150. Its 10 by 10 child space therefore scales by 10
  // across and 5 down, so the child at 0,0,5,5 becomes 200,100,250,125.
  EXPECT_EQ((TRectF{grandChild->Left, grandChild->Top, grandChild->Right, grandChild->Bottom}), (TRectF{200, 100, 250, 125}));
}

// There is no group record here, so the child space comes from the children's anchors, which span
// 0,10 to 400,10 with zero height. The anchor is 0,10 to 200,10 points, also of zero height.
TEST(ShapeModel, GroupOfHorizontalLinesKeepsAVerticalScaleOfOne) {
  const Bytes group = groupContainer({shapeContainer({fsp(0, 3, 0x201), clientAnchor(0, 80, 1600, 80)}),
                                      shapeContainer({fsp(20, 4, 0x202), childAnchor(0, 10, 100, 10)}),
                                      shapeContainer({fsp(20, 5, 0x202), childAnchor(100, 10, 400, 10)})});
  const auto p = buildPresentation({master(kMasterId)}, {slide(256, group)});
  const auto& g = dynamic_cast<TGroupShape&>(p->Model().Slides().at(0)->Shapes()->Item(0));
  EXPECT_FALSE(g.ChildBoundsFromGroupRecord);
  // 200 points over 400 child units gives 0.5. The zero-height span must not yield a zero or
  // undefined vertical scale, so 1.0 is expected.
  EXPECT_DOUBLE_EQ(g.ScaleX, 0.5);
  EXPECT_DOUBLE_EQ(g.ScaleY, 1.0);
  // The second line's child anchor runs from 100 to 400, which gives 100*0.5 = 50 and 400*0.5 =
  // 200.
  EXPECT_FLOAT_EQ(g.Children().Item(1).Left, 50);
  EXPECT_FLOAT_EQ(g.Children().Item(1).Right, 200);
}

// One inner group plus forty wrapping groups gives 41 levels of nesting, which is more than the
// reader is expected to accept.
TEST(ShapeModel, GroupsNestedTooDeeplyAreAnError) {
  Bytes group = groupContainer({shapeContainer({fsp(0, 9, 0x203)}), rectangle(10, 0, 0, 1, 1)});
  // Wrapper ids 100 to 139 stay distinct from the inner ids 9 and 10, so the error can only come
  // from depth and not from repeated ids.
  for (int i = 0; i < 40; ++i) group = groupContainer({shapeContainer({fsp(0, 100 + i, 0x203)}), group});
  const auto p = buildPresentation({master(kMasterId)}, {slide(256, group)});
  TSlide& s = *p->Model().Slides().at(0);
  // try/catch is used instead of EXPECT_THROW so that the error message can be checked as well.
  try {
    s.Shapes();
    FAIL() << "no error";
  } catch (const ReadError& error) {
    EXPECT_THAT(error.what(), HasSubstr("nested"));
  }
  // The failed read still marks the slide loaded, so the second Shapes() call returns whatever was
  // kept instead of throwing again.
  EXPECT_TRUE(s.Loaded()) << "a failed read is not retried";
  EXPECT_NO_THROW(s.Shapes());
}

struct FillLineCase {
  const char* name;
  uint16_t shapeType;
  std::vector<PropertyEntry> properties;
  bool filled, lined;
};

// Shape type 1 is the rectangle used elsewhere in this file; 19, 185 and 33 are the open outlines
// named in the rows.
const FillLineCase kFillLineCases[] = {
    {"a rectangle has both by default", 1, {}, true, true},
    {"the geometry forbids the fill", 1, {{prop::kGeometryBooleans, 0x00010000}}, false, true},
    {"the geometry forbids the line", 1, {{prop::kGeometryBooleans, 0x00080000}}, true, false},
    {"a forbidden fill stays off when the fill is asked for",
     1, {{prop::kGeometryBooleans, 0x00010000}, {prop::kFillBooleans, 0x00100010}}, false, true},
    {"geometry booleans without use bits change nothing", 1, {{prop::kGeometryBooleans, 0}}, true, true},
    {"an arc is an open outline", 19, {}, false, true},
    {"an arc filled on purpose", 19, {{prop::kFillBooleans, 0x00100010}}, true, true},
    {"a bracket pair is an open outline", 185, {}, false, true},
    {"a bent connector likewise", 33, {}, false, true},
};

TEST(ShapeModel, FillAndLineAsTheGeometryAndTheTypeAllow) {
  for (const FillLineCase& c : kFillLineCases) {
    SCOPED_TRACE(c.name);
    // Every row uses shape id 2 and the anchor 0,0 to 80,80 in eighths of a point; only the type
    // and the property entries vary.
    const Bytes shape = shapeContainer({fsp(c.shapeType, 2, 0xA00), fopt(c.properties), clientAnchor(0, 0, 80, 80)});
    const auto p = buildPresentation({master(kMasterId)}, {slide(256, shape)});
    const TShape& built = onlyShape(*p);
    // Fill() and Line() return null when the shape has no fill or outline, so presence is compared
    // as a boolean.
    EXPECT_EQ(built.Fill() != nullptr, c.filled);
    EXPECT_EQ(built.Line() != nullptr, c.lined);
  }
}

// The primary table sets the fill booleans first, and the tertiary table then overrides only the
// bits whose use bits it carries, as the rows show.
TEST(ShapeModel, TertiaryFillBooleansChangeOnlyTheBitsTheyUse) {
  const struct {
    const char* name;
    uint32_t primary, tertiary;
    bool filled;
  } cases[] = {
      {"only fUseShapeAnchor given there keeps the fill", 0x00100010, 0x00200020, true},
      {"fFilled turned off there", 0x00100010, 0x00100000, false},
      {"fFilled turned on there", 0x00100000, 0x00100010, true},
      {"a value bit without its use bit changes nothing", 0x00100000, 0x00000010, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The primary FOPT comes before the tertiary one inside the container, which is the order in
    // which the overriding is expected to apply.
    const Bytes shape = shapeContainer({fsp(1, 2, 0xA00), fopt({{prop::kFillBooleans, c.primary}}),
                                        fopt({{prop::kFillBooleans, c.tertiary}}, {}, rt::kOfficeArtTertiaryFOPT),
                                        clientAnchor(0, 0, 80, 80)});
    const auto p = buildPresentation({master(kMasterId)}, {slide(256, shape)});
    EXPECT_EQ(onlyShape(*p).Fill() != nullptr, c.filled);
  }
}

// The master title is explicitly filled. The slide title links to it through kMasterShape 3, while
// its own geometry forbids a fill, so the forbidden fill must win over the inherited one.
TEST(ShapeModel, AForbiddenFillIsNotTakenFromTheMasterShape) {
  const Bytes masterTitle = shapeContainer({fsp(1, 3, 0xA00), fopt({{prop::kFillBooleans, 0x00100010}}),
                                            clientAnchor(0, 0, 800, 400), placeholderData(1)});
  const Bytes slideTitle =
      shapeContainer({fsp(1, 2, 0xA20), fopt({{prop::kMasterShape, 3}, {prop::kGeometryBooleans, 0x00010000}}),
                      clientAnchor(80, 80, 880, 480), placeholderData(13)});
  const auto p = buildPresentation({master(kMasterId, masterTitle)}, {slide(256, slideTitle)});
  const TShape& title = onlyShape(*p);
  ASSERT_NE(title.GetMasterShape(), nullptr);
  EXPECT_NE(title.GetMasterShape()->Fill(), nullptr);
  EXPECT_EQ(title.Fill(), nullptr);
}

TEST(ShapeModel, APlaceholderThatTurnsFillAndLineOffDoesNotTakeTheMasterShapes) {
  const Bytes masterTitle = shapeContainer({fsp(1, 3, 0xA00),
                                            fopt({{prop::kFillBooleans, 0x00100010}, {prop::kLineBooleans, 0x00080008}}),
                                            clientAnchor(0, 0, 800, 400), placeholderData(1)});
  // Both groups set their use bit with the value bit clear, so fill and line are turned off
  // explicitly, and the master shape's fill and line must not be taken.
  const Bytes slideTitle = shapeContainer(
      {fsp(1, 2, 0xA20), fopt({{prop::kMasterShape, 3}, {prop::kFillBooleans, 0x00100000}, {prop::kLineBooleans, 0x00080000}}),
       clientAnchor(80, 80, 880, 480), placeholderData(13)});
  const auto p = buildPresentation({master(kMasterId, masterTitle)}, {slide(256, slideTitle)});
  const TShape& title = onlyShape(*p);
  ASSERT_NE(title.GetMasterShape(), nullptr);
  EXPECT_NE(title.GetMasterShape()->Fill(), nullptr);
  EXPECT_NE(title.GetMasterShape()->Line(), nullptr);
  EXPECT_EQ(title.Fill(), nullptr);
  EXPECT_EQ(title.Line(), nullptr);
}

TEST(ShapeModel, PlaceholdersTakeFormatsFromTheirMasterShape) {
  const Bytes masterTitle = shapeContainer({fsp(1, 3, 0xA00),
                                            fopt({{prop::kFillColor, 0x08000004}, {prop::kFillBooleans, 0x00100010}}),
                                            clientAnchor(0, 0, 800, 400), placeholderData(1)});
  // The slide title gives only kMasterShape, so every format it has comes from master shape 3.
  const Bytes slideTitle = shapeContainer({fsp(1, 2, 0xA20), fopt({{prop::kMasterShape, 3}}), clientAnchor(80, 80, 880, 480),
                                           placeholderData(13)});
  const auto p = buildPresentation({master(kMasterId, masterTitle)}, {slide(256, slideTitle)});
  const TShape& title = onlyShape(*p);
  EXPECT_EQ(title.Kind, shape_kind::kPlaceholder);
  ASSERT_TRUE(title.PlaceHolder);
  EXPECT_EQ(title.PlaceHolder->PlaceholderType, 13);
  // FillFormat is the shape's own format and stays empty, while Fill() below falls back to the
  // master shape.
  EXPECT_FALSE(title.FillFormat) << "a placeholder is not filled unless it says so";
  ASSERT_NE(title.GetMasterShape(), nullptr);
  EXPECT_EQ(title.GetMasterShape()->Id, 3u);
  ASSERT_NE(title.Fill(), nullptr);
  // 0x08000004 selects scheme entry 4, and entry 4 of kScheme is 0x00FF00.
  EXPECT_EQ(title.Fill()->ForeColor, 0x00FF00u) << "scheme colour 4 of the master";
}

TEST(ShapeModel, SchemeColoursFollowTheMasterOrTheSlide) {
  const Bytes ownScheme = colorScheme({1, 2, 3, 4, 5, 6, 7, 8});
  const std::vector<PropertyEntry> schemeFill = {{prop::kFillColor, 0x08000006}, {prop::kLineColor, 0x08000009}};
  // Both slides hold the same rectangle. The first follows the master through kFollowAll, while
  // the second has flags 0 and carries its own scheme {1..8}.
  const auto p = buildPresentation(
      {master(kMasterId)},
      {slide(256, rectangle(2, 0, 0, 10, 10, 0, schemeFill), kFollowAll, ownScheme),
       slide(257, rectangle(2, 0, 0, 10, 10, 0, schemeFill), 0, ownScheme)});
  const TShape& following = onlyShape(*p, 0);
  // Entry 6 of kScheme is 0x00FFFF.
  EXPECT_EQ(following.Fill()->ForeColor, 0x00FFFFu) << "entry 6 of the master's scheme";
  EXPECT_EQ(following.Line()->Color, 0xFFFFFFu) << "index 8 or above of a followed scheme is white";
  const TShape& own = onlyShape(*p, 1);
  EXPECT_EQ(own.Fill()->ForeColor, 7u) << "entry 6 of the slide's own scheme";
  // Index 9 is past the slide's own eight entries, and a slide that does not follow its master
  // leaves it unresolved instead of falling back to white.
  EXPECT_EQ(own.Line()->Color, kUnresolvedColor);
  // Per the expected values, a 0xFE high byte keeps the low 24 bits as they are, while 0x08000002
  // takes entry 2 of the slide's scheme, which is 3.
  EXPECT_EQ(p->Model().Slides().at(1)->ResolveColor(0xFE123456), 0x123456u);
  EXPECT_EQ(p->Model().Slides().at(1)->ResolveColor(0x08000002), 3u);
}

TEST(ShapeModel, MasterSchemeIsTheMastersOwnNotItsLastAlternative) {
  // The scheme with instance 6 comes last, yet SchemeColor(0) must read from the instance 1
  // scheme, whose entry 0 is 1.
  const Bytes schemes = concat({colorScheme({1, 2, 3, 4, 5, 6, 7, 8}, 1), colorScheme({9, 9, 9, 9, 9, 9, 9, 9}, 6)});
  const auto p = buildPresentation({master(kMasterId, {}, 0, schemes)}, {});
  EXPECT_EQ(p->Model().Masters().at(0)->SchemeColor(0), 1u);
}

TEST(ShapeModel, SystemColoursStartFromTheShapesOwnColours) {
  const auto p = buildPresentation(
      {master(kMasterId)},
      {slide(256, rectangle(2, 0, 0, 10, 10, 0,
                            {{prop::kFillColor, 0x003366FF}, {prop::kFillBackColor, 0x108001F0}, {prop::kLineColor, 0x100006F0}}))});
  const TShape& shape = onlyShape(*p);
  // Halving each channel of 0x3366FF gives 0x19, 0x33 and 0x7F.
  EXPECT_EQ(shape.Fill()->BackColor, 0x19337Fu) << "the fill colour darkened by half";
  EXPECT_EQ(shape.Line()->Color, 0xFFFFFFu) << "the fill colour through a threshold of 0";
}

TEST(ShapeModel, MasterChainsThatLoopAreCut) {
  const uint32_t other = kMasterId + 1, self = kMasterId + 2;
  // kMasterId and other point at each other, and self points at itself; the one slide uses
  // kMasterId.
  const auto p = buildPresentation({master(kMasterId, {}, other), master(other, {}, kMasterId), master(self, {}, self)},
                                   {slide(256, {})});
  const auto& masters = p->Model().Masters();
  int linked = 0;
  for (const auto& m : masters) linked += m->Master() != nullptr;
  // Of the three links, only one link of the pair survives.
  EXPECT_EQ(linked, 1) << "one link of the pair and the self link are dropped";
  EXPECT_EQ(masters.at(2)->Master(), nullptr);
  int loopWarnings = 0;
  // One warning is expected for the pair and one for the self link.
  for (const auto& warning : p->Warnings()) loopWarnings += warning.find("refers back to itself") != std::string::npos;
  EXPECT_EQ(loopWarnings, 2);
  for (const auto& m : masters) {
    // With FollowMasterScheme on everywhere, SchemeColor follows whatever links remain; each call
    // has to return rather than walk a loop forever.
    m->FollowMasterScheme = true;
    EXPECT_EQ(m->SchemeColor(1), 0u) << "a walk up the chain ends";
  }
  // Cutting the loops changes only links between masters; the slide still points at its first
  // master.
  EXPECT_EQ(p->Model().Slides().at(0)->Master(), masters.at(0).get());
}

TEST(ShapeModel, TitlesAndDrawingsOfClosedFiles) {
  // KeepOpen false closes the file once it is built, so everything checked below must already have
  // been read while it was open.
  const auto p = buildPresentation({master(kMasterId)}, {slide(256, {}), slide(257, {}), slide(258, rectangle(2, 0, 0, 1, 1))},
                                   {}, {.ReadTimings = false, .KeepOpen = false});
  EXPECT_FALSE(p->IsOpen());
  // The third slide has no title text of its own, and its expected title comes from its position.
  EXPECT_EQ(p->Model().Slides().at(2)->GetTitle(), u"Slide 3");
  EXPECT_TRUE(p->Model().Slides().at(2)->Loaded()) << "read while the file was open";
  ASSERT_NE(p->Model().Slides().at(2)->Shapes(), nullptr);
  EXPECT_EQ(p->Model().Slides().at(2)->Shapes()->Count(), 1u);
}

TEST(ShapeModel, DamagedShapeRecordsAreErrorsThatKeepEarlierShapes) {
  // An FSP atom with only 4 bytes of data, placed after an intact rectangle.
  const Bytes shortAtom = shapeContainer({record(2, 1, rt::kOfficeArtFSP, Bytes(4, 0))});
  const auto p = buildPresentation({master(kMasterId)}, {slide(256, concat({rectangle(2, 0, 0, 1, 1), shortAtom}))});
  TSlide& s = *p->Model().Slides().at(0);
  // The first Shapes() call reports the damage. The second returns the list with the rectangle
  // read before the damaged atom.
  EXPECT_THROW(s.Shapes(), ReadError);
  ASSERT_NE(s.Shapes(), nullptr);
  EXPECT_EQ(s.Shapes()->Count(), 1u);
}

} // namespace
} // namespace movelle::pptfile

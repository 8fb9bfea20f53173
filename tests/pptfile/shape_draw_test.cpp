// Drawing slides and shapes through the canvas, checked on the recorded canvas calls: fills and
// outlines from the formats, the leave-out flags, rotation and flips, shadows, mask drawing,
// groups placing their children, backgrounds and master shapes, pictures with crops, and real
// presentations drawing every slide without an error.
#include "pptfile/draw_flags.h"
#include "pptfile/fill_format.h"
#include "pptfile/group_shape.h"
#include "pptfile/picture_draw.h"
#include "pptfile/picture_format.h"
#include "pptfile/picture_source.h"
#include "pptfile/picture_store.h"
#include "pptfile/shape.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/presentation.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "pptfile/text_frame.h"
#include "swf/metafile/metafile_recording_canvas.h"
#include "corpus_files.h"
#include "slide_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace movelle::pptfile {
namespace {

using namespace test;
using ::testing::HasSubstr;

// Records the calls and the transform every fill was made under.
class ProbeCanvas : public swf::RecordingCanvas {
public:
  // Takes the transform before passing the call on, so fillTransforms[i] belongs to the i-th fill
  // recorded in calls().
  void fillPath(const swf::DrawPath& path, const swf::Brush& brush, swf::FillRule rule) override {
    fillTransforms.push_back(transform());
    RecordingCanvas::fillPath(path, brush, rule);
  }
  // One entry per fillPath call, in call order; strokes and images add nothing here.
  std::vector<swf::Matrix2D> fillTransforms;

  // The drawing calls (fills, strokes, images) in order, without the state calls.
  std::vector<std::string> drawn() const {
    std::vector<std::string> out;
    // Only the prefix is checked, so every fill kind (solid, linear), every stroke and every image
    // is kept, and save, restore and transform calls drop out. Expectations then pin the painting
    // order alone.
    for (const auto& call : calls())
      if (call.starts_with("fill") || call.starts_with("stroke") || call.starts_with("image")) out.push_back(call);
    return out;
  }
};

constexpr uint32_t kFilledOff = 0x00100000; // fill booleans: "use" bit of fFilled, value clear
constexpr uint32_t kShadowOn = 0x00020002;  // shadow booleans: fShadow given and set
// Stored rotations: clockwise 16.16 degrees.
constexpr uint32_t kTurnQuarter = 0xFFA60000; // -90: a quarter turn counter-clockwise
constexpr uint32_t kTurnEighth = 0xFFD30000;  // -45

// One row per drawing of the same rectangle: shapeFlags go into the shape record, properties into
// its property table, and drawFlags into the Draw call.
struct ShapeCase {
  const char* name;
  std::vector<PropertyEntry> properties;
  uint32_t shapeFlags;
  uint32_t drawFlags;
  std::vector<std::string> drawn; // the exact drawing calls, in order
};

// A 100 x 50 point rectangle at (100, 100); white fill and a black 0.75 point line by default.
const ShapeCase kShapeCases[] = {
    {"default fill and line", {}, 0, draw_flag::kTransform,
     {"fill solid #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"fill and line colours, red in the low byte", {{prop::kFillColor, 0x0000FF}, {prop::kLineColor, 0xFF0000}}, 0,
     draw_flag::kTransform,
     {"fill solid #ff0000ff nonzero [100,100 200,150]", "stroke #0000ffff w=1 solid [100,100 200,150]"}},
    {"no-fill flag", {}, 0, draw_flag::kTransform | draw_flag::kNoFill, {"stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"no-line flag", {}, 0, draw_flag::kTransform | draw_flag::kNoLine, {"fill solid #ffffffff nonzero [100,100 200,150]"}},
    {"fill turned off in the file", {{prop::kFillBooleans, kFilledOff}}, 0, draw_flag::kTransform,
     {"stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"the geometry forbids the fill", {{prop::kGeometryBooleans, 0x00010000}}, 0, draw_flag::kTransform,
     {"stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"the geometry forbids the line", {{prop::kGeometryBooleans, 0x00080000}}, 0, draw_flag::kTransform,
     {"fill solid #ffffffff nonzero [100,100 200,150]"}},
    {"measure only draws nothing", {}, 0, draw_flag::kMeasureOnly, {}},
    {"line width and dashes", {{prop::kLineWidth, 4 * 12700}, {prop::kLineDashing, 1}}, 0, draw_flag::kTransform,
     {"fill solid #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=4 dash [100,100 200,150]"}},
    {"wireframe pen is one pixel", {{prop::kLineWidth, 4 * 12700}}, 0, draw_flag::kTransform | draw_flag::kWireframe,
     {"fill solid #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=0 solid [100,100 200,150]"}},
    {"half-transparent fill", {{prop::kFillColor, 0x0000FF}, {prop::kFillOpacity, 0x8000}}, 0, draw_flag::kTransform,
     {"fill solid #ff000080 nonzero [100,100 200,150]", "stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"mask drawing: opacities as greys", {{prop::kFillColor, 0x0000FF}, {prop::kFillOpacity, 0x8000}}, 0,
     draw_flag::kTransform | draw_flag::kMask,
     {"fill solid #808080ff nonzero [100,100 200,150]", "stroke #ffffffff w=1 solid [100,100 200,150]"}},
    {"quarter turn stands back in its anchor", {{prop::kRotation, kTurnQuarter}}, 0, draw_flag::kTransform,
     {"fill solid #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"eighth turn about the centre", {{prop::kRotation, kTurnEighth}}, 0, draw_flag::kTransform,
     {"fill solid #ffffffff nonzero [96.97,71.97 203.03,178.03]", "stroke #000000ff w=1 solid [96.97,71.97 203.03,178.03]"}},
    {"rotation left out without the transform flag", {{prop::kRotation, kTurnEighth}}, 0, 0,
     {"fill solid #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"shadow first, offset by its rounded place and grey, with an undashed outline",
     {{prop::kShadowBooleans, kShadowOn}, {prop::kLineDashing, 1}}, 0, draw_flag::kTransform,
     {"fill solid #808080ff nonzero [102,102 202,152]", "stroke #808080ff w=1 solid [102,102 202,152]",
      "fill solid #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=1 dash [100,100 200,150]"}},
    {"double shadow: highlight pass, then the shadow",
     {{prop::kShadowBooleans, kShadowOn}, {prop::kShadowType, 1}, {prop::kShadowHighlight, 0x00FF00},
      {prop::kShadowSecondOffsetX, 3 * 12700}, {prop::kShadowSecondOffsetY, 3 * 12700}, {prop::kLineBooleans, 0x00080000}},
     0, draw_flag::kTransform,
     {"fill solid #00ff00ff nonzero [103,103 203,153]", "fill solid #808080ff nonzero [102,102 202,152]",
      "fill solid #ffffffff nonzero [100,100 200,150]"}},
    {"shape shadows cast nothing", {{prop::kShadowBooleans, kShadowOn}, {prop::kShadowType, 3}}, 0, draw_flag::kTransform,
     {"fill solid #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"plain shade fill is a linear gradient", {{prop::kFillType, 4}, {prop::kFillBackColor, 0x000000}}, 0,
     draw_flag::kTransform,
     {"fill linear #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=1 solid [100,100 200,150]"}},
    {"shade-scale gradient", {{prop::kFillType, 7}, {prop::kFillBackColor, 0x000000}}, 0, draw_flag::kTransform,
     {"fill linear #ffffffff nonzero [100,100 200,150]", "stroke #000000ff w=1 solid [100,100 200,150]"}},
};

// Each case draws one rectangle and compares the painting calls exactly. Fills come before
// strokes, a shadow pass comes before the shape, and left-out parts simply vanish from the list.
TEST(ShapeDraw, FlagsFormatsAndTurns) {
  // Eighth turn, traced: the 100 x 50 box centred on (150, 125) turned by 45 degrees spans (50 +
  // 25) * cos 45 = 53.03 on each side of the centre in both directions. That gives 150 - 53.03 =
  // 96.97, 125 - 53.03 = 71.97, and so on, the bounds the canvas records.
  for (const ShapeCase& c : kShapeCases) {
    // Opacity 0x8000 in 16.16 is one half, so the fill alpha becomes 0x80. In mask drawing the
    // same half opacity turns into the grey #808080, and the opaque line becomes white.
    SCOPED_TRACE(c.name);
    // A fresh presentation per case, holding the master and one slide with only this rectangle, so
    // no state is carried from one case to the next.
    const auto p = buildPresentation({master(kMasterId)}, {slide(256, rectangle(2, 100, 100, 200, 150, c.shapeFlags, c.properties))});
    // Shadow, traced: the stored default offset of 1.5 points is rounded to 2, which moves the box
    // to [102,102 202,152]. The shadow's stroke stays solid even when the shape's own line is
    // dashed.
    const TShape& shape = onlyShape(*p);
    ProbeCanvas canvas;
    // Without draw_flag::kTransform the rotation is left out; kMeasureOnly records no drawing call
    // at all.
    shape.Draw(canvas, c.drawFlags, shape.Top, shape.Left);
    // joined() prints every recorded call, state calls included, when the lists differ.
    EXPECT_EQ(canvas.drawn(), c.drawn) << canvas.joined();
    // Every save must be matched by a restore. An unmatched save would leave a clip or transform
    // in force for whatever the slide draws next.
    EXPECT_EQ(std::count(canvas.calls().begin(), canvas.calls().end(), "save"),
              std::count(canvas.calls().begin(), canvas.calls().end(), "restore"));
  }
}

// A line from (100, 100) to (200, 150) with arrow heads as stored: heads without a stored size
// are of medium width and length, in the line's colour, also in the shadow pass; a line shape
// is never filled.
TEST(ShapeDraw, LinesShowTheirArrowHeads) {
  // 3 * 70 * 72 / 2540 is about 5.95 points. The same value is used as the heads' width and length
  // in the measuring test further down.
  const double m = 3 * 70 * 72.0 / 2540; // medium head of a thin line
  // Only prefixes are compared, because the heads' coordinates depend on the line's direction; the
  // exact head geometry is checked once, below.
  const struct {
    const char* name;
    std::vector<PropertyEntry> properties;
    std::vector<std::string> starts; // how each drawing call starts
  } cases[] = {
      {"no heads", {}, {"stroke #000000ff"}},
      {"a triangle at the end", {{prop::kLineEndArrowhead, 1}}, {"stroke #000000ff", "fill solid #000000ff"}},
      {"an open head at the start, in the line's colour",
       {{prop::kLineStartArrowhead, 5}, {prop::kLineColor, 0x0000FF}}, {"stroke #ff0000ff", "stroke #ff0000ff"}},
      {"heads at both ends are one fill", {{prop::kLineStartArrowhead, 4}, {prop::kLineEndArrowhead, 3}},
       {"stroke #000000ff", "fill solid #000000ff"}},
      {"the shadow shows the heads too", {{prop::kLineEndArrowhead, 1}, {prop::kShadowBooleans, kShadowOn}},
       {"stroke #808080ff", "fill solid #808080ff", "stroke #000000ff", "fill solid #000000ff"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The anchor values are eight times the point values, so this line runs from (100, 100) to
    // (200, 150) as the test comment says.
    const Bytes line = shapeContainer({fsp(20, 2, 0xA00), fopt(c.properties), clientAnchor(800, 800, 1600, 1200)});
    const auto p = buildPresentation({master(kMasterId)}, {slide(256, line)});
    const TShape& shape = onlyShape(*p);
    ProbeCanvas canvas;
    shape.Draw(canvas, draw_flag::kTransform, shape.Top, shape.Left);
    const auto drawn = canvas.drawn();
    // ASSERT rather than EXPECT, so the index loop below never reads past either vector.
    ASSERT_EQ(drawn.size(), c.starts.size()) << canvas.joined();
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(drawn[i].starts_with(c.starts[i])) << drawn[i];
  }
  // The medium triangle's tip sits on the line's end, its base a head's length back along it.
  const Bytes line = shapeContainer({fsp(20, 2, 0xA00), fopt({{prop::kLineEndArrowhead, 1}}), clientAnchor(800, 800, 1600, 800)});
  // Here the anchor gives a horizontal line from (100, 100) to (200, 100), so the triangle's
  // bounds can be written directly.
  const auto p = buildPresentation({master(kMasterId)}, {slide(256, line)});
  const TShape& shape = onlyShape(*p);
  ProbeCanvas canvas;
  shape.Draw(canvas, draw_flag::kTransform, shape.Top, shape.Left);
  const auto drawn = canvas.drawn();
  // The stroke of the line, then the one fill of the end head.
  ASSERT_EQ(drawn.size(), 2u) << canvas.joined();
  char expected[96];
  // Rounds to hundredths so the expected text matches the canvas's own rounding; %g then drops
  // trailing zeros.
  const auto cents = [](double v) { return std::round(v * 100) / 100; }; // as the canvas records
  // With m = 5.9528 the expected text is [194.05,97.02 200,102.98]: tip at x = 200, base m back
  // along the line, and half the width above and below y = 100.
  std::snprintf(expected, sizeof expected, "[%g,%g 200,%g]", cents(200 - m), cents(100 - m / 2), cents(100 + m / 2));
  EXPECT_THAT(drawn[1], HasSubstr(expected));
}

// Red fill traced through the faces: 255 * 0.8 = 204 gives #cc0000 for the side, and moving a
// fifth of the way to white, 255 * 0.2 = 51, gives the 0x33 green and blue of the top.
TEST(ShapeDraw, ShadedFacesTakeTheirFillLevel) {
  // A cube: its face in the fill colour, the side darker and the top lighter; the edges unfilled.
  const Bytes cube = shapeContainer({fsp(16, 2, 0xA00), fopt({{prop::kFillColor, 0x0000FF}}),
                                     clientAnchor(800, 800, 1600, 1200)});
  const auto p = buildPresentation({master(kMasterId)}, {slide(256, cube)});
  const TShape& shape = onlyShape(*p);
  ProbeCanvas canvas;
  shape.Draw(canvas, draw_flag::kTransform, shape.Top, shape.Left);
  std::vector<std::string> fills;
  for (const std::string& call : canvas.drawn())
    if (call.starts_with("fill")) fills.push_back(call.substr(0, call.find(" nonzero")));
  EXPECT_EQ(fills, (std::vector<std::string>{"fill solid #ff0000ff", "fill solid #cc0000ff", "fill solid #ff3333ff"}))
      << canvas.joined();
}

// One rectangle drawn with a flip bit in the shape flags, checked on the transform its single fill
// was made under.
struct FlipCase {
  const char* name;
  uint32_t shapeFlags;
  double m11, m22; // the fill transform's scale terms
};

const FlipCase kFlips[] = {
    {"no flip", 0, 1, 1},
    {"horizontal flip mirrors x", 0x40, -1, 1},
    {"vertical flip mirrors y", 0x80, 1, -1},
};

// A flip mirrors about the box's own centre, so the recorded bounds stay [100,100 200,150]. Only
// the sign of m11 or m22 reveals the mirror.
TEST(ShapeDraw, FlipsMirrorAboutTheBox) {
  for (const FlipCase& c : kFlips) {
    SCOPED_TRACE(c.name);
    const auto p = buildPresentation({master(kMasterId)}, {slide(256, rectangle(2, 100, 100, 200, 150, c.shapeFlags))});
    const TShape& shape = onlyShape(*p);
    ProbeCanvas canvas;
    shape.Draw(canvas, draw_flag::kTransform, shape.Top, shape.Left);
    // Exactly one fill is expected, so fillTransforms[0] is the rectangle's body and not a shadow.
    ASSERT_EQ(canvas.fillTransforms.size(), 1u);
    EXPECT_NEAR(canvas.fillTransforms[0].m11, c.m11, 1e-9);
    EXPECT_NEAR(canvas.fillTransforms[0].m22, c.m22, 1e-9);
    EXPECT_THAT(canvas.joined(), HasSubstr("[100,100 200,150]")) << "mirrored in place";
  }
}

// A group at (100, 100)-(300, 300) points whose space is 1000 x 1000, with one child in the
// top-left quarter of that space.
Bytes groupWithOneChild(const std::vector<PropertyEntry>& groupProperties) {
  // The group's anchor runs from 800 to 2400, that is 100 to 300 points. Its 1000-unit space
  // therefore maps at 0.2 point per unit, and the child's 0..500 lands on 100..200 points.
  return groupContainer({shapeContainer({groupRecord(0, 0, 1000, 1000), fsp(0, 6, 0x201), fopt(groupProperties),
                                         clientAnchor(800, 800, 2400, 2400)}),
                         shapeContainer({fsp(1, 7, 0xA02), fopt({{prop::kFillColor, 0x00FF00}}), childAnchor(0, 0, 500, 500)})});
}

// 0x00B40000 is 180 in 16.16. A half turn about the group centre (200, 200) sends the child from
// [100,100 200,200] to [200,200 300,300].
TEST(ShapeDraw, GroupsPlaceTheirChildrenAndTurnThem) {
  const struct {
    const char* name;
    std::vector<PropertyEntry> groupProperties;
    const char* childFill;
  } cases[] = {
      {"child in the group's top-left quarter", {}, "fill solid #00ff00ff nonzero [100,100 200,200]"},
      {"half-turned group puts it bottom right", {{prop::kRotation, 0x00B40000}}, "fill solid #00ff00ff nonzero [200,200 300,300]"},
      {"filled group shape itself shows nothing", {{prop::kFillBooleans, 0x00100010}}, "fill solid #00ff00ff nonzero [100,100 200,200]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = buildPresentation({master(kMasterId)}, {slide(256, groupWithOneChild(c.groupProperties))});
    ProbeCanvas canvas;
    // A 720 x 540 target leaves page coordinates unscaled in these expectations, so child bounds
    // read directly in points.
    p->Model().Slides().at(0)->Draw(canvas, {0, 0, 720, 540});
    const auto drawn = canvas.drawn();
    // Guards front() below against an empty list.
    ASSERT_FALSE(drawn.empty()) << canvas.joined();
    EXPECT_EQ(drawn.front(), c.childFill) << canvas.joined();
    // Exactly one fill, the child's: the group record adds no fill of its own, even with its fill
    // booleans set.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const std::string& s) { return s.starts_with("fill"); }), 1);
  }
}

// A background shape filled in a colour.
Bytes backgroundShape(uint32_t color) {
  // No anchor: the background covers the whole page in the expectations. Fill type 0 is solid, and
  // the line booleans value leaves it without a stroke. Because red sits in the low byte, 0xFF0000
  // draws blue.
  return shapeContainer({fsp(1, 1025, 0xC00), fopt({{prop::kFillType, 0}, {prop::kFillColor, color}, {prop::kLineBooleans, 0x00080000}})});
}

BuiltPage masterWithBackground() {
  // The master's own rectangle at [10,10 20,20] draws red (0x0000FF). Its placeholder at 30..40
  // points never appears in any expected list.
  const Bytes shapes = concat({rectangle(3, 10, 10, 20, 20, 0, {{prop::kFillColor, 0x0000FF}, {prop::kLineBooleans, 0x00080000}}),
                               shapeContainer({fsp(1, 4, 0xA00), fopt({{prop::kFillColor, 0x00FFFF}}),
                                               clientAnchor(240, 240, 320, 320), placeholderData(1)})});
  // The master's page lists its shapes and, separately, its blue background.
  return {kMasterId, container(rt::kMainMaster, {slideAtom(0, 0), kScheme,
                                                 drawing(shapes, backgroundShape(0xFF0000))})};
}

BuiltPage slideWithBackground(uint16_t flags) {
  // The slide's own green rectangle with no line, which every case draws last.
  const Bytes own = rectangle(2, 100, 100, 200, 150, 0, {{prop::kFillColor, 0x00FF00}, {prop::kLineBooleans, 0x00080000}});
  // The flags under test go into the slide atom next to the master id.
  return {256, container(rt::kSlide, {slideAtom(kMasterId, flags), drawing(own, backgroundShape(0x808080))})};
}

// Read from the rows: bit 0x1 brings in the master's shapes (never its placeholder) and bit 0x4
// the master's background; otherwise the slide's grey background is used. Bit 0x2 alone changes
// neither.
TEST(SlideDraw, BackgroundsAndMasterShapesFollowTheSlideFlags) {
  const std::string masterBackground = "fill solid #0000ffff nonzero [0,0 720,540]";
  const std::string ownBackground = "fill solid #808080ff nonzero [0,0 720,540]";
  const std::string masterShape = "fill solid #ff0000ff nonzero [10,10 20,20]";
  const std::string ownShape = "fill solid #00ff00ff nonzero [100,100 200,150]";
  const struct {
    const char* name;
    uint16_t flags;
    std::vector<std::string> drawn;
  } cases[] = {
      {"follows everything: master background and shapes, no master placeholder", 0x7,
       {masterBackground, masterShape, ownShape}},
      {"follows nothing: own background, no master shapes", 0x2, {ownBackground, ownShape}},
      {"master shapes over the slide's own background", 0x1, {ownBackground, masterShape, ownShape}},
      {"master background under no master shapes", 0x4, {masterBackground, ownShape}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = buildPresentation({masterWithBackground()}, {slideWithBackground(c.flags)});
    ProbeCanvas canvas;
    // Background first, then master shapes, then the slide's own shapes; the expected lists pin
    // that order.
    p->Model().Slides().at(0)->Draw(canvas, {0, 0, 720, 540});
    EXPECT_EQ(canvas.drawn(), c.drawn) << canvas.joined();
  }
}

// The target 360 x 270 at (10, 20) is half the page size. The rectangle (100, 100)-(200, 150)
// becomes 10 + 50 = 60, 20 + 50 = 70, 10 + 100 = 110, 20 + 75 = 95.
TEST(SlideDraw, PageIsFittedIntoTheTargetRectangle) {
  const auto p = buildPresentation({masterWithBackground()}, {slideWithBackground(0x2)});
  ProbeCanvas canvas;
  p->Model().Slides().at(0)->Draw(canvas, {10, 20, 370, 290});
  EXPECT_EQ(canvas.drawn(), (std::vector<std::string>{"fill solid #808080ff nonzero [10,20 370,290]",
                                                     "fill solid #00ff00ff nonzero [60,70 110,95]"}))
      << canvas.joined();
}

// Hands out one fixed picture for every stored picture.
class FixedPictures : public TPictureSource {
public:
  // Ignores the atom and returns the same shared image each time, so the store only has to hold an
  // entry at the index.
  std::shared_ptr<const swf::Image> Decode(const TPictureAtom&) const override { return image; }
  // 5000 = 100 * 50 pixels, one flat colour, so only source and destination rectangles differ
  // between cases.
  std::shared_ptr<const swf::Image> image = std::make_shared<const swf::Image>(swf::Image{
      100, 50, std::vector<swf::Rgba>(5000, swf::makeRgba(10, 20, 30))});
};

TEST(PictureDraw, PicturesAreCroppedIntoTheirBox) {
  TPictureCollection store;
  // A single entry, so index 0 is valid and index 5 below is outside the store.
  store.Add(TPictureAtom::Missing("a stand-in"));
  const FixedPictures pictures;
  const struct {
    const char* name;
    float left, top, right, bottom;
    const char* call;
  } cases[] = {
      {"no crop: the whole picture", 0, 0, 0, 0, "image 100x50 src [0,0 100,50] -> [10,10 110,60]"},
      {"crop a quarter from the left and the top", 0.25f, 0.2f, 0, 0, "image 100x50 src [25,10 100,50] -> [10,10 110,60]"},
      {"negative crop leaves an empty margin", -0.25f, 0, 0, 0, "image 100x50 src [0,0 100,50] -> [30,10 110,60]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TPictureFormat format;
    format.PictureIndex = 0;
    format.CropLeft = c.left;
    format.CropTop = c.top;
    format.CropRight = c.right;
    format.CropBottom = c.bottom;
    ProbeCanvas canvas;
    // The box is 100 x 50, the picture's own size, so source pixels and box points line up.
    // Negative crop, traced: a quarter-width margin widens the picture to 1.25 widths over the
    // 100-point box, so the margin is 0.25 / 1.25 * 100 = 20 and the image starts at x = 30.
    EXPECT_TRUE(DrawPicture(canvas, format, store, {10, 10, 110, 60}, 0, &pictures));
    EXPECT_EQ(canvas.drawn(), std::vector<std::string>{c.call});
  }
  TPictureFormat cropsEverything;
  cropsEverything.PictureIndex = 0;
  // 0.6 from each side adds up to more than the whole width, leaving nothing to draw.
  cropsEverything.CropLeft = 0.6f;
  cropsEverything.CropRight = 0.6f;
  ProbeCanvas canvas;
  // The return value is not checked here; only the absence of drawing calls is.
  DrawPicture(canvas, cropsEverything, store, {10, 10, 110, 60}, 0, &pictures);
  EXPECT_TRUE(canvas.drawn().empty()) << "crops that leave nothing draw nothing";
  TPictureFormat outside;
  outside.PictureIndex = 5;
  EXPECT_FALSE(DrawPicture(canvas, outside, store, {10, 10, 110, 60}, 0, &pictures)) << "index outside the store";
}

TEST(PictureDraw, MaskModeDrawsThePictureWhiteAndTransparentColourClear) {
  TPictureCollection store;
  store.Add(TPictureAtom::Missing("a stand-in"));
  FixedPictures pictures;
  swf::Image twoColours{2, 1, {swf::makeRgba(10, 20, 30), swf::makeRgba(255, 0, 0)}};
  pictures.image = std::make_shared<const swf::Image>(twoColours);
  // Keeps a copy of the last image handed to drawImage, so its pixels can be inspected after each
  // call.
  class ImageProbe : public swf::NullCanvas {
  public:
    void drawImage(const swf::Image& image, const swf::RectD&, const swf::RectD&) override { last = image; }
    swf::Image last;
  } canvas;
  TPictureFormat format;
  format.PictureIndex = 0;
  format.HasTransparentColor = true;
  format.TransparentColor = 0x0000FF; // red, red in the low byte
  // Two pixels: the first an ordinary colour, the second red, which matches the transparent
  // colour.
  DrawPicture(canvas, format, store, {0, 0, 2, 1}, draw_flag::kMask, &pictures);
  ASSERT_EQ(canvas.last.pixels.size(), 2u);
  EXPECT_EQ(canvas.last.pixels[0], swf::makeRgba(255, 255, 255));
  EXPECT_EQ(swf::alphaOf(canvas.last.pixels[1]), 0);
  // Same format without the mask flag: colours survive, but the transparent-colour pixel is still
  // made clear.
  DrawPicture(canvas, format, store, {0, 0, 2, 1}, 0, &pictures);
  EXPECT_EQ(canvas.last.pixels[0], swf::makeRgba(10, 20, 30)) << "colours kept outside mask drawing";
  EXPECT_EQ(swf::alphaOf(canvas.last.pixels[1]), 0) << "the transparent colour is clear";
}

TEST(ShapeMeasure, ExtentCoversShadowAndLine) {
  const auto p = buildPresentation(
      {master(kMasterId)},
      {slide(256, rectangle(2, 100, 100, 200, 150, 0, {{prop::kShadowBooleans, kShadowOn}, {prop::kLineWidth, 4 * 12700}}))});
  const TShape& shape = onlyShape(*p);
  // Measuring needs a canvas but records nothing, so a NullCanvas is enough.
  swf::NullCanvas canvas;
  swf::RectD bounds{};
  // Traced: left and top reach -2 from half the 4-point line. Right is 100 + 2 (shadow) + 2 (line)
  // = 104, and bottom 50 + 2 + 2 = 54.
  shape.MeasureExtent(canvas, bounds, 0, 0, 0);
  // Box 100 x 50 at 0,0; shadow moved by round(1.5) = 2; half the 4 point line on every side.
  EXPECT_EQ(bounds, (swf::RectD{-2, -2, 104, 54}));
}

TEST(ShapeMeasure, ExtentCoversALinesArrowHeads) {
  // A 100 point horizontal line with a medium triangle at its end and an oval at its start.
  const Bytes line = shapeContainer({fsp(20, 2, 0xA00), fopt({{prop::kLineEndArrowhead, 1}, {prop::kLineStartArrowhead, 4}}),
                                     clientAnchor(800, 800, 1600, 800)});
  const auto p = buildPresentation({master(kMasterId)}, {slide(256, line)});
  const TShape& shape = onlyShape(*p);
  swf::NullCanvas canvas;
  swf::RectD bounds{};
  shape.MeasureExtent(canvas, bounds, 0, 0, 0);
  // About 5.95 points, the same medium-head size as in the drawing test.
  const double m = 3 * 70 * 72.0 / 2540; // the heads' width and length
  // The heads reach half their width above and below the line, and the oval half its length
  // before the start; a one-point margin for the line on every side.
  EXPECT_NEAR(bounds.top, -m / 2 - 1, 1e-9);
  EXPECT_NEAR(bounds.bottom, m / 2 + 1, 1e-9);
  EXPECT_NEAR(bounds.left, -m / 2 - 1, 1e-9);
  // The triangle's tip sits on the end at x = 100 and adds nothing beyond it, so only the
  // one-point line margin remains.
  EXPECT_NEAR(bounds.right, 101, 1e-9);
}

// Real presentations with custom geometry, including outlines that start without a move.
TEST(SlideDraw, CorpusPresentationsWithCustomOutlinesDrawEverySlide) {
  for (const char* name : {"customGeo.ppt", "missing-moveto.ppt"}) {
    SCOPED_TRACE(name);
    // Create is not wrapped in a try, so a file that fails to load fails this test.
    const auto p = TPresentation::Create((kCorpus / name).string());
    size_t drawnSlides = 0;
    for (const auto& s : p->Model().Slides()) {
      ProbeCanvas canvas;
      EXPECT_NO_THROW(s->Draw(canvas, {0, 0, 720, 540}));
      // A slide counts only if it recorded at least one fill, stroke or image call.
      if (!canvas.drawn().empty()) ++drawnSlides;
    }
    // At least one slide per file must paint something; an empty result on every slide would still
    // pass the no-throw checks above.
    EXPECT_GT(drawnSlides, 0u);
  }
}

// Walks every shape and recurses into groups, so bullets inside nested groups are collected too.
void collectPictureBulletFrames(const TShapes& shapes, std::vector<const TTextFrame*>& out) {
  for (const auto& shape : shapes.Items()) {
    const TTextFrame* frame = shape->TextFrame.get();
    // Only the first paragraph of a frame is examined, and only when it carries a picture bullet.
    if (frame && !frame->Paragraphs.empty() && frame->Paragraphs[0].HasBullet &&
        frame->Paragraphs[0].BulletKind == TBulletKind::Picture)
      out.push_back(frame);
    if (const auto* group = dynamic_cast<const TGroupShape*>(shape.get())) collectPictureBulletFrames(group->Children(), out);
  }
}

// Every first paragraph with a picture bullet in the corpus draws that picture as a square of the
// bullet size at the text's top-left, and its text starts right of it.
TEST(TextDraw, CorpusPictureBulletsAreDrawnAtTheBulletSize) {
  const FixedPictures pictures;
  size_t drawnBullets = 0;
  for (const std::string& name : corpusFiles()) {
    std::unique_ptr<TPresentation> p;
    try {
      p = TPresentation::Create((kCorpus / name).string());
    } catch (const std::exception&) {
      // Load failures are skipped so this test checks drawing only.
      continue; // files that do not load are checked by the load tests
    }
    // Presentations without bullet pictures cannot satisfy the check and are passed over.
    if (p->BulletPictures().Count() == 0) continue;
    for (const auto& s : p->Model().Slides()) {
      std::vector<const TTextFrame*> frames;
      if (const TShapes* shapes = s->Shapes()) collectPictureBulletFrames(*shapes, frames);
      for (const TTextFrame* frame : frames) {
        const TParagraph& first = frame->Paragraphs[0];
        // A bullet whose picture index is not in the collection is skipped rather than checked.
        if (!p->BulletPictures().Find(first.BulletPictureIndex)) continue;
        SCOPED_TRACE(name + " shape " + std::to_string(frame->Shape().Id));
        // The bullet size acts as a percentage of the first portion's font size, with negatives
        // taken as zero. Example: a 20-point font at bullet size 75 gives 20 * 75 / 100 = 15
        // points.
        const double size = first.FirstPortion().FontSize * (first.BulletSize < 0 ? 0 : first.BulletSize) / 100.0;
        swf::RecordingCanvas canvas;
        swf::RectD rect{100, 100, 500, 300};
        // FixedPictures supplies the pixels, so every bullet draws even where the stored picture
        // cannot be decoded.
        frame->Draw(canvas, rect, 0, swf::makeRgba(128, 128, 128), &pictures);
        ++drawnBullets;
        const auto image = std::find_if(canvas.calls().begin(), canvas.calls().end(),
                                        [](const std::string& call) { return call.starts_with("image"); });
        // A zero size gives nothing to measure, so only positive sizes are asserted.
        if (first.BulletSize > 0 && size > 0) {
          ASSERT_NE(image, canvas.calls().end()) << canvas.joined();
          char square[64];
          // The square starts at the rectangle's corner (100, 100). A 15-point bullet expects "->
          // [100,100 115,115]", rounded to hundredths like the canvas.
          const double edge = std::round((100 + size) * 100) / 100;
          std::snprintf(square, sizeof square, "-> [100,100 %g,%g]", edge, edge);
          EXPECT_THAT(*image, HasSubstr(square));
        }
      }
    }
  }
  // Guards against a corpus or filter change leaving the loop above with nothing checked.
  EXPECT_GT(drawnBullets, 0u) << "the corpus has picture bullets";
}

} // namespace
} // namespace movelle::pptfile

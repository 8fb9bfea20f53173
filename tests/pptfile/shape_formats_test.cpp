// Colour references and the formats read from shape properties: fill kinds and gradients,
// line dash patterns, shadows, pictures (signed crops, store references) and connectors.
#include "pptfile/fill_format.h"
#include "pptfile/line_format.h"
#include "pptfile/office_color.h"
#include "pptfile/picture_format.h"
#include "pptfile/shadow_format.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/shape_types.h"
#include "officeart_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace movelle::pptfile {
namespace {

using namespace test;

// Colours as stored, resolved without a slide: scheme colours come back as 0x5C0000 | index.
TColorLookup plainColors(const TDffPropSet& set) {
  // Captures the set by reference: the lookup must not outlive the set. Each test keeps the set
  // alive through its Read call.
  return [&set](uint32_t id, uint32_t defaultColor) {
    const TColorRef ref = DecodeColorRef(set.GetUnsigned(id, defaultColor));
    // Scheme colours get 0x5C0000 added, so a scheme index can never be mistaken for a stored RGB
    // value in the expectations.
    return ref.RefKind == TColorRef::Scheme ? 0x5C0000 | ref.Value : ref.Value;
  };
}

// Each row pins the decoded kind and value. A system reference keeps its whole word as the value,
// leaving the modifier bits for ModifySystemColor.
TEST(OfficeColor, ReferencesDecodeToTheirKind) {
  const struct {
    uint32_t color;
    TColorRef::Kind kind;
    uint32_t value;
  } cases[] = {
      {0x08000002, TColorRef::Scheme, 2},         {0xFE123456, TColorRef::Rgb, 0x123456},
      {0x00123456, TColorRef::Rgb, 0x123456},     {0x108001F0, TColorRef::System, 0x108001F0},
      {0x18000003, TColorRef::Scheme, 3},         {0x04000005, TColorRef::Scheme, 5},
      {0x04000008, TColorRef::Rgb, 0x000008},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    const TColorRef ref = DecodeColorRef(c.color);
    EXPECT_EQ(ref.RefKind, c.kind);
    EXPECT_EQ(ref.Value, c.value);
  }
}

// First row traced: 0x33 = 51 halves to 25 = 0x19, 0x66 = 102 to 51 = 0x33, and 0xFF = 255 to 127
// = 0x7F, giving 0x19337F.
TEST(OfficeColor, SystemColorsModifyTheirBase) {
  const struct {
    uint32_t reference;
    uint32_t base;
    uint32_t expected;
  } cases[] = {
      {0x108001F0, 0x3366FF, 0x19337F}, // darken by 0x80: each channel halved, rounded down
      {0x100006F0, 0x000000, 0xFFFFFF}, // threshold 0: every channel 255
      {0x104002F0, 0x000000, 0xBEBEBE}, // lighten by 0x40 from black
      {0x10200300, 0x10F0FF, 0x30FFFF}, // add 0x20, capped at 255
      {0x10200400, 0x1030F0, 0x0010D0}, // subtract 0x20, not below 0
      {0x10FF0500, 0x0000FF, 0xFFFF00}, // reverse subtract
      {0x10008000, 0x123456, 0x808080}, // grey first
      {0x10002000, 0x00FF10, 0xFF00EF}, // inverted
      {0x10004000, 0x00FF10, 0x807F90}, // XOR 0x80
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(ModifySystemColor(c.base, c.reference), c.expected);
  }
}

// The expected fill kind plus the gradient variant and corner numbers, compared as Read returns
// them.
struct FillCase {
  const char* name;
  std::vector<PropertyEntry> entries;
  uint8_t type;
  uint8_t gradientKind;
  uint8_t corner;
};

const FillCase kFills[] = {
    {"solid", {{prop::kFillType, 0}}, TFillFormat::Solid, 0, 0},
    {"pattern", {{prop::kFillType, 1}}, TFillFormat::Pattern, 0, 0},
    {"texture", {{prop::kFillType, 2}}, TFillFormat::TiledPicture, 0, 0},
    {"picture", {{prop::kFillType, 3}}, TFillFormat::StretchedPicture, 0, 0},
    {"shade", {{prop::kFillType, 4}}, TFillFormat::Gradient, 0, 0},
    {"shade centre at the middle",
     {{prop::kFillType, 5}, {397, 0x8000}, {398, 0x8000}, {399, 0x8000}, {400, 0x8000}}, TFillFormat::Gradient, 7, 0},
    {"shade centre from the top right", {{prop::kFillType, 5}, {397, 0x10000}, {399, 0x10000}}, TFillFormat::Gradient, 5, 1},
    {"shade centre from the bottom left", {{prop::kFillType, 5}, {398, 0x10000}, {400, 0x10000}}, TFillFormat::Gradient, 5, 3},
    {"shade centre from the bottom right",
     {{prop::kFillType, 5}, {397, 0x10000}, {398, 0x10000}, {399, 0x10000}, {400, 0x10000}}, TFillFormat::Gradient, 5, 2},
    {"shade centre from the top left", {{prop::kFillType, 5}}, TFillFormat::Gradient, 5, 0},
    {"shade shape", {{prop::kFillType, 6}}, TFillFormat::Gradient, 7, 0},
    {"shade scale at 0", {{prop::kFillType, 7}}, TFillFormat::Gradient, 1, 0},
    {"shade scale at 45 (stored clockwise -45)", {{prop::kFillType, 7}, {prop::kFillAngle, 0xFFD30000}}, TFillFormat::Gradient, 4, 0},
    {"shade scale at 135 (stored clockwise -135)", {{prop::kFillType, 7}, {prop::kFillAngle, 0xFF790000}}, TFillFormat::Gradient, 3, 0},
    {"shade scale at 30 has no direction", {{prop::kFillType, 7}, {prop::kFillAngle, 0xFFE20000}}, TFillFormat::Gradient, 0, 0},
    {"shade title", {{prop::kFillType, 8}}, TFillFormat::Gradient, 6, 0},
    {"background", {{prop::kFillType, 9}}, TFillFormat::Background, 0, 0},
    {"unknown", {{prop::kFillType, 42}}, TFillFormat::None, 0, 0},
};

// The same plain colour lookup serves every row, so only type, gradient kind and corner are under
// test.
TEST(FillFormat, FillTypesGiveKindAndGradient) {
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.name);
    const TDffPropSet set = readTable(fopt(c.entries));
    // The fourth argument true reads the set as a filled shape; with false every set reads as
    // Background, as the next test shows.
    const TFillFormat fill = TFillFormat::Read(set, plainColors(set), nullptr, true, false);
    EXPECT_EQ(fill.Type, c.type);
    EXPECT_EQ(fill.GradientKind, c.gradientKind);
    EXPECT_EQ(fill.GradientCorner, c.corner);
  }
}

TEST(FillFormat, ColoursTransparencyAndPicture) {
  const TDffPropSet set = readTable(fopt({{prop::kFillType, 3},
                                           {prop::kFillColor, 0x08000004},
                                           {prop::kFillBackColor, 0x00112233},
                                           {prop::kFillOpacity, 0x4000},
                                           {0x4000 | prop::kFillBlip, 2}}));
  // Opacity 0x4000 is 0.25 in 16.16, so transparency is 1 - 0.25 = 0.75.
  const TFillFormat fill = TFillFormat::Read(set, plainColors(set), nullptr, true, false);
  EXPECT_EQ(fill.ForeColor, 0x5C0004u) << "scheme colour 4";
  EXPECT_EQ(fill.BackColor, 0x112233u);
  EXPECT_FLOAT_EQ(fill.Transparency, 0.75f);
  // The stored reference 2 is one-based and becomes index 1.
  EXPECT_EQ(fill.PictureIndex, 1) << "the second picture of the store";
  const TFillFormat unfilled = TFillFormat::Read(set, plainColors(set), nullptr, false, false);
  EXPECT_EQ(unfilled.Type, TFillFormat::Background) << "an unfilled shape reads as fill type 9";
}

// Patterns come out as integers scaled by the width. Style 6 at width 2 gives {10, 8}, that is {5,
// 4} per unit of width. Styles 0, 1 and 11 give an empty pattern.
TEST(LineFormat, DashPatternsScaleWithTheWidth) {
  const struct {
    uint32_t style;
    float width;
    std::vector<int> pattern;
  } cases[] = {{6, 2, {10, 8}},       {5, 3, {3, 3}},           {8, 1, {4, 2, 1, 2}}, {10, 5, {33, 11, 4, 11, 4, 11}},
               {1, 2, {}},            {0, 2, {}},               {11, 2, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(UserDashPattern(c.style, c.width), c.pattern);
  }
}

// An empty set shows the defaults: a 0.75-point black line and no picture.
TEST(LineFormat, DefaultsAndStoredValues) {
  const TDffPropSet plain;
  const TLineFormat defaults = TLineFormat::Read(plain, plainColors(plain), nullptr);
  EXPECT_FLOAT_EQ(defaults.Width, 0.75f);
  EXPECT_FLOAT_EQ(defaults.MiterLimit, 10.0f);
  EXPECT_EQ(defaults.JoinStyle, 1u);
  EXPECT_EQ(defaults.EndCap, 2u);
  EXPECT_EQ(defaults.Color, 0x000000u);
  EXPECT_EQ(defaults.PictureIndex, -1);
  // 25400 / 12700 = 2 points.
  const TDffPropSet set = readTable(fopt({{prop::kLineWidth, 25400}, {prop::kLineDashing, 6}, {prop::kLineFillBlip, 0}}));
  const TLineFormat line = TLineFormat::Read(set, plainColors(set), nullptr);
  EXPECT_FLOAT_EQ(line.Width, 2.0f);
  EXPECT_EQ(line.DashStyle, 6u);
  EXPECT_EQ(line.PictureIndex, -1) << "picture reference 0 is no picture";
}

// Offset X 38100 / 12700 = 3 points. Offset Y is not stored and keeps its 1.5-point default, and
// the colour keeps its 0x808080 default.
TEST(ShadowFormat, TypesAndOffsets) {
  const TDffPropSet set = readTable(fopt({{prop::kShadowType, 3}, {prop::kShadowOffsetX, 38100}}));
  const TShadowFormat shadow = TShadowFormat::Read(set, plainColors(set));
  EXPECT_FALSE(shadow.DrawsShadow()) << "a shadow of type 3 draws no shadow";
  EXPECT_FLOAT_EQ(shadow.OffsetX, 3.0f);
  EXPECT_FLOAT_EQ(shadow.OffsetY, 1.5f);
  EXPECT_FLOAT_EQ(shadow.BlurX, 4.0f);
  EXPECT_EQ(shadow.Color, 0x808080u);
}

struct PictureCase {
  const char* name;
  std::vector<PropertyEntry> entries;
  int32_t index;
  bool byId;
  float cropTop, cropRight, cropBottom, cropLeft;
  uint8_t colorMode;
};

// pib is one-based, so pib 3 gives index 2 and pib 0 gives -1. A print picture takes precedence
// over the picture id.
const PictureCase kPictures[] = {
    {"pib 3 is the third picture", {{0x4000 | prop::kPib, 3}}, 2, false, 0, 0, 0, 0, TPictureFormat::Automatic},
    {"pib 0 is no picture", {{0x4000 | prop::kPib, 0}}, -1, false, 0, 0, 0, 0, TPictureFormat::Automatic},
    {"picture id when pib is absent", {{prop::kPictureId, 5}}, 4, true, 0, 0, 0, 0, TPictureFormat::Automatic},
    {"print picture before picture id", {{prop::kPictureId, 5}, {prop::kPibPrint, 2}}, 1, false, 0, 0, 0, 0,
     TPictureFormat::Automatic},
    {"crops are signed fractions",
     {{prop::kPib, 1}, {prop::kCropFromTop, 0x4000}, {prop::kCropFromRight, 0xFFFF8000}, {prop::kCropFromBottom, 0xFFFFC000},
      {prop::kCropFromLeft, 0x8000}},
     0, false, 0.25f, -0.5f, -0.25f, 0.5f, TPictureFormat::Automatic},
    {"greyscale", {{prop::kPib, 1}, {prop::kPictureBooleans, 0x00040004}}, 0, false, 0, 0, 0, 0, TPictureFormat::Greyscale},
    {"black and white", {{prop::kPib, 1}, {prop::kPictureBooleans, 0x00060006}}, 0, false, 0, 0, 0, 0,
     TPictureFormat::BlackAndWhite},
    {"washout", {{prop::kPib, 1}, {prop::kPictureBrightness, 0x599A}, {prop::kPictureContrast, 0x4CCD}}, 0, false, 0, 0,
     0, 0, TPictureFormat::Washout},
};

// Crops are signed 16.16 fractions: 0x4000 gives 0.25, 0x8000 gives 0.5, 0xFFFF8000 gives -0.5 and
// 0xFFFFC000 gives -0.25.
TEST(PictureFormat, StoreReferenceCropsAndColourMode) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    const TDffPropSet set = readTable(fopt(c.entries));
    // Every row must count as a picture description, or the Read below would not be meaningful.
    ASSERT_TRUE(TPictureFormat::Describes(set));
    const TPictureFormat picture = TPictureFormat::Read(set, plainColors(set), nullptr);
    EXPECT_EQ(picture.PictureIndex, c.index);
    EXPECT_EQ(picture.ById, c.byId);
    EXPECT_FLOAT_EQ(picture.CropTop, c.cropTop);
    EXPECT_FLOAT_EQ(picture.CropRight, c.cropRight);
    EXPECT_FLOAT_EQ(picture.CropBottom, c.cropBottom);
    EXPECT_FLOAT_EQ(picture.CropLeft, c.cropLeft);
    EXPECT_EQ(picture.ColorMode, c.colorMode);
  }
}

// Type 203, past the last listed type, still gives kind Shape and preset 0, under the name
// "Unknown".
TEST(ShapeTypes, KindsPresetsAndNames) {
  const struct {
    uint16_t type;
    uint8_t kind;
    uint8_t preset;
    const char* name;
  } cases[] = {
      {0, shape_kind::kNotPrimitive, 0, "NotPrimitive"}, {1, shape_kind::kShape, 1, "Rectangle"},
      {6, shape_kind::kShape, 8, "RightTriangle"},       {20, shape_kind::kLine, 0, "Line"},
      {32, shape_kind::kShape, 139, "StraightConnector1"}, {40, shape_kind::kShape, 147, "CurvedConnector5"},
      {41, shape_kind::kCallout, 118, "Callout1"},       {75, shape_kind::kPicture, 0, "PictureFrame"},
      {109, shape_kind::kFlowChart, 61, "FlowChartProcess"}, {136, shape_kind::kTextEffect, 0, "TextPlainText"},
      {130, shape_kind::kFlowChart, 83, "FlowChartOnlineStorage"}, {200, shape_kind::kShape, 136, "ActionButtonMovie"},
      {201, shape_kind::kHostControl, 0, "HostControl"}, {202, shape_kind::kTextBox, 0, "TextBox"},
      {203, shape_kind::kShape, 0, "Unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(ShapeKindOfType(c.type), c.kind);
    EXPECT_EQ(PresetOfShapeType(c.type), c.preset);
    EXPECT_STREQ(ShapeTypeName(c.type), c.name);
  }
}

} // namespace
} // namespace movelle::pptfile

// Preset shapes: every shape type builds, a table of presets with their expected outlines, the
// conversion of legacy adjust values, and the generated definitions parse completely.
#include "pptfile/geometry_guides.h"
#include "pptfile/geometry_outline.h"
#include "pptfile/geometry_preset_shape.h"
#include "pptfile/geometry_preset_table.h"
#include "pptfile/geometry_preset_types.h"
#include "geometry_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace movelle::pptfile {
namespace {

using test::hasPoint;

// The default box runs 200 wide and 100 tall from the origin, and every expected point and bound
// in the preset table is measured in it.
const swf::RectD kBox{0, 0, 200, 100};

// Builds a geometry whose only set field is the adjust list, then turns it into the outline of the
// given shape type on the box.
TShapeOutline presetOutline(uint16_t type, TAdjustments adjusts = {}, const swf::RectD& box = kBox) {
  TCustomGeometry geometry;
  geometry.Adjusts = adjusts;
  // The second argument is true only for shape type 20, which the lineIsOpenAndUnfilled row
  // expects to come out open and unfilled.
  return GeometryOutline(type, type == 20, geometry, box);
}

// Walks shape types 0 to 202. Each must have a table entry that reports its own type, and a named
// entry must have a definition. The default outline must have sub-paths, finite bounds and a
// finite text rect. Type 203, the first past the table, has no entry.
TEST(PresetTypes, EveryShapeTypeBuildsAFiniteOutline) {
  for (uint16_t type = 0; type <= 202; ++type) {
    SCOPED_TRACE(type);
    const TPresetOfShapeType* entry = PresetOfType(type);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ShapeType, type);
    // An entry with an empty preset name is not looked up, but it must still build an outline
    // below.
    if (!entry->PresetName.empty()) {
      EXPECT_NE(FindPresetDefinition(entry->PresetName), nullptr) << entry->PresetName;
    }
    const TShapeOutline outline = presetOutline(type);
    ASSERT_FALSE(outline.SubPaths.empty());
    const swf::RectD bounds = test::outlineBounds(outline);
    EXPECT_TRUE(test::finite(bounds));
    EXPECT_TRUE(test::finite(outline.TextRect));
  }
  EXPECT_EQ(PresetOfType(203), nullptr);
}

// Each of these four types must give one sub-path that is neither filled nor stroked, with the
// whole box as its text rect.
TEST(PresetTypes, TextEffectsOnlyPlaceTheirText) {
  for (uint16_t type : {24, 31, 136, 175}) {
    const TShapeOutline outline = presetOutline(type);
    ASSERT_EQ(outline.SubPaths.size(), 1u);
    EXPECT_FALSE(outline.SubPaths[0].Fill);
    EXPECT_FALSE(outline.SubPaths[0].Stroke);
    EXPECT_EQ(outline.TextRect, kBox);
  }
}

// Checks that parsing loses nothing. A definition holds one statement per line, and the count adds
// one for each adjust, each guide, the text rect if there is one, each path and each of the path's
// commands. For example, 1 adjust, 2 guides, a text rect and one path of 4 commands must come from
// 1 + 2 + 1 + 5 = 9 lines, so a skipped statement leaves the count short.
TEST(PresetDefinitions, EveryDefinitionParsesCompletely) {
  for (const TPresetDefinitionText& text : PresetDefinitions()) {
    SCOPED_TRACE(std::string(text.Name));
    const TPresetAutoShape preset = ParsePresetAutoShape(text);
    size_t statements = preset.Adjusts.size() + preset.Guides.size() + (preset.HasTextRect ? 1 : 0);
    for (const TPresetPath& path : preset.Paths) statements += 1 + path.Commands.size();
    size_t lines = 0;
    // Lines are counted by their '\n', so the last statement must end with a newline too, or the
    // counts differ by one.
    for (char c : text.Text) lines += c == '\n';
    EXPECT_EQ(statements, lines) << "every statement is understood";
    EXPECT_FALSE(preset.Paths.empty());
  }
}

// One row of the preset table holds the adjust values, the number of sub-paths and the fill flags
// of the first sub-paths. It also holds the control bounds and the points that must appear as
// element end points.
struct PresetCase {
  const char* name;
  uint16_t type;
  TAdjustments adjusts;
  size_t subPaths;
  std::vector<bool> fills;
  swf::RectD bounds;
  std::vector<swf::PointD> points;
};

// An empty value for legacy adjust slots that stay unset while a later slot has a value.
std::optional<double> none;

// Legacy adjust values are in units of 21600 across the box. In rightArrowHeadFromTheMiddle, 10800
// puts the head at x 100 of 200, and 5400 puts the shaft edge at y 25 of 100. In
// wedgeRectCalloutTip, 25920 gives y 120, below the box, and 1350 gives x 12.5, which is why those
// bounds reach 120. The rounded corner at 16.667 is 16667 hundred-thousandths of the 100 short
// side, and an explicit 0 gives the same.
const PresetCase kPresets[] = {
    {"rectangleIsItsBox", 1, {}, 1, {true}, {0, 0, 200, 100}, {{0, 0}, {200, 0}, {200, 100}, {0, 100}}},
    {"ellipseFillsItsBox", 3, {}, 1, {true}, {0, 0, 200, 100}, {{200, 50}}},
    {"roundRectDefaultRadius", 2, {}, 1, {true}, {0, 0, 200, 100}, {{0, 100 * 16667 / 100000.0}}},
    {"roundRectAdjustedRadius", 2, {5400}, 1, {true}, {0, 0, 200, 100}, {{0, 25}, {25, 0}}},
    {"roundRectAdjustZeroTakesTheDefault", 2, {0.0}, 1, {true}, {0, 0, 200, 100}, {{0, 16.667}}},
    {"rightArrowDefault", 13, {}, 1, {true}, {0, 0, 200, 100}, {{0, 25}, {150, 0}, {200, 50}, {150, 100}}},
    {"rightArrowHeadFromTheMiddle", 13, {10800, 5400}, 1, {true}, {0, 0, 200, 100}, {{100, 0}, {0, 25}}},
    {"rightArrowThinShaft", 13, {16200, 8640}, 1, {true}, {0, 0, 200, 100}, {{0, 40}, {150, 60}}},
    {"fivePointStar", 12, {}, 1, {true}, {0, 0, 200, 100}, {{100, 0}}},
    {"wedgeRectCalloutTip", 61, {1350, 25920}, 1, {true}, {0, 0, 200, 120}, {{12.5, 120}}},
    {"lineCalloutLeaderAndBox", 41, {-8280, 24300, -1800, 4050}, 2, {true, false}, {-76.67, 0, 200, 112.5},
     {{-16.67, 18.75}, {-76.67, 112.5}}},
    {"borderCalloutLeader", 47, {}, 2, {true, false}, {-76.67, 0, 200, 112.5}, {{-16.67, 18.75}}},
    {"lineIsOpenAndUnfilled", 20, {}, 1, {false}, {0, 0, 200, 100}, {{0, 0}, {200, 100}}},
    {"trapezoidIsWideAtTheTop", 8, {}, 1, {true}, {0, 0, 200, 100}, {{0, 0}, {200, 0}, {175, 100}, {25, 100}}},
    {"eightPointStarInnerRadius", 58, {2538}, 1, {true}, {0, 0, 200, 100}, {{200, 50}}},
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

TEST_P(Presets, OutlineOnTheBox) {
  const PresetCase& c = GetParam();
  const TShapeOutline outline = presetOutline(c.type, c.adjusts);
  ASSERT_EQ(outline.SubPaths.size(), c.subPaths);
  // Only as many sub-paths as the row lists fills for are checked, so any further sub-paths may be
  // filled or not.
  for (size_t i = 0; i < c.fills.size(); ++i) EXPECT_EQ(outline.SubPaths[i].Fill, c.fills[i]) << i;
  const swf::RectD bounds = test::outlineBounds(outline);
  EXPECT_NEAR(bounds.left, c.bounds.left, 0.01);
  EXPECT_NEAR(bounds.top, c.bounds.top, 0.01);
  EXPECT_NEAR(bounds.right, c.bounds.right, 0.01);
  EXPECT_NEAR(bounds.bottom, c.bounds.bottom, 0.01);
  // A point passes when it lies within 0.01 of an element end point in any sub-path. Points inside
  // a curve are not sampled, so expected points must be segment ends.
  for (const swf::PointD& p : c.points) {
    bool found = false;
    for (const auto& sub : outline.SubPaths) found = found || hasPoint(sub.Path, p);
    EXPECT_TRUE(found) << p.x << "," << p.y;
  }
}

// Each test takes its row's name, so names must stay unique and use only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Table, Presets, ::testing::ValuesIn(kPresets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Presets, RectangleTextRectAndBoxOffset) {
  const swf::RectD box{30, 40, 130, 90};
  const TShapeOutline outline = presetOutline(1, {}, box);
  EXPECT_EQ(outline.TextRect, box);
  EXPECT_EQ(outline.SubPaths[0].Path.controlBounds(), box);
  EXPECT_TRUE(test::closes(outline.SubPaths[0].Path));
  // A flowchart document keeps its text above the wave.
  const TShapeOutline document = presetOutline(114, {}, box);
  EXPECT_LT(document.TextRect.bottom, box.bottom);
}

TEST(Presets, ShadedFacesOfACube) {
  const TShapeOutline cube = presetOutline(16);
  std::vector<TFillShade> shades;
  for (const auto& sub : cube.SubPaths) shades.push_back(sub.Shade);
  EXPECT_EQ(shades, (std::vector<TFillShade>{TFillShade::Normal, TFillShade::DarkenLess, TFillShade::LightenLess,
                                             TFillShade::Normal}));
  EXPECT_FALSE(cube.SubPaths.back().Fill) << "the edges are only stroked";
}

// One conversion row holds the legacy values, the shape's width and height, and the expected
// adjusts by name in the order they come out.
struct ConversionCase {
  const char* name;
  uint16_t type;
  TLegacyAdjusts legacy;
  double width, height;
  TPresetAdjusts expected;
};

// Worked values: roundRectFraction gives 3600 * 100000 / 21600 = 16666.67, and
// rightBracketOfASquareBox gives 2160 / 21600, a tenth, which is 10000. The arc's -90 degrees in
// 65536ths comes out as 270 degrees in 60000ths, 16200000. A type without a conversion gives no
// adjusts even when it has values.
const ConversionCase kConversions[] = {
    {"roundRectFraction", 2, {3600.0}, 100, 100, {{"adj", 3600 * 100000 / 21600.0}}},
    {"rightArrowShaftAndHead", 13, {16200.0, 5400.0}, 200, 100, {{"adj1", 50000}, {"adj2", 50000}}},
    {"rightArrowOnlyHead", 13, {10800.0}, 200, 100, {{"adj2", 100000}}},
    {"starInnerRadius", 58, {2538.0}, 100, 100, {{"adj", 38250}}},
    {"arcAnglesInSixtyThousandths", 19, {-90.0 * 65536, 0.0}, 100, 100, {{"adj1", 16200000}}},
    {"calloutPointsReversed", 41, {-8280.0, 24300.0, -1800.0, 4050.0}, 100, 100,
     {{"adj1", 18750}, {"adj2", -8333.33}, {"adj3", 112500}, {"adj4", -38333.33}}},
    {"wedgeTipFromTheCentre", 61, {1350.0, 25920.0}, 100, 100, {{"adj1", -43750}, {"adj2", 70000}}},
    {"noConversionForAType", 1, {5000.0}, 100, 100, {}},
    {"bentArrowTakesTheLegacyDefaults", 91, {}, 200, 100,
     {{"adj1", 29435.19}, {"adj2", 28143.52}, {"adj3", 60185.19}, {"adj4", 42861.11}}},
    // Curved arrows and arrow callouts without values take their legacy type's own defaults.
    {"curvedRightArrowTakesTheLegacyDefaults", 102, {}, 54, 54,
     {{"adj1", 20000}, {"adj2", 40000}, {"adj3", 33333.33}}},
    {"curvedUpArrowBandHeadAndLength", 104, {10000.0, 18000.0, 5000.0}, 200, 100,
     {{"adj1", 40740.74}, {"adj2", 107407.41}, {"adj3", 23148.15}}},
    {"curvedDownArrowHeadFromTheBottom", 105, {none, none, 18000.0}, 100, 100,
     {{"adj1", 20000}, {"adj2", 40000}, {"adj3", 16666.67}}},
    {"curvedLeftArrowHeadFromTheLeft", 103, {none, none, 5400.0}, 100, 100,
     {{"adj1", 20000}, {"adj2", 40000}, {"adj3", 25000}}},
    {"rightArrowCalloutDefaults", 78, {}, 200, 100,
     {{"adj1", 25000}, {"adj2", 25000}, {"adj3", 33333.33}, {"adj4", 66666.67}}},
    {"upArrowCalloutOfTheCorpus", 79, {4897.0, none, 4125.0, 1996.0}, 229, 263,
     {{"adj1", 81518.52}, {"adj2", 25000}, {"adj3", 21932.62}, {"adj4", 77328.70}}},
    {"leftRightArrowCalloutBoxBetweenTheHeads", 81, {3600.0}, 200, 100,
     {{"adj1", 25000}, {"adj2", 24537.04}, {"adj3", 25000}, {"adj4", 66666.67}}},
    {"uturnArrowHasFixedSizes", 101, {}, 100, 100,
     {{"adj1", 12916.67}, {"adj2", 32083.33}, {"adj3", 32222.22}, {"adj4", 42986.11}, {"adj5", 71805.56}}},
    {"bentArrowShaftHeadAndBend", 91, {18000.0, 4000.0}, 100, 100,
     {{"adj1", 19250}, {"adj2", 28143.52}, {"adj3", 16666.67}, {"adj4", 37768.52}}},
    // A tall brace's curls are a twelfth of its height (1800 of 21600), not of its width: 426 / 12
    // = 35.5 points of the 51 point short side.
    {"braceCurlsFollowTheHeight", 87, {}, 51, 426, {{"adj1", 69607.84}, {"adj2", 50000}}},
    {"rightBraceWithItsPointLow", 88, {3600.0, 16200.0}, 50, 200, {{"adj1", 66666.67}, {"adj2", 75000}}},
    {"bracketCurlsFollowTheHeight", 85, {}, 20, 240, {{"adj", 100000}}},
    {"rightBracketOfASquareBox", 86, {2160.0}, 100, 100, {{"adj", 10000}}},
};

class LegacyAdjusts : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(LegacyAdjusts, BecomePresetAdjusts) {
  const ConversionCase& c = GetParam();
  const TPresetOfShapeType* type = PresetOfType(c.type);
  ASSERT_NE(type, nullptr);
  const TPresetDefinitionText* text = FindPresetDefinition(type->PresetName);
  ASSERT_NE(text, nullptr);
  const TPresetAdjusts result = ConvertLegacyAdjusts(*type, ParsePresetAutoShape(*text), c.legacy, c.width, c.height);
  TPresetAdjusts relevant;
  for (const auto& adjust : result)
    if (adjust.first != "adj2" || c.type != 19) relevant.push_back(adjust); // the arc's end angle 0 wraps
  // The count must match exactly, so an extra or missing adjust fails here. Names and values are
  // then compared in order, with values within 0.01.
  ASSERT_EQ(relevant.size(), c.expected.size());
  for (size_t i = 0; i < relevant.size(); ++i) {
    EXPECT_EQ(relevant[i].first, c.expected[i].first);
    EXPECT_NEAR(relevant[i].second, c.expected[i].second, 0.01) << relevant[i].first;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LegacyAdjusts, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

// For each type whose entry has conversion text, every ';'-separated piece needs at least two
// words. A piece whose first word starts with adj must name an adjust the parsed preset declares,
// while other pieces are not checked against the preset.
TEST(LegacyAdjusts, EveryConversionNamesAdjustValuesOfItsPreset) {
  for (uint16_t type = 0; type <= 202; ++type) {
    const TPresetOfShapeType* entry = PresetOfType(type);
    if (entry->AdjustConversion.empty()) continue;
    SCOPED_TRACE(type);
    const TPresetDefinitionText* text = FindPresetDefinition(entry->PresetName);
    ASSERT_NE(text, nullptr);
    const TPresetAutoShape preset = ParsePresetAutoShape(*text);
    std::string_view rest = entry->AdjustConversion;
    while (!rest.empty()) {
      const auto words = SplitWords(NextPiece(rest, ';'));
      ASSERT_GE(words.size(), 2u);
      if (!words[0].starts_with("adj")) continue;
      bool known = false;
      for (const auto& adjust : preset.Adjusts) known = known || adjust.Name == words[0];
      EXPECT_TRUE(known) << entry->PresetName << " has no " << words[0];
    }
    // Every legacy slot is set to 5400 on a 100 by 50 shape, so each conversion has input and must
    // give at least one adjust, all of them finite.
    TLegacyAdjusts all;
    for (auto& value : all) value = 5400.0;
    const TPresetAdjusts converted = ConvertLegacyAdjusts(*entry, preset, all, 100, 50);
    EXPECT_FALSE(converted.empty());
    for (const auto& [name, value] : converted) EXPECT_TRUE(std::isfinite(value)) << name;
  }
}

// With w 200 and h 100, the shorter side ss is 100, and the max and min cases give 100 and 50 for
// hc and vc.
TEST(GuideValues, FormulasOfThePresetLanguage) {
  TGuideValues v(200, 100);
  v.Set("adj", 25000);
  const struct {
    const char* formula;
    double expected;
  } cases[] = {
      {"val 7", 7},           {"*/ ss adj 100000", 25}, {"+- w h 50", 250},  {"+/ w h 3", 100},
      {"?: 0 1 2", 2},        {"?: 5 1 2", 1},          {"abs -3", 3},       {"at2 1 1", 2700000},
      {"cat2 10 3 4", 6},     {"sat2 10 3 4", 8},       {"cos 10 3600000", 5}, {"sin 10 1800000", 5},
      {"tan 10 2700000", 10}, {"max hc vc", 100},       {"min hc vc", 50},   {"mod 3 4 0", 5},
      {"pin 0 150 100", 100}, {"pin 0 -5 100", 0},      {"sqrt 16", 4},      {"*/ w 1 0", 0},
      {"sqrt -4", 0},         {"nope 1 2", 0},          {"*/ 2", 0},         {"val unknownName", 0},
      {"val 3cd4", 16200000}, {"val ssd8", 12.5},
  };
  for (const auto& c : cases) EXPECT_NEAR(v.Evaluate(c.formula), c.expected, 1e-6) << c.formula;
}

} // namespace
} // namespace movelle::pptfile

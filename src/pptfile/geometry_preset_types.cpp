#include "pptfile/geometry_preset_types.h"

#include "pptfile/geometry_guides.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace movelle::pptfile {

namespace {

// Conversions shared by several types (see TPresetOfShapeType::AdjustConversion).
constexpr std::string_view kFraction = "adj */ a1 100000 21600";
// Connectors: the bends' places as fractions of the size, one to three of them.
constexpr std::string_view kFractions1 = "adj1 */ a1 100000 21600";
constexpr std::string_view kFractions2 = "adj1 */ a1 100000 21600;adj2 */ a2 100000 21600";
// Brackets and braces: the curl's height is a fraction of the height in the legacy types and of
// the shorter side in the presets; a brace's point is a fraction of the height in both.
constexpr std::string_view kBracket = "a1 val 1800;t1 */ a1 h 21600;adj */ t1 100000 ss";
constexpr std::string_view kBrace =
    "a1 val 1800;a2 val 10800;t1 */ a1 h 21600;adj1 */ t1 100000 ss;adj2 */ a2 100000 21600";
constexpr std::string_view kFractions3 = "adj1 */ a1 100000 21600;adj2 */ a2 100000 21600;adj3 */ a3 100000 21600";
// A width offset measured along x, as a fraction of the shorter side.
constexpr std::string_view kXOffsetOfShortSide = "t4 */ a1 w 21600;adj */ t4 100000 ss";
constexpr std::string_view kPointFromRight = "t3 +- 21600 0 a1;t4 */ t3 w 21600;adj */ t4 100000 ss";
// Arrows: the shaft's thickness from its edge a2 (a1 for vertical double arrows), the head's
// length from where it starts.
constexpr std::string_view kRightArrow =
    "t1 +- 21600 0 a2;t2 +- t1 0 a2;adj1 */ t2 100000 21600;t3 +- 21600 0 a1;t4 */ t3 w 21600;adj2 */ t4 100000 ss";
constexpr std::string_view kLeftArrow =
    "t1 +- 21600 0 a2;t2 +- t1 0 a2;adj1 */ t2 100000 21600;t4 */ a1 w 21600;adj2 */ t4 100000 ss";
constexpr std::string_view kUpArrow =
    "t1 +- 21600 0 a2;t2 +- t1 0 a2;adj1 */ t2 100000 21600;t4 */ a1 h 21600;adj2 */ t4 100000 ss";
constexpr std::string_view kDownArrow =
    "t1 +- 21600 0 a2;t2 +- t1 0 a2;adj1 */ t2 100000 21600;t3 +- 21600 0 a1;t4 */ t3 h 21600;adj2 */ t4 100000 ss";
constexpr std::string_view kUpDownArrow =
    "t1 +- 21600 0 a1;t2 +- t1 0 a1;adj1 */ t2 100000 21600;t4 */ a2 h 21600;adj2 */ t4 100000 ss";
// Callout tips: the tip's offset from the centre as a fraction of the size.
constexpr std::string_view kTip =
    "t1 +- a1 0 10800;adj1 */ t1 100000 21600;t2 +- a2 0 10800;adj2 */ t2 100000 21600";
// Line callouts: the legacy values list the leader's points (x, y) from its far end, the
// preset's (y, x) from the box.
constexpr std::string_view kCallout1 =
    "adj1 */ a4 100000 21600;adj2 */ a3 100000 21600;adj3 */ a2 100000 21600;adj4 */ a1 100000 21600";
constexpr std::string_view kCallout2 =
    "adj1 */ a6 100000 21600;adj2 */ a5 100000 21600;adj3 */ a4 100000 21600;adj4 */ a3 100000 21600;"
    "adj5 */ a2 100000 21600;adj6 */ a1 100000 21600";
constexpr std::string_view kCallout3 =
    "adj1 */ a8 100000 21600;adj2 */ a7 100000 21600;adj3 */ a6 100000 21600;adj4 */ a5 100000 21600;"
    "adj5 */ a4 100000 21600;adj6 */ a3 100000 21600;adj7 */ a2 100000 21600;adj8 */ a1 100000 21600";
// Stars: the inner points' distance from the side, against the preset's inner radius in
// 1/50000 of the outer one.
constexpr std::string_view kStar = "t1 +- 10800 0 a1;adj */ t1 50000 10800";
constexpr std::string_view kWave = "adj1 */ a1 100000 21600;t2 +- a2 0 10800;adj2 */ t2 100000 21600";
// Angles in 16.16 degrees, clockwise on screen, kept within one turn.
constexpr std::string_view kArcAngles = "t1 */ a1 60000 65536;t2 +- t1 21600000 0;adj1 ?: t1 t1 t2;"
                                        "t3 */ a2 60000 65536;t4 +- t3 21600000 0;adj2 ?: t3 t3 t4";

// Bent arrow: the legacy head is 12158 high at the top (tip at mid-height 6079), a1 where it
// starts and a2 the shaft's top edge; the bend's outer radius is at most 12427 wide.
constexpr std::string_view kBentArrow =
    "a1 val 15100;a2 val 2900;t1 +- 12158 0 a2;t2 +- t1 0 a2;t3 */ t2 h 21600;adj1 */ t3 100000 ss;"
    "t4 */ 6079 h 21600;adj2 */ t4 100000 ss;t5 +- 21600 0 a1;t6 */ t5 w 21600;adj3 */ t6 100000 ss;"
    "t7 */ 12427 w 21600;t8 */ t1 h 21600;t9 min t7 t8;adj4 */ t9 100000 ss";

// Curved arrows: the legacy head spans from a1 to the far side (its width), a2 places the band's
// outer edge so that the band is 2 * a2 - a1 - 21600 thick, and a3 is where the head starts; the
// legacy type's defaults differ from the preset's. SIDE is the box side the band's thickness runs
// along, LENGTH the head's length in legacy units along the other side.
#define MOVELLE_CURVED_ARROW(a3Default, SIDE, OTHER, LENGTH)                                                   \
  "a1 val 12960;a2 val 19440;a3 val " #a3Default ";t1 +- a2 a2 a1;t2 +- t1 0 21600;t3 */ t2 " SIDE " 21600;"   \
  "adj1 */ t3 100000 ss;t4 +- 21600 0 a1;t5 */ t4 " SIDE " 21600;adj2 */ t5 100000 ss;" LENGTH               \
  "t7 */ t6 " OTHER " 21600;adj3 */ t7 100000 ss"
constexpr std::string_view kCurvedRightArrow = MOVELLE_CURVED_ARROW(14400, "h", "w", "t6 +- 21600 0 a3;");
constexpr std::string_view kCurvedLeftArrow = MOVELLE_CURVED_ARROW(7200, "h", "w", "t6 val a3;");
constexpr std::string_view kCurvedUpArrow = MOVELLE_CURVED_ARROW(7200, "w", "h", "t6 val a3;");
constexpr std::string_view kCurvedDownArrow = MOVELLE_CURVED_ARROW(14400, "w", "h", "t6 +- 21600 0 a3;");
#undef MOVELLE_CURVED_ARROW

// Arrow callouts: a1 is the box's edge towards the arrow, a2 the head's outer corner, a3 where
// the head starts and a4 the shaft's edge, each measured from the box's left or top; the preset
// takes the shaft's and the head's widths and the head's length against the shorter side and
// the box as a fraction of the whole. SIDE runs across the arrow, OTHER along it.
#define MOVELLE_ARROW_CALLOUT(DEFAULTS, SIDE, OTHER, HEAD, BOX)                                                \
  DEFAULTS "t1 +- 21600 0 a4;t2 +- t1 0 a4;t3 */ t2 " SIDE " 21600;adj1 */ t3 100000 ss;t4 +- 10800 0 a2;"      \
  "t5 */ t4 " SIDE " 21600;adj2 */ t5 100000 ss;" HEAD "t7 */ t6 " OTHER " 21600;adj3 */ t7 100000 ss;" BOX  \
  "adj4 */ t8 100000 21600"
constexpr std::string_view kRightArrowCallout = MOVELLE_ARROW_CALLOUT(
    "a1 val 14400;a2 val 5400;a3 val 18000;a4 val 8100;", "h", "w", "t6 +- 21600 0 a3;", "t8 val a1;");
constexpr std::string_view kLeftArrowCallout = MOVELLE_ARROW_CALLOUT(
    "a1 val 7200;a2 val 5400;a3 val 3600;a4 val 8100;", "h", "w", "t6 val a3;", "t8 +- 21600 0 a1;");
constexpr std::string_view kUpArrowCallout = MOVELLE_ARROW_CALLOUT(
    "a1 val 7200;a2 val 5400;a3 val 3600;a4 val 8100;", "w", "h", "t6 val a3;", "t8 +- 21600 0 a1;");
constexpr std::string_view kDownArrowCallout = MOVELLE_ARROW_CALLOUT(
    "a1 val 14400;a2 val 5400;a3 val 18000;a4 val 8100;", "w", "h", "t6 +- 21600 0 a3;", "t8 val a1;");
constexpr std::string_view kLeftRightArrowCallout =
    MOVELLE_ARROW_CALLOUT("a1 val 5400;a2 val 5500;a3 val 2700;a4 val 8100;", "h", "w", "t6 val a3;",
                          "t9 +- 21600 0 a1;t8 +- t9 0 a1;");
constexpr std::string_view kUpDownArrowCallout =
    MOVELLE_ARROW_CALLOUT("a1 val 5400;a2 val 5500;a3 val 2700;a4 val 8100;", "w", "h", "t6 val a3;",
                          "t9 +- 21600 0 a1;t8 +- t9 0 a1;");
// The four-way callout is square in legacy units: every width against the shorter side.
constexpr std::string_view kQuadArrowCallout =
    MOVELLE_ARROW_CALLOUT("a1 val 5400;a2 val 8100;a3 val 2700;a4 val 9400;", "ss", "ss", "t6 val a3;",
                          "t9 +- 21600 0 a1;t8 +- t9 0 a1;");
#undef MOVELLE_ARROW_CALLOUT

// The legacy U-turn arrow has no adjust values: a 2790 wide shaft, a head 13860 wide whose tip
// is at 15510, bent over a top about 9285 wide; the preset is given those sizes.
constexpr std::string_view kUturnArrow =
    "t1 */ 2790 w 21600;adj1 */ t1 100000 ss;t2 */ 6930 w 21600;adj2 */ t2 100000 ss;t3 */ 6960 h 21600;"
    "adj3 */ t3 100000 ss;t4 */ 9285 w 21600;adj4 */ t4 100000 ss;adj5 */ 15510 100000 21600";

constexpr TPresetOfShapeType entry(uint16_t type, std::string_view name, std::string_view conversion = {}) {
  return {type, name, false, conversion, false};
}
constexpr TPresetOfShapeType textEffect(uint16_t type) { return {type, {}, false, {}, true}; }

constexpr TPresetOfShapeType kTypes[] = {
    entry(0, {}),
    entry(1, "rect"),
    entry(2, "roundRect", kFraction),
    entry(3, "ellipse"),
    entry(4, "diamond"),
    entry(5, "triangle", kFraction),
    entry(6, "rtTriangle"),
    entry(7, "parallelogram", kXOffsetOfShortSide),
    {8, "trapezoid", true, kXOffsetOfShortSide, false},
    entry(9, "hexagon", kXOffsetOfShortSide),
    entry(10, "octagon", kFraction),
    entry(11, "plus", kFraction),
    entry(12, "star5"),
    entry(13, "rightArrow", kRightArrow),
    entry(14, {}), // thick arrow: a number no file uses
    entry(15, "homePlate", kPointFromRight),
    entry(16, "cube", kFraction),
    entry(17, "wedgeRoundRectCallout", kTip),
    entry(18, "star8", kStar),
    entry(19, "arc", kArcAngles),
    entry(20, "line"),
    entry(21, "plaque", kFraction),
    entry(22, "can", kFraction),
    entry(23, "donut", kFraction),
    textEffect(24), textEffect(25), textEffect(26), textEffect(27),
    textEffect(28), textEffect(29), textEffect(30), textEffect(31),
    entry(32, "straightConnector1"),
    entry(33, "bentConnector2"),
    entry(34, "bentConnector3", kFractions1),
    entry(35, "bentConnector4", kFractions2),
    entry(36, "bentConnector5", kFractions3),
    entry(37, "curvedConnector2"),
    entry(38, "curvedConnector3", kFractions1),
    entry(39, "curvedConnector4", kFractions2),
    entry(40, "curvedConnector5", kFractions3),
    entry(41, "callout1", kCallout1),
    entry(42, "callout2", kCallout2),
    entry(43, "callout3", kCallout3),
    entry(44, "accentCallout1", kCallout1),
    entry(45, "accentCallout2", kCallout2),
    entry(46, "accentCallout3", kCallout3),
    entry(47, "borderCallout1", kCallout1),
    entry(48, "borderCallout2", kCallout2),
    entry(49, "borderCallout3", kCallout3),
    entry(50, "accentBorderCallout1", kCallout1),
    entry(51, "accentBorderCallout2", kCallout2),
    entry(52, "accentBorderCallout3", kCallout3),
    entry(53, "ribbon"),
    entry(54, "ribbon2"),
    entry(55, "chevron", kPointFromRight),
    entry(56, "pentagon"),
    entry(57, "noSmoking", kFraction),
    entry(58, "star8", kStar),
    entry(59, "star16", kStar),
    entry(60, "star32", kStar),
    entry(61, "wedgeRectCallout", kTip),
    entry(62, "wedgeRoundRectCallout", kTip),
    entry(63, "wedgeEllipseCallout", kTip),
    entry(64, "wave", kWave),
    entry(65, "foldedCorner", "t3 +- 21600 0 a1;adj */ t3 100000 21600"),
    entry(66, "leftArrow", kLeftArrow),
    entry(67, "downArrow", kDownArrow),
    entry(68, "upArrow", kUpArrow),
    entry(69, "leftRightArrow", kLeftArrow),
    entry(70, "upDownArrow", kUpDownArrow),
    entry(71, "irregularSeal1"),
    entry(72, "irregularSeal2"),
    entry(73, "lightningBolt"),
    entry(74, "heart"),
    entry(75, "rect"), // picture frame
    entry(76, "quadArrow"),
    entry(77, "leftArrowCallout", kLeftArrowCallout),
    entry(78, "rightArrowCallout", kRightArrowCallout),
    entry(79, "upArrowCallout", kUpArrowCallout),
    entry(80, "downArrowCallout", kDownArrowCallout),
    entry(81, "leftRightArrowCallout", kLeftRightArrowCallout),
    entry(82, "upDownArrowCallout", kUpDownArrowCallout),
    entry(83, "quadArrowCallout", kQuadArrowCallout),
    entry(84, "bevel", kFraction),
    entry(85, "leftBracket", kBracket),
    entry(86, "rightBracket", kBracket),
    entry(87, "leftBrace", kBrace),
    entry(88, "rightBrace", kBrace),
    entry(89, "leftUpArrow"),
    entry(90, "bentUpArrow"),
    entry(91, "bentArrow", kBentArrow),
    entry(92, "star24", kStar),
    entry(93, "stripedRightArrow", kRightArrow),
    entry(94, "notchedRightArrow", kRightArrow),
    entry(95, "blockArc"),
    entry(96, "smileyFace", "t1 +- a1 0 16515;adj */ t1 4653 1005"),
    entry(97, "verticalScroll", kFraction),
    entry(98, "horizontalScroll", kFraction),
    entry(99, "circularArrow"),
    entry(100, "circularArrow"), // the notched circular arrow has no preset of its own
    entry(101, "uturnArrow", kUturnArrow),
    entry(102, "curvedRightArrow", kCurvedRightArrow),
    entry(103, "curvedLeftArrow", kCurvedLeftArrow),
    entry(104, "curvedUpArrow", kCurvedUpArrow),
    entry(105, "curvedDownArrow", kCurvedDownArrow),
    entry(106, "cloudCallout", kTip),
    entry(107, "ellipseRibbon"),
    entry(108, "ellipseRibbon2"),
    entry(109, "flowChartProcess"),
    entry(110, "flowChartDecision"),
    entry(111, "flowChartInputOutput"),
    entry(112, "flowChartPredefinedProcess"),
    entry(113, "flowChartInternalStorage"),
    entry(114, "flowChartDocument"),
    entry(115, "flowChartMultidocument"),
    entry(116, "flowChartTerminator"),
    entry(117, "flowChartPreparation"),
    entry(118, "flowChartManualInput"),
    entry(119, "flowChartManualOperation"),
    entry(120, "flowChartConnector"),
    entry(121, "flowChartPunchedCard"),
    entry(122, "flowChartPunchedTape"),
    entry(123, "flowChartSummingJunction"),
    entry(124, "flowChartOr"),
    entry(125, "flowChartCollate"),
    entry(126, "flowChartSort"),
    entry(127, "flowChartExtract"),
    entry(128, "flowChartMerge"),
    entry(129, "flowChartOfflineStorage"),
    entry(130, "flowChartOnlineStorage"),
    entry(131, "flowChartMagneticTape"),
    entry(132, "flowChartMagneticDisk"),
    entry(133, "flowChartMagneticDrum"),
    entry(134, "flowChartDisplay"),
    entry(135, "flowChartDelay"),
    textEffect(136), textEffect(137), textEffect(138), textEffect(139), textEffect(140),
    textEffect(141), textEffect(142), textEffect(143), textEffect(144), textEffect(145),
    textEffect(146), textEffect(147), textEffect(148), textEffect(149), textEffect(150),
    textEffect(151), textEffect(152), textEffect(153), textEffect(154), textEffect(155),
    textEffect(156), textEffect(157), textEffect(158), textEffect(159), textEffect(160),
    textEffect(161), textEffect(162), textEffect(163), textEffect(164), textEffect(165),
    textEffect(166), textEffect(167), textEffect(168), textEffect(169), textEffect(170),
    textEffect(171), textEffect(172), textEffect(173), textEffect(174), textEffect(175),
    entry(176, "flowChartAlternateProcess"),
    entry(177, "flowChartOffpageConnector"),
    entry(178, "callout1", kCallout1),
    entry(179, "accentCallout1", kCallout1),
    entry(180, "borderCallout1", kCallout1),
    entry(181, "accentBorderCallout1", kCallout1),
    entry(182, "leftRightUpArrow"),
    entry(183, "sun", kFraction),
    entry(184, "moon", kFraction),
    entry(185, "bracketPair", kFraction),
    entry(186, "bracePair", kFraction),
    entry(187, "star4", kStar),
    entry(188, "doubleWave", kWave),
    entry(189, "actionButtonBlank"),
    entry(190, "actionButtonHome"),
    entry(191, "actionButtonHelp"),
    entry(192, "actionButtonInformation"),
    entry(193, "actionButtonForwardNext"),
    entry(194, "actionButtonBackPrevious"),
    entry(195, "actionButtonEnd"),
    entry(196, "actionButtonBeginning"),
    entry(197, "actionButtonReturn"),
    entry(198, "actionButtonDocument"),
    entry(199, "actionButtonSound"),
    entry(200, "actionButtonMovie"),
    entry(201, "rect"), // host control
    entry(202, "rect"), // text box
};

bool isLegacyName(std::string_view word, size_t& index) {
  if (word.size() < 2 || word[0] != 'a' || word == "a") return false;
  const std::string_view digits = word.substr(1);
  if (digits != "1" && digits != "2" && digits != "3" && digits != "4" && digits != "5" && digits != "6" &&
      digits != "7" && digits != "8" && digits != "9" && digits != "10")
    return false;
  index = static_cast<size_t>(std::stoi(std::string(digits))) - 1;
  return true;
}

} // namespace

const TPresetOfShapeType* PresetOfType(uint16_t shapeType) {
  static_assert(std::size(kTypes) == 203);
  return shapeType < std::size(kTypes) ? &kTypes[shapeType] : nullptr;
}

TPresetAdjusts ConvertLegacyAdjusts(const TPresetOfShapeType& type, const TPresetAutoShape& preset,
                                    const TLegacyAdjusts& legacy, double width, double height) {
  TPresetAdjusts result;
  if (type.AdjustConversion.empty()) return result;
  TGuideValues values(width, height);
  std::vector<std::string_view> missing;
  for (size_t i = 0; i < legacy.size(); ++i) {
    const std::string name = "a" + std::to_string(i + 1);
    if (legacy[i]) values.Set(name, *legacy[i]);
  }
  std::array<bool, std::tuple_size_v<TLegacyAdjusts>> given{};
  for (size_t i = 0; i < legacy.size(); ++i) given[i] = legacy[i].has_value();
  std::string_view rest = type.AdjustConversion;
  while (!rest.empty()) {
    const std::string_view statement = NextPiece(rest, ';');
    const std::vector<std::string_view> words = SplitWords(statement);
    if (words.size() < 2) continue;
    const std::string_view target = words[0];
    const std::string_view formula = statement.substr(static_cast<size_t>(words[1].data() - statement.data()));
    if (size_t index = 0; isLegacyName(target, index)) {
      // The legacy type's own default for a value the shape does not give.
      if (!given[index]) values.Set(target, values.Evaluate(formula));
      given[index] = true;
      continue;
    }
    bool readsMissing = false;
    for (size_t i = 2; i < words.size(); ++i) {
      size_t index = 0;
      if (isLegacyName(words[i], index) && !given[index]) readsMissing = true;
      if (std::find(missing.begin(), missing.end(), words[i]) != missing.end()) readsMissing = true;
    }
    if (readsMissing) {
      missing.push_back(target);
      continue;
    }
    values.Set(target, values.Evaluate(formula));
    const bool isAdjust = std::any_of(preset.Adjusts.begin(), preset.Adjusts.end(),
                                      [&](const TPresetFormula& a) { return a.Name == target; });
    if (isAdjust) result.emplace_back(target, values.Operand(target));
  }
  return result;
}

} // namespace movelle::pptfile

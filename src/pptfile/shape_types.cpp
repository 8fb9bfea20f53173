/*
 * Maps an Office Drawing shape type number to a kind, an outline test, a preset number and a name.
 * Kinds and outlines are chosen by fixed inclusive range tests. Presets come from a list of type
 * runs, where a type inside a run adds its offset to the run's first preset. Names are indexed by
 * type straight from a table. Types that no test or run covers fall back to kShape, preset 0 or
 * "Unknown".
 */
#include "pptfile/shape_types.h"

#include <utility>

namespace movelle::pptfile {

namespace {

// Inclusive at both ends: inRange(5, 5, 6) and inRange(6, 5, 6) are both true.
bool inRange(uint16_t value, uint16_t first, uint16_t last) { return value >= first && value <= last; }

// Shape type runs (first, last) and the preset of the first; presets rise with the types.
struct ShapeTypeRun {
  uint16_t First, Last;
  uint8_t Preset;
};
// The runs rise by First and do not overlap, so the scan below matches at most one run. Types in
// the gaps, such as 0, 14, 20, 75 or 136 to 175, have no run.
constexpr ShapeTypeRun kPresetRuns[] = {
    {1, 1, 1},       {2, 2, 5},       {3, 3, 9},       {4, 4, 4},       {5, 6, 7},       {7, 8, 2},
    {9, 9, 10},      {10, 10, 6},     {11, 11, 11},    {12, 12, 92},    {13, 13, 33},    {15, 15, 51},
    {16, 16, 14},    {17, 17, 137},   {18, 18, 93},    {19, 19, 25},    {21, 21, 28},    {22, 22, 13},
    {23, 23, 18},    {32, 40, 139},   {41, 43, 118},   {44, 46, 114},   {47, 49, 110},   {50, 52, 122},
    {53, 53, 98},    {54, 54, 97},    {55, 55, 52},    {56, 56, 12},    {57, 57, 19},    {58, 59, 93},
    {60, 60, 96},    {61, 63, 105},   {64, 64, 103},   {65, 65, 16},    {66, 66, 34},    {67, 67, 36},
    {68, 68, 35},    {69, 70, 37},    {71, 72, 89},    {73, 73, 22},    {74, 74, 21},    {76, 76, 39},
    {77, 77, 54},    {78, 78, 53},    {79, 83, 55},    {84, 84, 15},    {85, 88, 29},    {89, 90, 43},
    {91, 91, 41},    {92, 92, 95},    {93, 94, 49},    {95, 95, 20},    {96, 96, 17},    {97, 98, 101},
    {99, 99, 60},    {101, 101, 42},  {102, 105, 45},  {106, 106, 108}, {107, 107, 100}, {108, 108, 99},
    {109, 109, 61},  {110, 120, 63},  {121, 129, 75},  {130, 130, 83},  {131, 134, 85},  {135, 135, 84},
    {176, 176, 62},  {177, 177, 74},  {178, 178, 117}, {179, 179, 113}, {180, 180, 109}, {181, 181, 121},
    {182, 182, 40},  {183, 184, 23},  {185, 186, 26},  {187, 187, 91},  {188, 188, 104}, {189, 192, 125},
    {193, 193, 130}, {194, 194, 129}, {195, 195, 132}, {196, 196, 131}, {197, 200, 133},
};

// Indexed directly by shape type, so entry t is the name of type t. The table must stay gap-free
// and in type order with NotPrimitive at 0, and its length bounds the types ShapeTypeName can
// name.
constexpr const char* kTypeNames[] = {
    "NotPrimitive", "Rectangle", "RoundRectangle", "Ellipse", "Diamond", "IsocelesTriangle", "RightTriangle",
    "Parallelogram", "Trapezoid", "Hexagon", "Octagon", "Plus", "Star", "Arrow", "ThickArrow", "HomePlate", "Cube",
    "Balloon", "Seal", "Arc", "Line", "Plaque", "Can", "Donut", "TextSimple", "TextOctagon", "TextHexagon",
    "TextCurve", "TextWave", "TextRing", "TextOnCurve", "TextOnRing", "StraightConnector1", "BentConnector2",
    "BentConnector3", "BentConnector4", "BentConnector5", "CurvedConnector2", "CurvedConnector3",
    "CurvedConnector4", "CurvedConnector5", "Callout1", "Callout2", "Callout3", "AccentCallout1", "AccentCallout2",
    "AccentCallout3", "BorderCallout1", "BorderCallout2", "BorderCallout3", "AccentBorderCallout1",
    "AccentBorderCallout2", "AccentBorderCallout3", "Ribbon", "Ribbon2", "Chevron", "Pentagon", "NoSmoking",
    "Seal8", "Seal16", "Seal32", "WedgeRectCallout", "WedgeRRectCallout", "WedgeEllipseCallout", "Wave",
    "FoldedCorner", "LeftArrow", "DownArrow", "UpArrow", "LeftRightArrow", "UpDownArrow", "IrregularSeal1",
    "IrregularSeal2", "LightningBolt", "Heart", "PictureFrame", "QuadArrow", "LeftArrowCallout",
    "RightArrowCallout", "UpArrowCallout", "DownArrowCallout", "LeftRightArrowCallout", "UpDownArrowCallout",
    "QuadArrowCallout", "Bevel", "LeftBracket", "RightBracket", "LeftBrace", "RightBrace", "LeftUpArrow",
    "BentUpArrow", "BentArrow", "Seal24", "StripedRightArrow", "NotchedRightArrow", "BlockArc", "SmileyFace",
    "VerticalScroll", "HorizontalScroll", "CircularArrow", "NotchedCircularArrow", "UturnArrow",
    "CurvedRightArrow", "CurvedLeftArrow", "CurvedUpArrow", "CurvedDownArrow", "CloudCallout", "EllipseRibbon",
    "EllipseRibbon2", "FlowChartProcess", "FlowChartDecision", "FlowChartInputOutput",
    "FlowChartPredefinedProcess", "FlowChartInternalStorage", "FlowChartDocument", "FlowChartMultidocument",
    "FlowChartTerminator", "FlowChartPreparation", "FlowChartManualInput", "FlowChartManualOperation",
    "FlowChartConnector", "FlowChartPunchedCard", "FlowChartPunchedTape", "FlowChartSummingJunction",
    "FlowChartOr", "FlowChartCollate", "FlowChartSort", "FlowChartExtract", "FlowChartMerge",
    "FlowChartOfflineStorage", "FlowChartOnlineStorage", "FlowChartMagneticTape", "FlowChartMagneticDisk",
    "FlowChartMagneticDrum", "FlowChartDisplay", "FlowChartDelay", "TextPlainText", "TextStop", "TextTriangle",
    "TextTriangleInverted", "TextChevron", "TextChevronInverted", "TextRingInside", "TextRingOutside",
    "TextArchUpCurve", "TextArchDownCurve", "TextCircleCurve", "TextButtonCurve", "TextArchUpPour",
    "TextArchDownPour", "TextCirclePour", "TextButtonPour", "TextCurveUp", "TextCurveDown", "TextCascadeUp",
    "TextCascadeDown", "TextWave1", "TextWave2", "TextWave3", "TextWave4", "TextInflate", "TextDeflate",
    "TextInflateBottom", "TextDeflateBottom", "TextInflateTop", "TextDeflateTop", "TextDeflateInflate",
    "TextDeflateInflateDeflate", "TextFadeRight", "TextFadeLeft", "TextFadeUp", "TextFadeDown", "TextSlantUp",
    "TextSlantDown", "TextCanUp", "TextCanDown", "FlowChartAlternateProcess", "FlowChartOffpageConnector",
    "Callout90", "AccentCallout90", "BorderCallout90", "AccentBorderCallout90", "LeftRightUpArrow", "Sun", "Moon",
    "BracketPair", "BracePair", "Seal4", "DoubleWave", "ActionButtonBlank", "ActionButtonHome",
    "ActionButtonHelp", "ActionButtonInformation", "ActionButtonForwardNext", "ActionButtonBackPrevious",
    "ActionButtonEnd", "ActionButtonBeginning", "ActionButtonReturn", "ActionButtonDocument", "ActionButtonSound",
    "ActionButtonMovie", "HostControl", "TextBox"};

} // namespace

uint8_t ShapeKindOfType(uint16_t t) {
  using namespace shape_kind;
  // Type 0 gets kNotPrimitive, which ShapeKindName shows as "freeform".
  if (t == 0) return kNotPrimitive;
  if (inRange(t, 41, 52) || inRange(t, 61, 63) || inRange(t, 77, 83) || t == 106 || inRange(t, 178, 181))
    return kCallout;
  if (inRange(t, 109, 135) || t == 176 || t == 177) return kFlowChart;
  if (t == 201) return kHostControl;
  if (t == 14 || t == 20) return kLine;
  if (t == 75) return kPicture;
  if (inRange(t, 24, 31) || inRange(t, 136, 175)) return kTextEffect;
  if (t == 202) return kTextBox;
  // Every type no test above catches is a plain shape; for example, 1, 19 and 200 all return
  // kShape. This function never returns kGroup, kOleObject, kPlaceholder or kMedia.
  return kShape;
}

// Independent of ShapeKindOfType: outline types 19, 32 to 40 and 85 to 88 are all kShape there.
bool IsOutlineShapeType(uint16_t t) {
  return t == 19 || inRange(t, 32, 40) || inRange(t, 85, 88) || t == 185 || t == 186;
}

// Example: type 44 falls in run {44, 46, 114} and gives 114, while type 46 gives 114 + 2 = 116.
// Type 14 is in no run and gives 0.
uint8_t PresetOfShapeType(uint16_t t) {
  for (const ShapeTypeRun& run : kPresetRuns)
    if (inRange(t, run.First, run.Last)) return static_cast<uint8_t>(run.Preset + (t - run.First));
  return 0;
}

const char* ShapeTypeName(uint16_t t) {
  // The bound uses the array's element count, so any type at or past the table's length gives
  // "Unknown" instead of reading past the table.
  return t < sizeof kTypeNames / sizeof kTypeNames[0] ? kTypeNames[t] : "Unknown";
}

const char* ShapeKindName(uint8_t kind) {
  using namespace shape_kind;
  // Values with no case give "unknown"; these include 0 and 4, 7, 11 and 12, which shape_kind
  // leaves unused.
  switch (kind) {
  case kShape: return "shape";
  case kCallout: return "callout";
  case kFlowChart: return "flowchart";
  case kNotPrimitive: return "freeform";
  case kGroup: return "group";
  case kHostControl: return "control";
  case kLine: return "line";
  case kOleObject: return "ole object";
  case kPicture: return "picture";
  case kPlaceholder: return "placeholder";
  case kTextEffect: return "text effect";
  case kMedia: return "media";
  case kTextBox: return "text box";
  default: return "unknown";
  }
}

} // namespace movelle::pptfile

// PowerPoint's own numbering of the values the automation objects report (shape types, auto
// shape types, placeholder types, slide layouts, action types, media types, date formats), so
// that code written against the PowerPoint object model reads the same numbers here.
#pragma once

namespace movelle::platform::automation {

inline constexpr int kMixed = -2; // the value of a property that differs over a range

// msoShapeType
namespace shape_type {
inline constexpr int kAutoShape = 1;
inline constexpr int kCallout = 2;
inline constexpr int kChart = 3;
inline constexpr int kFreeform = 5;
inline constexpr int kGroup = 6;
inline constexpr int kEmbeddedOleObject = 7;
inline constexpr int kFormControl = 8;
inline constexpr int kLine = 9;
inline constexpr int kLinkedOleObject = 10;
inline constexpr int kLinkedPicture = 11;
inline constexpr int kOleControlObject = 12;
inline constexpr int kPicture = 13;
inline constexpr int kPlaceholder = 14;
inline constexpr int kTextEffect = 15;
inline constexpr int kMedia = 16;
inline constexpr int kTextBox = 17;
inline constexpr int kTable = 19;
} // namespace shape_type

// msoAutoShapeType values that code tests for by name.
namespace auto_shape_type {
inline constexpr int kRectangle = 1;
inline constexpr int kFirstCallout = 105;  // msoShapeRectangularCallout
inline constexpr int kLastCallout = 124;   // msoShapeLineCallout4BorderandAccentBar
inline constexpr int kNotPrimitive = 138;
} // namespace auto_shape_type

// ppPlaceholderType
namespace placeholder_type {
inline constexpr int kTitle = 1;
inline constexpr int kBody = 2;
inline constexpr int kCenterTitle = 3;
inline constexpr int kSubtitle = 4;
inline constexpr int kVerticalTitle = 5;
inline constexpr int kVerticalBody = 6;
inline constexpr int kObject = 7;
inline constexpr int kChart = 8;
inline constexpr int kBitmap = 9;
inline constexpr int kMediaClip = 10;
inline constexpr int kOrgChart = 11;
inline constexpr int kTable = 12;
inline constexpr int kSlideNumber = 13;
inline constexpr int kHeader = 14;
inline constexpr int kFooter = 15;
inline constexpr int kDate = 16;
inline constexpr int kVerticalObject = 17;
inline constexpr int kPicture = 18;
} // namespace placeholder_type

// ppSlideLayout
namespace slide_layout {
inline constexpr int kTitle = 1;
inline constexpr int kText = 2;
inline constexpr int kTwoColumnText = 3;
inline constexpr int kTable = 4;
inline constexpr int kTextAndChart = 5;
inline constexpr int kChartAndText = 6;
inline constexpr int kOrgChart = 7;
inline constexpr int kChart = 8;
inline constexpr int kTextAndClipArt = 9;
inline constexpr int kClipArtAndText = 10;
inline constexpr int kTitleOnly = 11;
inline constexpr int kBlank = 12;
inline constexpr int kTextAndObject = 13;
inline constexpr int kObjectAndText = 14;
inline constexpr int kLargeObject = 15;
inline constexpr int kObject = 16;
inline constexpr int kTextAndMediaClip = 17;
inline constexpr int kMediaClipAndText = 18;
inline constexpr int kObjectOverText = 19;
inline constexpr int kTextOverObject = 20;
inline constexpr int kTextAndTwoObjects = 21;
inline constexpr int kTwoObjectsAndText = 22;
inline constexpr int kTwoObjectsOverText = 23;
inline constexpr int kFourObjects = 24;
inline constexpr int kVerticalText = 25;
inline constexpr int kClipArtAndVerticalText = 26;
inline constexpr int kVerticalTitleAndText = 27;
inline constexpr int kVerticalTitleAndTextOverChart = 28;
inline constexpr int kTwoObjects = 29;
inline constexpr int kObjectAndTwoObjects = 30;
inline constexpr int kTwoObjectsAndObject = 31;
} // namespace slide_layout

// ppActionType
namespace action_type {
inline constexpr int kNone = 0;
inline constexpr int kNextSlide = 1;
inline constexpr int kPreviousSlide = 2;
inline constexpr int kFirstSlide = 3;
inline constexpr int kLastSlide = 4;
inline constexpr int kLastSlideViewed = 5;
inline constexpr int kEndShow = 6;
inline constexpr int kHyperlink = 7;
inline constexpr int kRunMacro = 8;
inline constexpr int kRunProgram = 9;
inline constexpr int kNamedSlideShow = 10;
inline constexpr int kOleVerb = 11;
inline constexpr int kPlay = 12;
} // namespace action_type

// ppMouseActivation: the index of an action setting.
namespace mouse_activation {
inline constexpr int kClick = 1;
inline constexpr int kOver = 2;
} // namespace mouse_activation

// ppMediaType
namespace media_type {
inline constexpr int kOther = 1;
inline constexpr int kSound = 2;
inline constexpr int kMovie = 3;
} // namespace media_type

// ppDateTimeFormat: 1 (ppDateTimeMdyy) to 13 (ppDateTimehmmssAMPM).
namespace date_format {
inline constexpr int kMdyy = 1;
inline constexpr int kLast = 13;
} // namespace date_format

} // namespace movelle::platform::automation

/*
 * Maps the file's stored numbers to PowerPoint's automation enums, using lookup tables and small
 * decision functions. Placeholder types are found by indexing an array in the stored enum's order.
 * Auto-shape types come from inclusive range overrides checked before the file's presets. Slide
 * layouts are chosen from the slide atom's geometry and, for mixed layouts, from the stored types
 * of the content placeholders. A shape's type is decided in a fixed order: placeholder, then
 * referenced external object, then drawing kind.
 */
#include "automation/automation_type_maps.h"

#include "automation/automation_enums.h"

#include "pptfile/ex_object.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/shape_types.h"
#include "pptfile/slide.h"

#include <algorithm>

namespace movelle::platform::automation {

namespace {

namespace stored_placeholder {
// The order of these names is the stored numbering. kPlaceholderTypes is indexed by it, so the two
// must stay in step entry for entry.
enum : uint8_t {
  None = 0, MasterTitle, MasterBody, MasterCenterTitle, MasterSubtitle, MasterNotesSlideImage, MasterNotesBody,
  MasterDate, MasterSlideNumber, MasterFooter, MasterHeader, NotesSlideImage, NotesBody, Title, Body, CenterTitle,
  Subtitle, VerticalTitle, VerticalBody, Object, Graph, Table, ClipArt, OrgChart, Media, VerticalObject, Picture
};
} // namespace stored_placeholder

// ppPlaceholderType by stored placeholder type (index). The slide image of a notes page
// reports itself as a title, as PowerPoint does.
constexpr int kPlaceholderTypes[] = {
    0,                                // none
    placeholder_type::kTitle,         placeholder_type::kBody,         placeholder_type::kCenterTitle,
    placeholder_type::kSubtitle,      placeholder_type::kTitle,        placeholder_type::kBody,
    placeholder_type::kDate,          placeholder_type::kSlideNumber,  placeholder_type::kFooter,
    placeholder_type::kHeader,        placeholder_type::kTitle,        placeholder_type::kBody,
    placeholder_type::kTitle,         placeholder_type::kBody,         placeholder_type::kCenterTitle,
    placeholder_type::kSubtitle,      placeholder_type::kVerticalTitle, placeholder_type::kVerticalBody,
    placeholder_type::kObject,        placeholder_type::kChart,        placeholder_type::kTable,
    placeholder_type::kBitmap,        placeholder_type::kOrgChart,     placeholder_type::kMediaClip,
    placeholder_type::kVerticalObject, placeholder_type::kPicture,
};

// msoAutoShapeType of shape types without a preset of their own: text boxes and pictures are
// rectangles, freeforms and text effects are not primitive, lines and connectors are mixed.
struct TypeOverride {
  uint16_t First, Last;
  int AutoShapeType;
};
// The ranges are inclusive and the first matching entry wins. Shape types outside every range fall
// through to the file's preset table.
constexpr TypeOverride kAutoShapeOverrides[] = {
    {0, 0, auto_shape_type::kNotPrimitive},   {20, 20, kMixed},   {24, 31, auto_shape_type::kNotPrimitive},
    {32, 40, kMixed},                         {75, 75, auto_shape_type::kRectangle},
    {136, 175, auto_shape_type::kNotPrimitive}, {201, 201, auto_shape_type::kRectangle},
    {202, 202, auto_shape_type::kRectangle},
};

// Stored slide layouts (the geometry of the slide atom).
enum Geometry : uint8_t {
  // Geometry numbers missing here, such as 3 to 6 and 12, reach the default case of SlideLayoutOf
  // and report a text layout.
  TitleSlide = 0, TitleBody = 1, MasterTitle = 2, TitleOnly = 7, TwoColumns = 8, TwoRows = 9, ColumnTwoRows = 10,
  TwoRowsColumn = 11, TwoColumnsRow = 13, FourObjects = 14, BigObject = 15, Blank = 16, VerticalTitleBody = 17,
  VerticalTwoRows = 18
};

// The layout of a title and one content placeholder, by the content's stored type.
int titleAndOne(uint8_t content) {
  using namespace stored_placeholder;
  // None, Body and any type not listed give the text layout.
  switch (content) {
  case Graph: return slide_layout::kChart;
  case Table: return slide_layout::kTable;
  case OrgChart: return slide_layout::kOrgChart;
  case Object: case Media: case ClipArt: case Picture: return slide_layout::kObject;
  case VerticalBody: return slide_layout::kVerticalText;
  default: return slide_layout::kText;
  }
}

bool isText(uint8_t type) {
  return type == stored_placeholder::Body || type == stored_placeholder::VerticalBody;
}

// Two columns: the pair of stored types (left, right) names the layout.
int twoColumns(uint8_t left, uint8_t right) {
  using namespace stored_placeholder;
  struct Pair {
    uint8_t Left, Right;
    int Layout;
  };
  // Only exact (left, right) pairs are listed. Any other pair falls back on which side holds text,
  // so (Body, Table) gives kTextAndObject and (Table, Table) gives kTwoObjects.
  static constexpr Pair kPairs[] = {
      {Body, Body, slide_layout::kTwoColumnText},     {Body, Graph, slide_layout::kTextAndChart},
      {Graph, Body, slide_layout::kChartAndText},     {Body, ClipArt, slide_layout::kTextAndClipArt},
      {ClipArt, Body, slide_layout::kClipArtAndText}, {Body, Object, slide_layout::kTextAndObject},
      {Object, Body, slide_layout::kObjectAndText},   {Body, Media, slide_layout::kTextAndMediaClip},
      {Media, Body, slide_layout::kMediaClipAndText}, {Object, Object, slide_layout::kTwoObjects},
      {ClipArt, VerticalBody, slide_layout::kClipArtAndVerticalText},
  };
  for (const Pair& pair : kPairs)
    if (pair.Left == left && pair.Right == right) return pair.Layout;
  return isText(left) ? slide_layout::kTextAndObject : isText(right) ? slide_layout::kObjectAndText
                                                                     : slide_layout::kTwoObjects;
}

bool isLineCallout(int autoShapeType) { return autoShapeType >= 109 && autoShapeType <= 124; }

} // namespace

int PlaceholderTypeOf(uint8_t storedType) {
  // Any stored type past the table's end gives 0, just as None does.
  return storedType < std::size(kPlaceholderTypes) ? kPlaceholderTypes[storedType] : 0;
}

int AutoShapeTypeOf(uint16_t shapeType) {
  for (const TypeOverride& entry : kAutoShapeOverrides)
    if (shapeType >= entry.First && shapeType <= entry.Last) return entry.AutoShapeType;
  // A preset of 0 means the file gives the shape type no preset, and such shapes report as not
  // primitive.
  const uint8_t preset = pptfile::PresetOfShapeType(shapeType);
  return preset == 0 ? auto_shape_type::kNotPrimitive : preset;
}

int SlideLayoutOf(uint8_t geometry, const std::array<uint8_t, 8>& placeholders) {
  // The content placeholders follow the title in the list.
  const uint8_t first = placeholders[1], second = placeholders[2];
  // Index 0 of the placeholder list is the title. TwoRowsColumn decides by the third content
  // placeholder, placeholders[3], while the other mixed layouts use the first one or two.
  switch (geometry) {
  case TitleSlide: return slide_layout::kTitle;
  case TitleBody: return titleAndOne(first);
  case MasterTitle: return slide_layout::kTitle;
  case TitleOnly: return slide_layout::kTitleOnly;
  case TwoColumns: return twoColumns(first, second);
  case TwoRows: return isText(first) ? slide_layout::kTextOverObject : slide_layout::kObjectOverText;
  case ColumnTwoRows: return isText(first) ? slide_layout::kTextAndTwoObjects : slide_layout::kObjectAndTwoObjects;
  case TwoRowsColumn:
    return isText(placeholders[3]) ? slide_layout::kTwoObjectsAndText : slide_layout::kTwoObjectsAndObject;
  case TwoColumnsRow: return slide_layout::kTwoObjectsOverText;
  case FourObjects: return slide_layout::kFourObjects;
  case BigObject: return slide_layout::kLargeObject;
  case Blank: return slide_layout::kBlank;
  case VerticalTitleBody: return slide_layout::kVerticalTitleAndText;
  case VerticalTwoRows: return slide_layout::kVerticalTitleAndTextOverChart;
  default: return slide_layout::kText;
  }
}

int ShapeTypeOf(const pptfile::TShape& shape) {
  using namespace pptfile::shape_kind;
  // A placeholder reports as a placeholder even when it also refers to an external object.
  if (shape.PlaceHolder) return shape_type::kPlaceholder;
  // An id that matches no media object falls through to the drawing kind below.
  if (shape.ExObjIdRef) {
    const pptfile::TMediaObject* object = shape.Slide().Presentation().MediaObjects().FindById(*shape.ExObjIdRef);
    if (const auto* ole = dynamic_cast<const pptfile::TOleObject*>(object)) {
      // The OLE atom's type picks the kind: 1 reports linked, 2 reports a control, and every other
      // value reports embedded.
      if (ole->Atom.Type == 1) return shape_type::kLinkedOleObject;
      if (ole->Atom.Type == 2) return shape_type::kOleControlObject;
      return shape_type::kEmbeddedOleObject;
    }
    // Any found object that is not OLE reports as media.
    if (object) return shape_type::kMedia;
  }
  switch (shape.Kind) {
  case kGroup: return shape_type::kGroup;
  case kLine: return shape_type::kLine;
  case kNotPrimitive: return shape_type::kFreeform;
  case kTextBox: return shape_type::kTextBox;
  case kTextEffect: return shape_type::kTextEffect;
  case kHostControl: return shape_type::kOleControlObject;
  case kOleObject: return shape_type::kEmbeddedOleObject;
  case kMedia: return shape_type::kMedia;
  case kPicture:
    // A picture whose blip is only a link to a file (msoblipflagLinkToFile).
    return (shape.Properties.GetUnsigned(pptfile::prop::kPibFlags) & 0x08) != 0
               ? shape_type::kLinkedPicture
               : shape_type::kPicture;
  case kCallout:
    // Only the line callouts are callouts to PowerPoint; the wedge and arrow callouts are
    // auto shapes.
    return isLineCallout(AutoShapeTypeOf(shape.ShapeType)) ? shape_type::kCallout : shape_type::kAutoShape;
  default: return shape_type::kAutoShape;
  }
}

} // namespace movelle::platform::automation

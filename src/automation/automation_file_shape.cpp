/*
 * Answers automation shape queries from the file reader's shape model, and lists the shapes of a
 * page or group. Each FileShape holds a non-owning pointer to its model shape and the shared file
 * context, and builds its group list and text frame on first use, then keeps them. Values read
 * from the document stream go through ReadFromFile with the shape's description and the
 * operation's name. FileShapes wraps each model shape of a list in order, numbering z-order
 * positions and item indexes from 1.
 */
#include "automation/automation_file_shape.h"

#include "automation/automation_actions_map.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"
#include "automation/automation_file_context.h"
#include "automation/automation_file_export.h"
#include "automation/automation_file_text.h"
#include "automation/automation_type_maps.h"
#include "platform/safe_output_file.h"

#include "pptfile/ex_object.h"
#include "pptfile/group_shape.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shape_interactions.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/shape_record.h"
#include "pptfile/shape_types.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/sound_collection.h"
#include "pptfile/units.h"
#include "text/utf.h"

#include <filesystem>

namespace movelle::platform::automation {

namespace {

constexpr uint16_t kShapeNameProperty = 896;   // wzName
constexpr uint16_t kFirstAdjustProperty = 327; // adjustValue .. adjust10Value
constexpr int kAdjustCount = 10;
constexpr float kGeometrySize = 21600;         // the default coordinate space of a shape's geometry

// Adjustments of the callouts whose pointer reaches outside the box by default, as stored.
struct DefaultAdjustments {
  uint16_t ShapeType;
  int32_t Values[2];
};
constexpr DefaultAdjustments kDefaultAdjustments[] = {
    {61, {1350, 25920}}, {62, {1350, 25920}}, {63, {1350, 25920}}, {106, {1350, 25920}}};

// A shape without an external object reference has no media object; otherwise the presentation's
// media objects are searched by that id.
const pptfile::TMediaObject* mediaObjectOf(const pptfile::TShape& shape) {
  if (!shape.ExObjIdRef) return nullptr;
  return shape.Slide().Presentation().MediaObjects().FindById(*shape.ExObjIdRef);
}

// The object name used in this shape's errors and reads, e.g. "Shape 7".
std::string describeShape(const pptfile::TShape& shape) { return "Shape " + std::to_string(shape.Id); }

// Title, centered title and vertical title placeholders all count as a page's title.
bool isTitleType(int type) {
  return type == placeholder_type::kTitle || type == placeholder_type::kCenterTitle ||
         type == placeholder_type::kVerticalTitle;
}

} // namespace

FileShape::FileShape(pptfile::TShape& shape, const FileContext& context, int zOrderPosition)
    : shape_(&shape), context_(&context), zOrderPosition_(zOrderPosition) {}

FileShape::~FileShape() = default;

int FileShape::Type() const { return ShapeTypeOf(*shape_); }

// A group reports kMixed; other shapes map their stored shape type through the type table.
int FileShape::AutoShapeType() const {
  if (shape_->IsGroup()) return kMixed;
  return AutoShapeTypeOf(shape_->ShapeType);
}

bool FileShape::Connector() const { return shape_->IsConnector(); }
int FileShape::Id() const { return static_cast<int>(shape_->Id); }

std::u16string FileShape::Name() const {
  // A stored name is read only when the document stream exists and the name property holds complex
  // data; an empty stored name falls through to the generated one.
  if (pptfile::TSvStream* stream = shape_->Slide().Presentation().Document())
    if (shape_->Properties.IsComplex(kShapeNameProperty)) {
      std::u16string name = ReadFromFile(describeShape(*shape_), "Name", [&] {
        return shape_->Properties.ComplexString(kShapeNameProperty, *stream);
      });
      if (!name.empty()) return name;
    }
  // Without a stored name, the shape type and the shape's number on its drawing.
  const std::string name = std::string(pptfile::ShapeTypeName(shape_->ShapeType)) + " " +
                           std::to_string(shape_->Id & 0x3FF);
  return text::utf8ToUtf16(name);
}

float FileShape::Left() const { return shape_->Left; }
float FileShape::Top() const { return shape_->Top; }
float FileShape::Width() const { return shape_->Width(); }
float FileShape::Height() const { return shape_->Height(); }

float FileShape::Rotation() const {
  // As stored (clockwise), before the model folds flips into it; a placeholder without its own
  // rotation takes its master shape's.
  const pptfile::TShape* source = shape_;
  // With no rotation of its own, the master shape's value is used when there is one; when neither
  // has it, GetValue's default of 0 applies.
  if (!source->Properties.IsPresent(pptfile::prop::kRotation))
    if (const pptfile::TShape* master = shape_->GetMasterShape()) source = master;
  const int32_t stored = source->Properties.GetValue(pptfile::prop::kRotation, 0);
  return pptfile::NormalizeAngle(pptfile::FixedToFloat(stored));
}

uint32_t FileShape::storedFlags() const {
  // The stored shape atom wins; only when none is read do the model's flags apply.
  const auto atom = ReadFromFile(describeShape(*shape_), "Flip", [&] { return pptfile::StoredShapeAtom(*shape_); });
  return atom ? atom->Flags : shape_->ShapeFlags;
}

bool FileShape::HorizontalFlip() const { return (storedFlags() & pptfile::shape_flags::kFlipH) != 0; }
bool FileShape::VerticalFlip() const { return (storedFlags() & pptfile::shape_flags::kFlipV) != 0; }

bool FileShape::IsPlaceholder() const { return shape_->PlaceHolder.has_value(); }

int FileShape::PlaceholderType() const {
  if (!shape_->PlaceHolder) throw AutomationError(describeShape(*shape_), "PlaceholderFormat", "the shape is not a placeholder");
  return PlaceholderTypeOf(shape_->PlaceHolder->PlaceholderType);
}

LineInfo FileShape::Line() const {
  LineInfo line;
  if (const pptfile::TLineFormat* format = shape_->Line()) {
    line.Visible = true;
    line.ForeColorRgb = format->Color;
    line.Weight = format->Width;
    // The stored dash style is shifted by one: stored 0 reports 1.
    line.DashStyle = static_cast<int>(format->DashStyle) + 1;
    line.Transparency = format->Transparency;
  }
  return line;
}

FillInfo FileShape::Fill() const {
  FillInfo fill;
  // Without a fill format the info keeps its defaults and Visible is not set.
  if (const pptfile::TFillFormat* format = shape_->Fill()) {
    fill.Visible = true;
    using Kind = pptfile::TFillFormat::Kind;
    // Kinds not listed here report as solid.
    switch (format->Type) {
    case Kind::Pattern: fill.Type = fill_type::kPatterned; break;
    case Kind::Gradient: fill.Type = fill_type::kGradient; break;
    case Kind::TiledPicture: fill.Type = fill_type::kTextured; break;
    case Kind::Background: fill.Type = fill_type::kBackground; break;
    case Kind::StretchedPicture: fill.Type = fill_type::kPicture; break;
    default: fill.Type = fill_type::kSolid; break;
    }
    fill.ForeColorRgb = format->ForeColor;
    fill.BackColorRgb = format->BackColor;
    fill.Transparency = format->Transparency;
  }
  return fill;
}

std::vector<float> FileShape::Adjustments() const {
  // Values in the shape's geometry space as fractions of its size, measured from its top left:
  // the first of each pair across, the second down (a callout's pointer tip is such a pair).
  const float width = static_cast<float>(shape_->GeoRight - shape_->GeoLeft);
  const float height = static_cast<float>(shape_->GeoBottom - shape_->GeoTop);
  std::vector<int32_t> stored;
  // Adjustment properties are read in sequence and reading stops at the first missing one, so a
  // value stored after a gap is not returned.
  for (int i = 0; i < kAdjustCount; ++i) {
    const uint32_t id = kFirstAdjustProperty + static_cast<uint32_t>(i);
    if (!shape_->Properties.IsPresent(id)) break;
    stored.push_back(shape_->Properties.GetValue(id));
  }
  // The table applies only when nothing is stored; a shape type not in it returns no values.
  if (stored.empty())
    for (const DefaultAdjustments& defaults : kDefaultAdjustments)
      if (defaults.ShapeType == shape_->ShapeType) stored.assign(std::begin(defaults.Values), std::end(defaults.Values));
  std::vector<float> values;
  for (size_t i = 0; i < stored.size(); ++i) {
    // Even positions divide by the geometry width, odd ones by the height; a zero or negative
    // extent uses 21600. E.g. with the geometry 0..21600 across and down, the default pair 1350,
    // 25920 gives 0.0625 and 1.2, a point below the box.
    const float extent = i % 2 == 0 ? width : height;
    values.push_back(static_cast<float>(stored[i]) / (extent > 0 ? extent : kGeometrySize));
  }
  return values;
}

int FileShape::MediaType() const {
  const pptfile::TMediaObject* object = mediaObjectOf(*shape_);
  // Raises unless the shape has a media object and its automation type is media; a media object of
  // another kind reports kOther.
  if (!object || Type() != shape_type::kMedia)
    throw AutomationError(describeShape(*shape_), "MediaType", "the shape is not a sound or movie");
  if (object->Kind == pptfile::kMediaSound) return media_type::kSound;
  if (object->Kind == pptfile::kMediaMovie) return media_type::kMovie;
  return media_type::kOther;
}

namespace {

// The linked object's record, or null when the shape does not link one.
const pptfile::TMediaObject* linkedObjectOf(const pptfile::TShape& shape, int type) {
  const pptfile::TMediaObject* object = mediaObjectOf(shape);
  // A linked OLE object counts as linked by its type alone, so its record may be null; a media
  // shape counts only when its object exists and is not embedded.
  const bool linked = type == shape_type::kLinkedOleObject || (type == shape_type::kMedia && object && !object->Embedded);
  return linked ? object : nullptr;
}

// The stream holding a linked picture's file name, or null when the shape is no linked picture.
pptfile::TSvStream* linkedPictureStreamOf(const pptfile::TShape& shape, int type) {
  // Also null when the presentation holds no document stream, which leaves such a picture reported
  // as unlinked.
  if (type != shape_type::kLinkedPicture || !shape.PictureFormat) return nullptr;
  return shape.Slide().Presentation().Document();
}

} // namespace

bool FileShape::IsLinked() const {
  const int type = Type();
  // Linked when either the object check or the picture check succeeds.
  return linkedObjectOf(*shape_, type) || linkedPictureStreamOf(*shape_, type);
}

std::u16string FileShape::LinkSourceFullName() const {
  const int type = Type();
  // A linked object's stored name comes first; a linked picture's file name is then read from the
  // document stream.
  if (const pptfile::TMediaObject* object = linkedObjectOf(*shape_, type)) return object->Name;
  if (pptfile::TSvStream* stream = linkedPictureStreamOf(*shape_, type))
    return ReadFromFile(describeShape(*shape_), "LinkFormat",
                        [&] { return shape_->Properties.ComplexString(pptfile::prop::kPibName, *stream); });
  throw AutomationError(describeShape(*shape_), "LinkFormat", "the shape is not linked to a file");
}

SoundFormatInfo FileShape::SoundFormat() const {
  const pptfile::TMediaObject* object = mediaObjectOf(*shape_);
  if (!object || object->Kind != pptfile::kMediaSound)
    throw AutomationError(describeShape(*shape_), "SoundFormat", "the shape plays no sound");
  SoundFormatInfo sound;
  // The friendly name stands when no sound entry is found; a found entry supplies the name, the
  // extension and whether its data is loaded.
  sound.Name = object->FriendlyName;
  if (const auto* entry = shape_->Slide().Presentation().Sounds().FindById(object->SoundIdRef)) {
    sound.Name = entry->SoundName;
    sound.Extension = entry->Extension;
    sound.Embedded = entry->Loaded;
  }
  // A source path is reported only for a sound that is not embedded.
  if (!sound.Embedded) sound.SourceFullName = object->Name;
  return sound;
}

void FileShape::ExportSound(const std::string& path) const {
  const pptfile::TMediaObject* object = mediaObjectOf(*shape_);
  const pptfile::TSoundEntry* entry =
      object ? shape_->Slide().Presentation().Sounds().FindById(object->SoundIdRef) : nullptr;
  // Only a sound whose data is loaded can be written.
  if (!entry || !entry->Loaded)
    throw AutomationError(describeShape(*shape_), "SoundFormat.Export", "the shape has no embedded sound");
  const std::filesystem::path target(path);
  // A bare file name is written into the current folder: "clip.wav" gives folder "." and file
  // "clip.wav".
  writeFileInFolder(target.parent_path().empty() ? "." : target.parent_path(), target.filename().string(), entry->Data);
}

ActionSettingsInfo FileShape::ActionSettings() const {
  return ReadFromFile(describeShape(*shape_), "ActionSettings",
                      [&] { return ActionSettingsOf(pptfile::ReadShapeInteractions(*shape_), *context_); });
}

Shapes& FileShape::GroupItems() {
  // Only model group shapes have items; the list is built on the first call and reused, with
  // positions counted within the group.
  auto* group = dynamic_cast<pptfile::TGroupShape*>(shape_);
  if (!group) throw AutomationError(describeShape(*shape_), "GroupItems", "the shape is not a group");
  if (!groupItems_) groupItems_ = std::make_unique<FileShapes>(&group->Children(), *context_);
  return *groupItems_;
}

bool FileShape::HasTextFrame() const {
  // A placeholder has a frame unless it holds an external object or a picture; other shapes have
  // one only for the four types below and never as connectors.
  if (shape_->Kind == pptfile::shape_kind::kPlaceholder) return !shape_->ExObjIdRef && !shape_->PictureFormat;
  switch (Type()) {
  case shape_type::kAutoShape: case shape_type::kCallout: case shape_type::kTextBox: case shape_type::kFreeform:
    return !shape_->IsConnector();
  default: return false;
  }
}

automation::TextFrame& FileShape::TextFrame() {
  if (!HasTextFrame()) throw AutomationError(describeShape(*shape_), "TextFrame", "the shape has no text frame");
  // Built once and kept, so repeated calls return the same frame.
  if (!textFrame_) textFrame_ = CreateFileTextFrame(*shape_, *context_);
  return *textFrame_;
}

TagList FileShape::Tags() const {
  TagList tags;
  for (const auto& item : shape_->Tags.Items()) tags.Items.emplace_back(item.Name, item.Value);
  return tags;
}

void FileShape::Export(const ExportRequest& request, const ShapeExportVariant& variant) const {
  ExportShape(*shape_, request, variant, describeShape(*shape_));
}

FileShapes::FileShapes(pptfile::TShapes* shapes, const FileContext& context) {
  // A null list leaves items_ empty, so Count is 0 and any Item call raises.
  if (!shapes) return;
  int position = 0;
  // Positions start at 1 and follow the model's order.
  for (const auto& shape : shapes->Items()) items_.push_back(std::make_unique<FileShape>(*shape, context, ++position));
}

FileShapes::~FileShapes() = default;

// Index is 1-based: Item(1) is items_[0].
Shape& FileShapes::Item(int index) {
  if (index < 1 || index > Count())
    throw AutomationError("Shapes", "Item", "no shape " + std::to_string(index) + " of " + std::to_string(Count()));
  return *items_[static_cast<size_t>(index - 1)];
}

int FileShapes::PlaceholderCount() const {
  int count = 0;
  for (const auto& item : items_) count += item->IsPlaceholder() ? 1 : 0;
  return count;
}

Shape& FileShapes::Placeholder(int index) {
  int seen = 0;
  // Counts placeholders only, so Placeholder(2) is the second placeholder in list order; an index
  // below 1 never matches and raises.
  for (const auto& item : items_)
    if (item->IsPlaceholder() && ++seen == index) return *item;
  throw AutomationError("Shapes", "Placeholders", "no placeholder " + std::to_string(index) + " of " +
                                                      std::to_string(PlaceholderCount()));
}

bool FileShapes::HasTitle() const {
  for (const auto& item : items_)
    if (item->IsPlaceholder() && isTitleType(item->PlaceholderType())) return true;
  return false;
}

Shape& FileShapes::Title() {
  for (const auto& item : items_)
    if (item->IsPlaceholder() && isTitleType(item->PlaceholderType())) return *item;
  throw AutomationError("Shapes", "Title", "the page has no title placeholder");
}

} // namespace movelle::platform::automation

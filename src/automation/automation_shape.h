// The shape objects of the automation interface: a shape with what PowerPoint's Shape reports
// (type numbers, place and size in points, rotation, placeholder type, line, fill, adjustments,
// media, link, sound, actions, group items, text frame, tags) and the Shapes collection.
// Collections count from 1; anything the file cannot answer raises AutomationError.
#pragma once

#include "automation/automation_action.h"
#include "automation/automation_export.h"
#include "automation/automation_text.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace movelle::platform::automation {

class Shapes;

struct LineInfo {
  bool Visible = false;
  uint32_t ForeColorRgb = 0;
  float Weight = 0; // points
  int DashStyle = 1; // msoLineDashStyle: 1 solid
  float Transparency = 0;
};

// msoFillType
namespace fill_type {
inline constexpr int kSolid = 1;
inline constexpr int kPatterned = 2;
inline constexpr int kGradient = 3;
inline constexpr int kTextured = 4;
inline constexpr int kBackground = 5;
inline constexpr int kPicture = 6;
} // namespace fill_type

struct FillInfo {
  bool Visible = false;
  int Type = fill_type::kSolid;
  uint32_t ForeColorRgb = 0;
  uint32_t BackColorRgb = 0;
  float Transparency = 0; // 0 opaque to 1 invisible
};

struct SoundFormatInfo {
  std::u16string Name;      // the sound's name in the presentation
  std::u16string Extension; // with its dot, ".wav"
  bool Embedded = false;
  std::u16string SourceFullName; // the file of a linked sound
};

struct TagList {
  std::vector<std::pair<std::u16string, std::u16string>> Items; // names as stored
  // The value of a tag (names compared ignoring case); empty when absent.
  std::u16string Item(std::u16string_view name) const;
};

class Shape {
public:
  virtual ~Shape() = default;

  virtual int Type() const = 0;          // msoShapeType
  virtual int AutoShapeType() const = 0; // msoAutoShapeType (kMixed for lines and connectors)
  virtual bool Connector() const = 0;
  virtual int Id() const = 0;
  virtual std::u16string Name() const = 0;
  virtual float Left() const = 0;
  virtual float Top() const = 0;
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual float Rotation() const = 0; // clockwise degrees in [0, 360); flips are apart
  virtual bool HorizontalFlip() const = 0;
  virtual bool VerticalFlip() const = 0;
  virtual int ZOrderPosition() const = 0; // 1-based drawing order on its slide
  virtual bool IsPlaceholder() const = 0;
  virtual int PlaceholderType() const = 0; // ppPlaceholderType; raises for other shapes
  virtual LineInfo Line() const = 0;
  virtual FillInfo Fill() const = 0;
  virtual std::vector<float> Adjustments() const = 0;
  virtual int MediaType() const = 0;                // ppMediaType; raises unless Type is media
  virtual std::u16string LinkSourceFullName() const = 0; // LinkFormat.SourceFullName; raises when not linked
  virtual bool IsLinked() const = 0; // whether LinkSourceFullName has a file to name
  virtual SoundFormatInfo SoundFormat() const = 0;  // raises when the shape plays no sound
  // Writes the embedded sound to a file; raises when the shape has no embedded sound.
  virtual void ExportSound(const std::string& path) const = 0;
  virtual ActionSettingsInfo ActionSettings() const = 0;
  virtual Shapes& GroupItems() = 0; // raises unless Type is group
  virtual bool HasTextFrame() const = 0;
  virtual automation::TextFrame& TextFrame() = 0; // raises without a text frame
  virtual TagList Tags() const = 0;
  virtual void Export(const ExportRequest& request, const ShapeExportVariant& variant = {}) const = 0;
};

class Shapes {
public:
  virtual ~Shapes() = default;
  virtual int Count() const = 0;
  virtual Shape& Item(int index) = 0;   // from 1
  virtual int PlaceholderCount() const = 0;
  virtual Shape& Placeholder(int index) = 0; // from 1, in the order of the shapes
  virtual bool HasTitle() const = 0;
  virtual Shape& Title() = 0;           // raises when the page has no title placeholder
};

} // namespace movelle::platform::automation

// Shapes and shape lists of the automation interface answered from the file reader's shape
// model (pptfile::TShape): PowerPoint's numbers through the type tables, the placement in
// points, the stored actions, media, sounds and links.
#pragma once

#include "automation/automation_shape.h"

#include <memory>
#include <vector>

namespace movelle::pptfile {
class TShape;
class TShapes;
} // namespace movelle::pptfile

namespace movelle::platform::automation {

class FileContext;
class FileShapes;

class FileShape : public Shape {
public:
  FileShape(pptfile::TShape& shape, const FileContext& context, int zOrderPosition);
  ~FileShape() override;

  int Type() const override;
  int AutoShapeType() const override;
  bool Connector() const override;
  int Id() const override;
  std::u16string Name() const override;
  float Left() const override;
  float Top() const override;
  float Width() const override;
  float Height() const override;
  float Rotation() const override;
  bool HorizontalFlip() const override;
  bool VerticalFlip() const override;
  int ZOrderPosition() const override { return zOrderPosition_; }
  bool IsPlaceholder() const override;
  int PlaceholderType() const override;
  LineInfo Line() const override;
  FillInfo Fill() const override;
  std::vector<float> Adjustments() const override;
  int MediaType() const override;
  std::u16string LinkSourceFullName() const override;
  bool IsLinked() const override;
  SoundFormatInfo SoundFormat() const override;
  void ExportSound(const std::string& path) const override;
  ActionSettingsInfo ActionSettings() const override;
  Shapes& GroupItems() override;
  bool HasTextFrame() const override;
  automation::TextFrame& TextFrame() override;
  TagList Tags() const override;
  void Export(const ExportRequest& request, const ShapeExportVariant& variant) const override;

  pptfile::TShape& Model() const { return *shape_; }

protected:
  const FileContext& context() const { return *context_; }

private:
  uint32_t storedFlags() const;

  pptfile::TShape* shape_;
  const FileContext* context_;
  int zOrderPosition_;
  std::unique_ptr<FileShapes> groupItems_;
  std::unique_ptr<automation::TextFrame> textFrame_;
};

class FileShapes : public Shapes {
public:
  // Shapes may be null: a page without a drawing has no shapes.
  FileShapes(pptfile::TShapes* shapes, const FileContext& context);
  ~FileShapes() override;

  int Count() const override { return static_cast<int>(items_.size()); }
  Shape& Item(int index) override;
  int PlaceholderCount() const override;
  Shape& Placeholder(int index) override;
  bool HasTitle() const override;
  Shape& Title() override;

private:
  std::vector<std::unique_ptr<FileShape>> items_;
};

} // namespace movelle::platform::automation

// A shape definition built from drawing commands and styles; written as DefineShape2, or
// DefineShape3 when a colour has alpha.
#pragma once

#include "swf/movie/flash_edges.h"
#include "swf/movie/flash_line_style.h"
#include "swf/movie/flash_object.h"
#include "swf/format/tags_shape.h"

#include <memory>
#include <optional>
#include <vector>

namespace movelle::swf {

class TFlashImage;

class TFlashShape : public TFlashVisualObject {
public:
  TFlashShape();

  TSWFDefineShape ShapeTag;
  TSWFRect Bounds; // twips
  uint16_t FillStyleLeft = 0, FillStyleRight = 0, LineStyleIndex = 0;
  // Style selections change the last style change record of the path instead of the first.
  bool EditLastStyle = false;
  bool HasAlpha = false;

  void SetCharacterID(uint16_t id) override;
  int MinVersion() const override { return HasAlpha ? 3 : 2; }
  void Emit(std::vector<TSWFTag>& out, int version) const override;
  // The tag as it is written (bounds grown by the lines, dashes applied).
  TSWFDefineShape BuildTag() const;

  // The path builder, using the shape's current unit factor.
  TFlashEdges& Edges();

  // In the shape's units.
  void SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void CalcBounds();
  double XMin() const { return Bounds.XMin / double(UnitFactor()); }
  double XMax() const { return Bounds.XMax / double(UnitFactor()); }
  double YMin() const { return Bounds.YMin / double(UnitFactor()); }
  double YMax() const { return Bounds.YMax / double(UnitFactor()); }
  double Width(bool inTwips = false) const { return Bounds.Width() / (inTwips ? 1.0 : UnitFactor()); }
  double Height(bool inTwips = false) const { return Bounds.Height() / (inTwips ? 1.0 : UnitFactor()); }

  // Styles are added once (an equal style is reused) and selected; the 1-based index is returned.
  uint16_t AddFillStyle(const TSWFFillStyle& fill);
  uint16_t AddLineStyle(std::optional<TSWFLineStyle> style = std::nullopt);
  void SetFillStyleLeft(uint16_t index);
  void SetFillStyleRight(uint16_t index);
  void SetLineStyle(uint16_t index);

  // The returned style stays valid until the next style of its kind is added.
  TSWFFillStyle& SetSolidColor(PackedColor rgba);
  // Width in units.
  TSWFLineStyle& SetLineStyle(int32_t width, PackedColor rgba);
  // Mode 0 clipped at (scaleX, scaleY) pixels per image pixel, 1 clipped and stretched to the
  // shape's bounds, 2 repeating. The image is moved before the shape in the movie when needed.
  TSWFFillStyle& SetImageFill(TFlashImage& image, uint8_t mode, float scaleX = 1, float scaleY = 1);
  // Up to 8 colours spread evenly across the shape's bounds along `angle` (degrees).
  TSWFFillStyle& SetLinearGradient(const std::vector<PackedColor>& colors, float angle);
  TSWFFillStyle& SetLinearGradient(PackedColor color1, PackedColor color2, float angle);

  // The dash pattern of the outline, created when first asked for.
  TFlashLineStyle& Dash();
  bool HasDash() const { return dash_ != nullptr; }

private:
  TSWFStyleChangeRecord* styleRecordToEdit();

  std::unique_ptr<TFlashEdges> edges_;
  std::unique_ptr<TFlashLineStyle> dash_;
};

} // namespace movelle::swf

/*
 * Chooses how a shape's outline is built. A preset type without vertices is built from its parsed
 * preset definition, with its legacy adjust values converted for the box size. A line without
 * vertices joins two corners of the coordinate space, and other geometry is walked by
 * CustomOutline with segment nodes or default nodes. When none of these gives a path, the plain
 * box rectangle is the outline.
 */
#include "pptfile/geometry_outline.h"

#include "pptfile/geometry_custom_path.h"
#include "pptfile/geometry_preset_types.h"
#include "pptfile/geometry_shape_data.h"
#include "pptfile/shape.h"
#include "pptfile/shape_types.h"

namespace movelle::pptfile {

namespace {

// The legacy adjust values a preset takes: a value of 0 means the preset's default.
TLegacyAdjusts presetAdjusts(const TAdjustments& adjusts) {
  TLegacyAdjusts legacy;
  for (size_t i = 0; i < adjusts.size(); ++i)
    if (adjusts[i] && *adjusts[i] != 0) legacy[i] = adjusts[i];
  return legacy;
}

void mirrorVertically(TShapeOutline& outline, const swf::RectD& box) {
  // The matrix maps y to top + bottom - y, which reflects about the box's middle line; for a box
  // from 10 to 50, y = 20 becomes 40.
  const swf::Matrix2D mirror{1, 0, 0, -1, 0, box.top + box.bottom};
  for (TGeometrySubPath& sub : outline.SubPaths) sub.Path = sub.Path.transformed(mirror);
  // The text rectangle is reflected too, and its top and bottom swap so that top stays above
  // bottom: 20 to 30 in that box becomes 30 to 40.
  const double top = box.top + box.bottom - outline.TextRect.bottom;
  outline.TextRect.bottom = box.top + box.bottom - outline.TextRect.top;
  outline.TextRect.top = top;
}

} // namespace

int FillLevelOfShade(TFillShade shade) {
  switch (shade) {
  case TFillShade::Darken: return 3;
  case TFillShade::DarkenLess: return 2;
  case TFillShade::Lighten:
  case TFillShade::LightenLess: return 1;
  case TFillShade::Normal: break;
  }
  return 0;
}

TShapeOutline BoxOutline(const swf::RectD& box) {
  TShapeOutline outline;
  TGeometrySubPath figure;
  figure.Path.addRectangle(box);
  outline.SubPaths.push_back(std::move(figure));
  outline.TextRect = box;
  return outline;
}

TShapeOutline GeometryOutline(uint16_t shapeType, bool isLine, const TCustomGeometry& geometry, const swf::RectD& box) {
  const TPresetOfShapeType* type = PresetOfType(shapeType);
  // Vertices of the geometry's own take precedence, so the preset route is used only when there
  // are none and the type is known.
  if (geometry.Vertices.empty() && type) {
    if (type->TextEffect) {
      // The text is the visible geometry; the box only places it.
      TShapeOutline outline = BoxOutline(box);
      // The rectangle is neither filled nor stroked; only its text rectangle is used.
      outline.SubPaths.front().Fill = outline.SubPaths.front().Stroke = false;
      return outline;
    }
    if (const TPresetDefinitionText* text = FindPresetDefinition(type->PresetName)) {
      const TPresetAutoShape preset = ParsePresetAutoShape(*text);
      const TPresetAdjusts adjusts =
          ConvertLegacyAdjusts(*type, preset, presetAdjusts(geometry.Adjusts), box.width(), box.height());
      TShapeOutline outline = PresetOutline(preset, box, adjusts);
      if (type->FlipVertical) mirrorVertically(outline, box);
      return outline;
    }
  }
  // Also reached when the type is unknown or has no preset definition; the line runs from
  // (GeoLeft, GeoTop) to (GeoRight, GeoBottom).
  if (isLine && geometry.Vertices.empty()) {
    TCustomGeometry line = geometry;
    line.Vertices = {{geometry.GeoLeft, geometry.GeoTop}, {geometry.GeoRight, geometry.GeoBottom}};
    return CustomOutline(line, DefaultNodes(2, true), box);
  }
  if (geometry.Vertices.empty()) return BoxOutline(box);
  // Without segment words, the vertices form a closed polygon, or a two-vertex line for line
  // shapes.
  const std::vector<TShapeNode> nodes = geometry.Segments.empty() ? DefaultNodes(geometry.Vertices.size(), isLine)
                                                                  : NodesOfSegments(geometry.Segments);
  TShapeOutline outline = CustomOutline(geometry, nodes, box);
  // Nodes that produce no sub-path fall back to the box, just as geometry without vertices does.
  if (outline.SubPaths.empty()) return BoxOutline(box);
  return outline;
}

TShapeOutline ShapeOutline(const TShape& shape, const swf::RectD& box) {
  return GeometryOutline(shape.ShapeType, shape.Kind == shape_kind::kLine, CustomGeometryOfShape(shape), box);
}

} // namespace movelle::pptfile

/*
 * Copies a shape's coordinate space, limo and adjust values from its fields and property table,
 * then reads the complex geometry lists from the presentation's document stream. Connectors turned
 * a quarter turn get their vertices transposed, and the handle scaling runs last on the finished
 * geometry.
 */
#include "pptfile/geometry_shape_data.h"

#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/slide.h"

#include <utility>

namespace movelle::pptfile {

namespace {

constexpr uint32_t kFirstAdjustValue = 327; // adjustValue; adjust10Value is 336

bool isQuarterTurn(float rotation) { return rotation == 90.0f || rotation == 270.0f; }

} // namespace

TCustomGeometry CustomGeometryOfShape(const TShape& shape) {
  TCustomGeometry geometry;
  geometry.GeoLeft = shape.GeoLeft;
  geometry.GeoTop = shape.GeoTop;
  geometry.GeoRight = shape.GeoRight;
  geometry.GeoBottom = shape.GeoBottom;
  geometry.LimoX = shape.LimoX;
  geometry.LimoY = shape.LimoY;
  const TDffPropSet& props = shape.Properties;
  // Adjust slot i takes property kFirstAdjustValue + i only when that property is present; absent
  // ones stay unset.
  for (uint32_t i = 0; i < geometry.Adjusts.size(); ++i)
    if (props.IsPresent(kFirstAdjustValue + i)) geometry.Adjusts[i] = props.GetValue(kFirstAdjustValue + i);

  TSvStream* stream = shape.Slide().Presentation().Document();
  // Without a document stream the vertex, segment, formula, text-rectangle and handle lists stay
  // as default constructed.
  if (stream) {
    geometry.Vertices = ReadVertices(props.ComplexData(prop::kVertices, *stream));
    geometry.Segments = ReadSegments(props.ComplexData(prop::kSegmentInfo, *stream));
    geometry.Formulas = ReadFormulas(props.ComplexData(prop::kFormulas, *stream));
    geometry.TextRects = ReadTextRects(props.ComplexData(prop::kInscribe, *stream));
    geometry.Handles = ReadHandles(props.ComplexData(prop::kHandles, *stream));
  }
  // The comparison is exact, so only rotations of exactly 90 or 270 swap X and Y.
  if (shape.IsConnector() && isQuarterTurn(shape.Rotation))
    for (TVertex& v : geometry.Vertices) std::swap(v.X, v.Y);
  ApplyPolarHandleScaling(geometry);
  return geometry;
}

} // namespace movelle::pptfile

/*
 * Describes a slide's shape tree in two forms: indented text lines from printShapes and a JSON
 * array from shapesToJson. Both walk the shapes in order and recurse into groups found by asGroup.
 * They share the helpers that format numbers and colours, name fill types and look up a picture's
 * type in the presentation's picture store. The two forms differ in detail. Text shows a fill
 * colour only for solid, pattern and gradient fills, while JSON always includes it. Text leaves
 * out an unknown picture type, while JSON writes it as an empty string.
 */
#include "cli/info_shapes.h"

#include "pptfile/blip.h"
#include "pptfile/group_shape.h"
#include "pptfile/placeholder_format.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shape_types.h"
#include "pptfile/shapes.h"
#include "text/utf.h"

#include <QJsonObject>
#include <QString>

#include <cctype>
#include <cstdio>

namespace movelle::cli {
namespace {

using pptfile::TFillFormat;
using pptfile::TShape;

// %g keeps six significant digits and drops trailing zeros: 12.5 gives "12.5", 100 gives "100",
// 1234567 gives "1.23457e+06".
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A packed colour (red in the low byte) as #RRGGBB.
std::string hexColor(uint32_t color) {
  // Eight bytes hold "#RRGGBB" and its terminator exactly. The masks limit each field to two hex
  // digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  return text;
}

// Any value not listed, including unknown ones, is named "none".
const char* fillTypeName(uint8_t type) {
  switch (type) {
  case TFillFormat::Solid: return "solid";
  case TFillFormat::Pattern: return "pattern";
  case TFillFormat::Gradient: return "gradient";
  case TFillFormat::TiledPicture: return "texture";
  case TFillFormat::Background: return "background";
  case TFillFormat::StretchedPicture: return "picture";
  default: return "none";
  }
}

// Only the three fill types that use a fore colour show it, but a picture index of 0 or more is
// added whatever the type. A solid red fill with no picture gives "solid #FF0000".
std::string describeFill(const TFillFormat& fill) {
  std::string text = fillTypeName(fill.Type);
  if (fill.Type == TFillFormat::Solid || fill.Type == TFillFormat::Pattern || fill.Type == TFillFormat::Gradient)
    text += " " + hexColor(fill.ForeColor);
  if (fill.PictureIndex >= 0) text += " (picture " + std::to_string(fill.PictureIndex) + ")";
  return text;
}

// The picture store's type of a picture ("png", "jpg", ...); empty when the store has no such picture.
std::string pictureType(const pptfile::TPresentation& presentation, int32_t index) {
  const auto& store = presentation.PictureStore();
  // The index is checked against the store's count before indexing. A negative or too-large index
  // gives an empty type, which callers treat as unknown.
  if (index < 0 || static_cast<size_t>(index) >= store.Count()) return {};
  std::string type = text::utf16ToUtf8(pptfile::ExtensionOfPictureType(store.Items()[index].PictureType()));
  // Each byte is cast to unsigned char because std::tolower takes only unsigned char values or
  // EOF.
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

// Returns null for any shape that is not a group; both walkers use this to decide whether to
// recurse.
const pptfile::TGroupShape* asGroup(const TShape& shape) { return dynamic_cast<const pptfile::TGroupShape*>(&shape); }

} // namespace

void printShapes(std::ostream& out, const pptfile::TPresentation& presentation, const pptfile::TShapes& shapes,
                 const std::string& indent) {
  for (const auto& item : shapes.Items()) {
    const TShape& shape = *item;
    // One line per shape: kind and shape type, then the placeholder type, position and size in
    // points. The optional parts follow only when present: rotation when non-zero, flips, fill and
    // picture.
    out << indent << "shape " << shape.Id << ": " << pptfile::ShapeKindName(shape.Kind) << " ("
        << pptfile::ShapeTypeName(shape.ShapeType) << ")";
    if (shape.PlaceHolder)
      out << ", placeholder " << pptfile::PlaceholderTypeName(shape.PlaceHolder->PlaceholderType);
    out << ", at " << number(shape.Left) << "," << number(shape.Top) << " size " << number(shape.Width()) << "×"
        << number(shape.Height()) << " pt";
    if (shape.Rotation != 0) out << ", rotation " << number(shape.Rotation);
    if (shape.FlipH()) out << ", flipped horizontally";
    if (shape.FlipV()) out << ", flipped vertically";
    if (const TFillFormat* fill = shape.Fill()) out << ", fill " << describeFill(*fill);
    // The picture's type is added in parentheses only when the store knows it.
    if (shape.PictureFormat && shape.PictureFormat->PictureIndex >= 0) {
      const std::string type = pictureType(presentation, shape.PictureFormat->PictureIndex);
      out << ", picture " << shape.PictureFormat->PictureIndex << (type.empty() ? "" : " (" + type + ")");
    }
    out << "\n";
    // Each group level adds two spaces to the children's indent.
    if (const auto* group = asGroup(shape)) printShapes(out, presentation, group->Children(), indent + "  ");
  }
}

// Id goes in as a double, JSON's number type; all other fields keep the values the shape reports.
QJsonArray shapesToJson(const pptfile::TPresentation& presentation, const pptfile::TShapes& shapes) {
  QJsonArray items;
  for (const auto& item : shapes.Items()) {
    const TShape& shape = *item;
    QJsonObject object{
        {"id", static_cast<double>(shape.Id)},
        {"kind", pptfile::ShapeKindName(shape.Kind)},
        {"shapeType", pptfile::ShapeTypeName(shape.ShapeType)},
        {"left", shape.Left},
        {"top", shape.Top},
        {"width", shape.Width()},
        {"height", shape.Height()},
        {"rotation", shape.Rotation},
        {"flipH", shape.FlipH()},
        {"flipV", shape.FlipV()},
    };
    if (shape.PlaceHolder) object["placeholder"] = pptfile::PlaceholderTypeName(shape.PlaceHolder->PlaceholderType);
    if (const TFillFormat* fill = shape.Fill()) {
      // The colour is written for every fill type, including picture and "none".
      QJsonObject fillObject{{"type", fillTypeName(fill->Type)}, {"color", QString::fromStdString(hexColor(fill->ForeColor))}};
      if (fill->PictureIndex >= 0) fillObject["picture"] = fill->PictureIndex;
      object["fill"] = fillObject;
    }
    if (shape.PictureFormat && shape.PictureFormat->PictureIndex >= 0)
      object["picture"] = QJsonObject{
          {"index", shape.PictureFormat->PictureIndex},
          {"type", QString::fromStdString(pictureType(presentation, shape.PictureFormat->PictureIndex))}};
    if (const auto* group = asGroup(shape)) object["children"] = shapesToJson(presentation, group->Children());
    items.append(object);
  }
  return items;
}

} // namespace movelle::cli

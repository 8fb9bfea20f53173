/*
 * Holds a shape definition whose path a TFlashEdges builder writes straight into the tag's
 * records. Fill and line styles are deduplicated into the tag's style lists and selected on a
 * style change record. Sizes given in the shape's units are multiplied by the unit factor into
 * twips. Image fills move the image ahead of the shape in the owning movie. BuildTag makes the
 * written tag from a copy: it picks the tag code by alpha, grows the bounds by half the widest
 * line, applies dashes and appends one end record.
 */
#include "swf/movie/flash_shape.h"

#include "swf/movie/flash_image.h"
#include "swf/movie/flash_movie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::swf {
namespace {

constexpr uint16_t kDefineShape2 = 22, kDefineShape3 = 32;
// Gradients are defined on a square 32768 twips wide centred on the origin.
constexpr double kGradientSquare = 32768.0;
// Colours past the eighth are dropped.
constexpr size_t kMaxGradientColors = 8;

// Returns the 1-based index of an equal style already in the list, or appends the style and
// returns the new size: with [A, B], adding B gives 2 and adding C gives 3.
template <class T> uint16_t addOnce(std::vector<T>& styles, const T& style) {
  auto found = std::find(styles.begin(), styles.end(), style);
  if (found != styles.end()) return static_cast<uint16_t>(found - styles.begin() + 1);
  styles.push_back(style);
  return static_cast<uint16_t>(styles.size());
}

} // namespace

TFlashShape::TFlashShape() {
  ShapeTag.TagCode = kDefineShape2;
  // The edge builder appends to this tag's own record list, so drawing through Edges() changes
  // ShapeTag directly.
  edges_ = std::make_unique<TFlashEdges>(ShapeTag.Shape.Records, 1);
}

void TFlashShape::SetCharacterID(uint16_t id) {
  TFlashVisualObject::SetCharacterID(id);
  // Keeps the tag's shape identifier equal to the object's.
  ShapeTag.ShapeID = id;
}

TFlashEdges& TFlashShape::Edges() {
  // The unit changes when the shape joins a movie or InTwips is set.
  edges_->SetUnitFactor(UnitFactor());
  return *edges_;
}

void TFlashShape::SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const int32_t f = UnitFactor();
  // At factor 20 a left edge of 5 units becomes 100 twips.
  Bounds = TSWFRect::FromBounds(left * f, top * f, right * f, bottom * f);
}

void TFlashShape::CalcBounds() { Bounds = Edges().GetBounds(); }

TSWFStyleChangeRecord* TFlashShape::styleRecordToEdit() {
  auto& records = ShapeTag.Shape.Records;
  // Returns null when the path is empty, or when the first record is not a style change record and
  // the first is the one to edit; callers then store 0 for the selection.
  if (records.empty()) return nullptr;
  if (EditLastStyle) {
    // Searching from the end finds the style change record nearest the end of the path.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if (auto* style = std::get_if<TSWFStyleChangeRecord>(&*it)) return style;
    return nullptr;
  }
  return std::get_if<TSWFStyleChangeRecord>(&records.front());
}

void TFlashShape::SetFillStyleLeft(uint16_t index) {
  auto* record = styleRecordToEdit();
  // The index is kept only when it reached a record, so the field matches what will be written.
  FillStyleLeft = record ? index : 0;
  if (record) record->SetFillStyle0(index);
}

void TFlashShape::SetFillStyleRight(uint16_t index) {
  auto* record = styleRecordToEdit();
  FillStyleRight = record ? index : 0;
  if (record) record->SetFillStyle1(index);
}

void TFlashShape::SetLineStyle(uint16_t index) {
  auto* record = styleRecordToEdit();
  LineStyleIndex = record ? index : 0;
  if (record) record->SetLineStyle(index);
}

uint16_t TFlashShape::AddFillStyle(const TSWFFillStyle& fill) {
  // A new fill is selected as the right-hand fill (fill style 1), not the left.
  const uint16_t index = addOnce(ShapeTag.Shape.FillStyles, fill);
  SetFillStyleRight(index);
  return index;
}

uint16_t TFlashShape::AddLineStyle(std::optional<TSWFLineStyle> style) {
  // With no style given, a default-constructed line style is added, or reused if one is already
  // present.
  const uint16_t index = addOnce(ShapeTag.Shape.LineStyles, style.value_or(TSWFLineStyle{}));
  SetLineStyle(index);
  return index;
}

TSWFFillStyle& TFlashShape::SetSolidColor(PackedColor rgba) {
  const auto color = TSWFRGBA::FromPacked(rgba);
  // Alpha in any colour makes BuildTag choose DefineShape3; the flag is never cleared here.
  HasAlpha = HasAlpha || color.HasAlpha();
  // The index is 1-based, hence the minus one.
  return ShapeTag.Shape.FillStyles[AddFillStyle(TSWFFillStyle::Solid(color)) - 1];
}

TSWFLineStyle& TFlashShape::SetLineStyle(int32_t width, PackedColor rgba) {
  TSWFLineStyle style;
  // The width in units becomes twips clamped to 16 bits: width 2 at factor 20 gives 40, and a
  // negative width gives 0.
  style.Width = static_cast<uint16_t>(std::clamp<int64_t>(int64_t(width) * UnitFactor(), 0, UINT16_MAX));
  style.Color = TSWFRGBA::FromPacked(rgba);
  HasAlpha = HasAlpha || style.Color.HasAlpha();
  return ShapeTag.Shape.LineStyles[AddLineStyle(style) - 1];
}

TSWFFillStyle& TFlashShape::SetImageFill(TFlashImage& image, uint8_t mode, float scaleX, float scaleY) {
  TSWFMatrix matrix;
  matrix.SetTranslate(Bounds.XMin - 5, Bounds.YMin - 5);
  uint8_t fillType = 0x41; // clipped
  // Stretching needs a nonzero image size; a zero-sized image falls back to the clipped fill at
  // the given scale.
  if (mode == 1 && image.Width() > 0 && image.Height() > 0) {
    // The small excess keeps the last image row and column from leaving a seam.
    matrix.SetScale(static_cast<float>(Bounds.Width() / double(image.Width()) + 0.003662109375),
                    static_cast<float>(Bounds.Height() / double(image.Height()) + 0.003662109375));
  } else {
    if (mode == 2) fillType = 0x40; // repeating
    // Scaling by 20 turns image pixels into twips, so scale 1 draws one image pixel over 20 twips.
    matrix.SetScale(scaleX * 20, scaleY * 20);
  }
  const uint16_t index = AddFillStyle(TSWFFillStyle::Bitmap(image.CharacterID(), matrix, fillType));
  // Without an owner nothing is moved; the fill still refers to the image's identifier.
  if (Owner()) Owner()->EnsureDefinedBefore(&image, this);
  return ShapeTag.Shape.FillStyles[index - 1];
}

TSWFFillStyle& TFlashShape::SetLinearGradient(const std::vector<PackedColor>& colors, float angle) {
  std::vector<TSWFGradientRecord> stops;
  const size_t n = std::min(colors.size(), kMaxGradientColors);
  for (size_t i = 0; i < n; ++i) {
    // Ratios are spread evenly over 0..255: three colours give 0, 128 and 255, and a single colour
    // sits at 0.
    const auto ratio = n == 1 ? 0 : std::lround(double(i) / double(n - 1) * 255);
    stops.push_back({static_cast<uint8_t>(ratio), TSWFRGBA::FromPacked(colors[i])});
    HasAlpha = HasAlpha || stops.back().Color.HasAlpha();
  }
  // Rotates and scales the gradient square onto the bounds, centred on their middle: at angle 0 a
  // shape 16384 twips wide gets an x scale of 0.5 and no skew.
  const double a = angle * std::numbers::pi / 180.0;
  const double w = Bounds.Width(), h = Bounds.Height();
  TSWFMatrix matrix;
  matrix.SetScale(static_cast<float>(std::cos(a) * w / kGradientSquare),
                  static_cast<float>(std::cos(a) * h / kGradientSquare));
  matrix.SetSkew(static_cast<float>(std::sin(a) * w / kGradientSquare),
                 static_cast<float>(-std::sin(a) * h / kGradientSquare));
  matrix.SetTranslate(Bounds.XMin + Bounds.Width() / 2, Bounds.YMin + Bounds.Height() / 2);
  return ShapeTag.Shape.FillStyles[AddFillStyle(TSWFFillStyle::LinearGradient(matrix, std::move(stops))) - 1];
}

TSWFFillStyle& TFlashShape::SetLinearGradient(PackedColor color1, PackedColor color2, float angle) {
  return SetLinearGradient(std::vector<PackedColor>{color1, color2}, angle);
}

TFlashLineStyle& TFlashShape::Dash() {
  if (!dash_) dash_ = std::make_unique<TFlashLineStyle>();
  return *dash_;
}

TSWFDefineShape TFlashShape::BuildTag() const {
  TSWFDefineShape tag = ShapeTag;
  // DefineShape3 when any colour set through these helpers had alpha.
  tag.TagCode = HasAlpha ? kDefineShape3 : kDefineShape2;
  uint16_t widest = 0;
  for (const auto& line : tag.Shape.LineStyles) widest = std::max(widest, line.Width);
  // Half the widest line is added on every side: a widest line of 40 twips grows each edge by 20.
  const int32_t grow = widest / 2;
  tag.ShapeBounds = TSWFRect{Bounds.XMin - grow, Bounds.XMax + grow, Bounds.YMin - grow, Bounds.YMax + grow};
  auto& records = tag.Shape.Records;
  // The dash pattern replaces the path's records with dashed ones; whether the shape has fills is
  // passed along.
  if (dash_) records = DashedRecords(records, *dash_, !tag.Shape.FillStyles.empty());
  // Written as the file holds it: no fill selections without fills, one end record last.
  if (tag.Shape.FillStyles.empty())
    for (auto& record : records)
      if (auto* style = std::get_if<TSWFStyleChangeRecord>(&record)) style->StateFillStyle0 = style->StateFillStyle1 = false;
  // Removes any end records the builder or the dashing left, so exactly one closes the list.
  std::erase_if(records, [](const TSWFShapeRecord& r) { return std::holds_alternative<TSWFEndShapeRecord>(r); });
  records.push_back(TSWFEndShapeRecord{});
  return tag;
}

void TFlashShape::Emit(std::vector<TSWFTag>& out, int) const { out.emplace_back(BuildTag()); }

} // namespace movelle::swf

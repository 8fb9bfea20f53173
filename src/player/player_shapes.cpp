/*
 * Draws the player's pieces into a movie. Each ShapeKit call adds a new identified shape or text
 * definition to the movie the kit was built with and returns a reference to it. The three box
 * kinds share one path: a shape is added, its bounds set from the box, its fill (and line) chosen,
 * then its outline drawn from the box's top-left corner. Labels share at most two device-font
 * definitions, one plain and one bold, made on first use. IconOutlines gives the point lists that
 * Polygons fills.
 */
#include "player/player_shapes.h"

#include "swf/format/tags_text.h"

#include <memory>

namespace movelle::player {

using namespace movelle::swf;

namespace {

// The rectangle helpers take only the size, so the pen must first be moved to the box's top-left
// corner.
void outline(TFlashShape& shape, int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius) {
  auto& edges = shape.Edges();
  edges.MoveTo(x, y);
  if (radius > 0) edges.MakeRoundRect(w, h, radius, radius);
  else edges.MakeRectangle(w, h);
}

// A new shape over the box, with its fill chosen by `fill`, then the box's outline.
template <class Fill>
TFlashShape& boxShape(TFlashMovie& movie, int32_t x, int32_t y, int32_t w, int32_t h, int32_t radius, Fill fill) {
  auto& shape = movie.AddIdentified(std::make_unique<TFlashShape>());
  shape.SetBounds(x, y, x + w, y + h);
  fill(shape);
  outline(shape, x, y, w, h, radius);
  return shape;
}

} // namespace

TFlashShape& ShapeKit::Box(int32_t x, int32_t y, int32_t w, int32_t h, PackedColor color, int32_t radius) {
  return boxShape(movie_, x, y, w, h, radius, [&](TFlashShape& s) { s.SetSolidColor(color); });
}

TFlashShape& ShapeKit::GradientBox(int32_t x, int32_t y, int32_t w, int32_t h, PackedColor top, PackedColor bottom,
                                   int32_t radius) {
  // Angle 90 gives the vertical gradient the header describes, running from top to bottom.
  return boxShape(movie_, x, y, w, h, radius, [&](TFlashShape& s) { s.SetLinearGradient(top, bottom, 90); });
}

TFlashShape& ShapeKit::FramedBox(int32_t x, int32_t y, int32_t w, int32_t h, PackedColor fill, PackedColor line,
                                 int32_t radius) {
  return boxShape(movie_, x, y, w, h, radius, [&](TFlashShape& s) {
    s.SetSolidColor(fill);
    s.SetLineStyle(1, line);
  });
}

// Each outline is closed by a line back to its first point, so the Play icon's three points give
// three edges. Empty lists are skipped. Unlike the boxes, bounds are computed from the edges once
// all are drawn.
TFlashShape& ShapeKit::Polygons(const std::vector<Points>& outlines, PackedColor color) {
  auto& shape = movie_.AddIdentified(std::make_unique<TFlashShape>());
  shape.SetSolidColor(color);
  for (const Points& points : outlines) {
    if (points.empty()) continue;
    shape.Edges().MoveTo(points[0].first, points[0].second);
    for (size_t i = 1; i < points.size(); ++i) shape.Edges().LineTo(points[i].first, points[i].second);
    shape.Edges().LineTo(points[0].first, points[0].second);
  }
  shape.CalcBounds();
  return shape;
}

// Font ids are cached per weight, with 0 meaning not yet defined. The first Label of each weight
// adds one "_sans" font definition, and later labels reuse its character id.
uint16_t ShapeKit::deviceFont(bool bold) {
  uint16_t& id = bold ? boldFont_ : plainFont_;
  if (id == 0) {
    TSWFDefineFont2 font;
    font.FontName = "_sans";
    font.Bold = bold;
    font.ANSI = true;
    id = movie_.AddDefinition(TSWFTag(font)).CharacterID();
  }
  return id;
}

TFlashDefinition& ShapeKit::Label(const std::string& text, int32_t w, int32_t h, int32_t size, uint32_t rgb,
                                  bool bold) {
  TSWFDefineEditText field;
  // Pixel sizes become twips at 20 per pixel: a 100 x 20 label gets bounds of 2000 x 400, and size
  // 12 a font height of 240.
  field.Bounds = TSWFRect::FromBounds(0, 0, w * 20, h * 20);
  field.ReadOnly = true;
  field.NoSelect = true;
  field.FontID = deviceFont(bold);
  field.FontHeight = static_cast<uint16_t>(size * 20);
  // rgb is 0xRRGGBB split into its bytes with full opacity, so 0x336699 gives 0x33, 0x66, 0x99,
  // 255.
  field.TextColor = TSWFRGBA{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
  field.InitialText = text;
  return movie_.AddDefinition(TSWFTag(field));
}

// Point lists in the 32 x 32 icon box, one list per filled outline. Sound and Mute share their
// first outline.
std::vector<Points> IconOutlines(Icon icon) {
  switch (icon) {
  case Icon::First: return {{{9, 9}, {11, 9}, {11, 23}, {9, 23}}, {{22, 9}, {22, 23}, {12, 16}}};
  case Icon::Previous: return {{{19, 9}, {19, 23}, {9, 16}}, {{25, 9}, {25, 23}, {16, 17}, {16, 15}}};
  case Icon::Play: return {{{12, 8}, {24, 16}, {12, 24}}};
  case Icon::Pause: return {{{10, 9}, {14, 9}, {14, 23}, {10, 23}}, {{18, 9}, {22, 9}, {22, 23}, {18, 23}}};
  case Icon::Next: return {{{13, 9}, {23, 16}, {13, 23}}, {{7, 9}, {16, 15}, {16, 17}, {7, 23}}};
  case Icon::Last: return {{{10, 9}, {20, 16}, {10, 23}}, {{21, 9}, {23, 9}, {23, 23}, {21, 23}}};
  case Icon::Sound:
    return {{{7, 13}, {11, 13}, {16, 8}, {16, 24}, {11, 19}, {7, 19}},
            {{19, 12}, {21, 11}, {23, 16}, {21, 21}, {19, 20}, {20, 16}},
            {{23, 9}, {25, 8}, {28, 16}, {25, 24}, {23, 23}, {25, 16}}};
  case Icon::Mute:
    return {{{7, 13}, {11, 13}, {16, 8}, {16, 24}, {11, 19}, {7, 19}},
            {{18, 12}, {20, 11}, {27, 20}, {25, 21}},
            {{25, 11}, {27, 12}, {20, 21}, {18, 20}}};
  case Icon::Notes:
    return {{{8, 9}, {24, 9}, {24, 11}, {8, 11}}, {{8, 15}, {24, 15}, {24, 17}, {8, 17}},
            {{8, 21}, {18, 21}, {18, 23}, {8, 23}}};
  case Icon::Attach: return {{{11, 8}, {21, 8}, {21, 24}, {11, 24}}};
  }
  // Reached only for a value outside the enumerators, which gives an icon with no outlines.
  return {};
}

} // namespace movelle::player

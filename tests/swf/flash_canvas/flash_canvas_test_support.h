// Reading back what the Flash canvas wrote: the movie is saved, parsed with our SWF reader and
// its characters looked up by identifier, so tests check the file a player receives.
#pragma once

#include "swf/flash_canvas/flash_canvas.h"
#include "swf/format/swf_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <variant>
#include <vector>

namespace movelle::swf::test {

// Builds a path holding one rectangle given by its edges.
inline DrawPath rectangle(double left, double top, double right, double bottom) {
  DrawPath p;
  p.addRectangle({left, top, right, bottom});
  return p;
}

class ReadMovie {
public:
  // Saves the movie, parses it, and walks the top-level tags in file order. References are checked
  // before a tag's own id is recorded, so a tag that refers to itself counts as used early.
  explicit ReadMovie(TFlashMovie& movie) {
    TSWFStreamReader reader;
    reader.LoadFromBytes(movie.SaveToBytes());
    reader.ReadBody();
    for (const TSWFTagInfo& info : reader.Tags()) {
      // Tags the reader left without a parsed object are skipped.
      if (!info.TagObject) continue;
      const TSWFTag& tag = *info.TagObject;
      checkReferencesDefined(tag);
      if (const auto id = definedId(tag)) {
        // A later tag with the same id replaces the earlier one in the lookup.
        characters_[*id] = tag;
        defined_.insert(*id);
      }
      // Only top-level placements land here. Placements inside sprites stay in their ControlTags
      // and are read through placementsOf.
      if (const auto* place = std::get_if<TSWFPlaceObject2>(&tag)) root_.push_back(*place);
    }
  }

  // Throws runtime_error for an unknown id. std::get throws if the character is of another kind.
  template <class T> const T& as(uint16_t id) const {
    const auto found = characters_.find(id);
    if (found == characters_.end()) throw std::runtime_error("no character " + std::to_string(id));
    return std::get<T>(found->second);
  }
  // tagType only carries the tag type. Its value is never read.
  bool is(uint16_t id, auto tagType) const {
    const auto found = characters_.find(id);
    return found != characters_.end() && std::holds_alternative<decltype(tagType)>(found->second);
  }
  const std::vector<TSWFPlaceObject2>& rootPlacements() const { return root_; }
  // Fails through as when the id is not a sprite.
  std::vector<TSWFPlaceObject2> placementsOf(uint16_t spriteId) const {
    std::vector<TSWFPlaceObject2> out;
    for (const TSWFTag& tag : as<TSWFDefineSprite>(spriteId).ControlTags)
      if (const auto* place = std::get_if<TSWFPlaceObject2>(&tag)) out.push_back(*place);
    return out;
  }
  // Results come in ascending character id, as the map orders them.
  template <class T> std::vector<T> all() const {
    std::vector<T> out;
    for (const auto& [id, tag] : characters_)
      if (const auto* t = std::get_if<T>(&tag)) out.push_back(*t);
    return out;
  }
  // Characters used before their definition (must stay empty).
  const std::vector<uint16_t>& usedBeforeDefined() const { return early_; }

private:
  // Tag kinds that define a character give their id. Every other tag gives none.
  static std::optional<uint16_t> definedId(const TSWFTag& tag) {
    if (const auto* t = std::get_if<TSWFDefineShape>(&tag)) return t->ShapeID;
    if (const auto* t = std::get_if<TSWFDefineSprite>(&tag)) return t->SpriteID;
    if (const auto* t = std::get_if<TSWFDefineBitsLossless>(&tag)) return t->CharacterID;
    if (const auto* t = std::get_if<TSWFDefineText>(&tag)) return t->CharacterID;
    if (const auto* t = std::get_if<TSWFDefineEditText>(&tag)) return t->CharacterID;
    if (const auto* t = std::get_if<TSWFDefineFont2>(&tag)) return t->FontID;
    return std::nullopt;
  }
  void use(uint16_t id) {
    if (!defined_.contains(id)) early_.push_back(id);
  }
  void checkReferencesDefined(const TSWFTag& tag) {
    if (const auto* place = std::get_if<TSWFPlaceObject2>(&tag); place && place->CharacterId) use(*place->CharacterId);
    // Placements inside sprites are checked with the same running set of defined ids.
    if (const auto* sprite = std::get_if<TSWFDefineSprite>(&tag))
      for (const TSWFTag& inner : sprite->ControlTags) checkReferencesDefined(inner);
    // Fill types from 0x40 up carry a bitmap id, which must be defined before the shape.
    if (const auto* shape = std::get_if<TSWFDefineShape>(&tag))
      for (const auto& fill : shape->Shape.FillStyles)
        if (fill.FillType >= 0x40) use(fill.BitmapID);
  }

  // Last definition of each id, for lookups by id.
  std::map<uint16_t, TSWFTag> characters_;
  // Ids defined so far while walking, used for the order check.
  std::set<uint16_t> defined_;
  std::vector<TSWFPlaceObject2> root_;
  // Ids used before they were defined, in the order met.
  std::vector<uint16_t> early_;
};

// Glyphs told apart by their advance (500 + 10 × (code % 7) em units of 1024), a box each.
class BoxGlyphs : public GlyphSource, public GlyphProvider {
public:
  FontMetrics metrics() const override { return {1024, 800, 224, 0}; }
  // Every code gets a glyph: the same box from x 50 to 450 and y -700 to 0. Only the advance tells
  // glyphs apart.
  std::optional<GlyphOutline> glyph(char32_t code) override {
    GlyphOutline outline;
    OutlineContour box;
    box.start = {50, -700};
    box.segments = {{false, {}, {450, -700}}, {false, {}, {450, 0}}, {false, {}, {50, 0}}, {false, {}, {50, -700}}};
    outline.contours.push_back(box);
    outline.advance = 500 + 10 * int32_t(code % 7);
    return outline;
  }
  std::int32_t kerning(char32_t, char32_t) override { return 0; }
  // Any font name and style resolves to this same source.
  GlyphSource* glyphsFor(const std::string&, bool, bool) override { return this; }
};

} // namespace movelle::swf::test

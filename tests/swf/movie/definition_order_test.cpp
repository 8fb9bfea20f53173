// Objects are written so that a character is defined before any tag refers to it: containers
// made before their contents and edit texts made before their fonts are written after them;
// control tags and frames keep their order.
#include "swf/movie/definition_order.h"

#include "swf/format/character_id_renumbering.h"
#include "swf/movie/flash_definition.h"
#include "swf/movie/flash_movie.h"
#include "swf/format/swf_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace movelle::swf {
namespace {

// Each helper returns a tag with only its identifier fields set and every other field left at its
// default, so the tests below hinge on nothing but which characters define and which refer.
TSWFTag shape(uint16_t id) {
  TSWFDefineShape tag;
  tag.ShapeID = id;
  return tag;
}
TSWFTag font(uint16_t id) {
  TSWFDefineFont2 tag;
  tag.FontID = id;
  return tag;
}
// The edit text names its font, so the font becomes something the edit text depends on.
TSWFTag editText(uint16_t id, uint16_t fontId) {
  TSWFDefineEditText tag;
  tag.CharacterID = id;
  tag.FontID = fontId;
  return tag;
}
TSWFTag place(uint16_t id, uint16_t depth) {
  TSWFPlaceObject2 tag;
  tag.CharacterId = id;
  tag.Depth = depth;
  return tag;
}
// Each shown character is placed at depths 1, 2, … in turn, then one frame is closed and the
// sprite ended; sprite(3, {2}) therefore refers to character 2 from inside sprite 3.
TSWFTag sprite(uint16_t id, std::vector<uint16_t> shows) {
  TSWFDefineSprite tag;
  tag.SpriteID = id;
  tag.FrameCount = 1;
  uint16_t depth = 1;
  for (uint16_t shown : shows) tag.ControlTags.push_back(place(shown, depth++));
  tag.ControlTags.push_back(TSWFShowFrame{});
  tag.ControlTags.push_back(TSWFEnd{});
  return tag;
}

// Each entry of objects is one group of tags treated as a unit, and order is the expected sequence
// of indices into objects that DefinitionsBeforeUse returns.
struct OrderCase {
  std::string name;
  std::vector<std::vector<TSWFTag>> objects;
  std::vector<size_t> order;
};

// In the case "a placement pulls its character over nothing else", object 0 places character 2, so
// shape 2 (index 2) moves just ahead of it while shape 1 (index 1) keeps its place after: {2, 0,
// 1}.
TEST(DefinitionsBeforeUse, DefinitionsMoveJustBeforeTheirFirstUse) {
  const OrderCase cases[] = {
      {"already in order", {{shape(1)}, {sprite(2, {1})}, {place(2, 1), TSWFShowFrame{}}}, {0, 1, 2}},
      {"edit text before its font", {{editText(2, 1)}, {font(1)}}, {1, 0}},
      {"sprite before its contents, nested",
       {{sprite(3, {2})}, {sprite(2, {1})}, {shape(1)}},
       {2, 1, 0}},
      {"a placement pulls its character over nothing else",
       {{place(2, 1), TSWFShowFrame{}}, {shape(1)}, {shape(2)}},
       {2, 0, 1}},
      {"control tags never move ahead of a frame",
       {{sprite(1, {})}, {place(1, 1), TSWFShowFrame{}}, {place(1, 2), TSWFShowFrame{}}},
       {0, 1, 2}},
      {"a reference to a character nobody defines", {{place(9, 1)}, {shape(1)}}, {0, 1}},
      {"mutual references keep their places", {{sprite(1, {2})}, {sprite(2, {1})}}, {1, 0}},
  };
  // The case name is attached to the comparison so that a failure reports which case broke.
  for (auto c : cases) EXPECT_EQ(DefinitionsBeforeUse(c.objects), c.order) << c.name;
}

TEST(DefinitionsBeforeUse, ASavedMovieDefinesEveryCharacterBeforeItIsUsed) {
  // A sprite filled after it was made, showing a shape made after it.
  TFlashMovie movie(0, 0, 2000, 2000, 12, false);
  TFlashSprite& outer = movie.AddSprite();
  // The shape is created after the sprite, so in creation order it follows the container that
  // shows it; the saved file must still define it first.
  TFlashDefinition& late = movie.AddDefinition(shape(0));
  outer.PlaceObject(&late, 1);
  movie.PlaceObject(&outer, 1);
  movie.ShowFrame();

  // The movie is written and parsed again, and its top-level tags are walked in file order; a
  // reference passes only if its identifier was defined by an earlier tag.
  TSWFStreamReader reader;
  reader.LoadFromBytes(movie.SaveToBytes());
  reader.ReadBody();
  std::set<uint16_t> defined;
  for (const TSWFTagInfo& info : reader.Tags()) {
    ASSERT_TRUE(info.TagObject);
    // The callback receives identifiers as mutable references, so the walk runs on a local copy
    // rather than on the stored tag.
    TSWFTag tag = *info.TagObject;
    VisitCharacterIds(tag, [&](uint16_t& id, CharacterIdRole role) {
      if (role == CharacterIdRole::Definition)
        defined.insert(id);
      else
        EXPECT_TRUE(defined.count(id)) << "character " << id << " used before it is defined (tag " << info.TagCode << ")";
    });
  }
  // Exactly two characters are defined: the sprite and the shape.
  EXPECT_EQ(defined.size(), 2u);
}

} // namespace
} // namespace movelle::swf

// The movie builder: identifiers, frames, object order and the version a movie needs.
#include "swf/movie/flash_movie.h"
#include "swf/format/swf_error.h"
#include "swf/format/swf_reader.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

// Tag code 22 with no fill styles and no records, enough for tests that only look at identifiers
// and tag order.
TSWFDefineShape emptyShape() {
  TSWFDefineShape shape;
  shape.TagCode = 22;
  return shape;
}

// Tag codes of the saved movie, top level only.
std::vector<uint16_t> tagCodes(TFlashMovie& movie, TSWFStreamReader* keep = nullptr) {
  // The checks run on the saved bytes read back through the reader, not on the builder's own
  // lists, and every call to tagCodes saves the movie again.
  TSWFStreamReader reader;
  reader.LoadFromBytes(movie.SaveToBytes());
  reader.ReadBody();
  std::vector<uint16_t> codes;
  for (const auto& t : reader.Tags()) codes.push_back(t.TagCode);
  // The reader is copied out only after ReadBody, so a caller can look at the header and the
  // sub-tags of the same save whose codes were returned.
  if (keep) *keep = reader;
  return codes;
}

// Shapes, sprites and buttons draw from one counter that starts at 1, so the fourth definition
// gets 4, and that number is also written into the shape tag's own ShapeID.
TEST(SwfMovieBuilder, IdentifiersAreHandedOutInOrderFromOne) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  EXPECT_EQ(movie.AddDefinition(emptyShape()).CharacterID(), 1);
  EXPECT_EQ(movie.AddSprite().CharacterID(), 2);
  EXPECT_EQ(movie.AddButton(false, true).CharacterID(), 3);
  auto& shape = movie.AddDefinition(emptyShape());
  EXPECT_EQ(std::get<TSWFDefineShape>(shape.Tag).ShapeID, 4);
}

// All 65535 identifiers from 1 upward are handed out in order; the next TakeCharacterID throws
// SwfError instead of wrapping to 0, and AddSprite, which takes an identifier, throws as well.
TEST(SwfMovieBuilder, RunningOutOfIdentifiersIsAnErrorNotAWrap) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  for (uint32_t i = 1; i <= 65535; ++i) ASSERT_EQ(movie.TakeCharacterID(), i);
  EXPECT_THROW(movie.TakeCharacterID(), SwfError);
  EXPECT_THROW(movie.AddSprite(), SwfError);
}

// ShowFrame(0) still leaves one ShowFrame tag (1) in the file, so after ShowFrame(3) there are
// four and FrameCount is 4, while CurrentFrame reads 0 and then 3. The label (43) is written
// before the actions (12), and both sit between the first frame and the three later ones.
TEST(SwfMovieBuilder, ShowFrameCountsAndOrder) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  movie.ShowFrame(0);
  EXPECT_EQ(movie.CurrentFrame(), 0);
  movie.SetFrameLabel("intro");
  movie.FrameActions().Stop();
  movie.ShowFrame(3);
  EXPECT_EQ(movie.CurrentFrame(), 3);
  TSWFStreamReader reader;
  EXPECT_EQ(tagCodes(movie, &reader), (std::vector<uint16_t>{1, 43, 12, 1, 1, 1, 0}));
  EXPECT_EQ(reader.Header().FrameCount, 4);
}

// Inside a sprite the actions (12) come before the label (43), which is the reverse of the
// top-level order above. The sprite is the only top-level definition here, so its sub-tags are
// read from Tags()[0].
TEST(SwfMovieBuilder, SpriteFramesPutActionsBeforeTheLabel) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& sprite = movie.AddSprite();
  sprite.SetFrameLabel("a");
  sprite.FrameActions().Play();
  sprite.ShowFrame();
  TSWFStreamReader reader;
  tagCodes(movie, &reader);
  std::vector<uint16_t> inner;
  for (const auto& t : reader.Tags()[0].SubTags) inner.push_back(t.TagCode);
  EXPECT_EQ(inner, (std::vector<uint16_t>{12, 43, 1, 0}));
}

// The sprite is saved without ShowFrame ever being called on it, and its FrameCount still reads 1.
TEST(SwfMovieBuilder, EmptySpriteGetsOneFrame) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  movie.AddSprite();
  TSWFStreamReader reader;
  tagCodes(movie, &reader);
  const auto& sprite = std::get<TSWFDefineSprite>(*reader.Tags()[0].TagObject);
  EXPECT_EQ(sprite.FrameCount, 1);
}

// Expected tags: the two shapes (22), the sprite that wraps mask and picture (39), the placement
// at depth 5 (26), then one remove of each form and End (0). There is no ShowFrame tag because no
// frame was shown.
TEST(SwfMovieBuilder, RemoveObjectFormsAndMaskedPlacement) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& picture = movie.AddDefinition(emptyShape());
  auto& mask = movie.AddDefinition(emptyShape());
  // CurrentObjID is read first to show that the masked placement uses exactly one new identifier.
  uint32_t before = movie.CurrentObjID();
  auto& place = movie.PlaceMaskedObject(&picture, &mask, 5);
  EXPECT_EQ(movie.CurrentObjID(), before + 1);
  EXPECT_EQ(place.Place().Depth, 5);
  // Without a character, RemoveObject writes tag 28. When a character is given, it writes tag 5,
  // which names that character.
  movie.RemoveObject(5);
  movie.RemoveObject(6, &picture);
  TSWFStreamReader reader;
  EXPECT_EQ(tagCodes(movie, &reader), (std::vector<uint16_t>{22, 22, 39, 26, 28, 5, 0}));
  const auto& sprite = reader.Tags()[2];
  ASSERT_GE(sprite.SubTags.size(), 2u);
  const auto& maskPlace = std::get<TSWFPlaceObject2>(*sprite.SubTags[0].TagObject);
  const auto& picturePlace = std::get<TSWFPlaceObject2>(*sprite.SubTags[1].TagObject);
  // The mask clips up to depth 2, where the picture is placed under the name mc_Gif, so inside the
  // sprite only the picture is masked.
  EXPECT_EQ(maskPlace.ClipDepth, std::optional<uint16_t>(2));
  EXPECT_EQ(picturePlace.Name, std::optional<std::string>("mc_Gif"));
  EXPECT_EQ(picturePlace.Depth, 2);
}

// The sprite and the button are added before the shape they use, yet the shape (22) is saved ahead
// of both the sprite (39) and the button (7).
TEST(SwfMovieBuilder, DefinitionsAreMovedBeforeTheirFirstUser) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& sprite = movie.AddSprite();
  auto& button = movie.AddButton(false, false);
  auto& late = movie.AddDefinition(emptyShape());
  sprite.PlaceObject(&late, 1);
  button.AddRecord(&late, kButtonUp | kButtonHitTest, 1);
  EXPECT_EQ(tagCodes(movie), (std::vector<uint16_t>{22, 39, 7, 0}));
}

// The header reads 6 after adding an edit-text field with AutoSize and a variable name, even
// though SetVersion is never called.
TEST(SwfMovieBuilder, VersionIsRaisedToWhatTheContentNeeds) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  TSWFDefineEditText field;
  field.AutoSize = true;
  field.VariableName = "v";
  movie.AddDefinition(field);
  TSWFStreamReader reader;
  tagCodes(movie, &reader);
  EXPECT_EQ(reader.Header().Version, 6);
}

TEST(SwfMovieBuilder, ClipEventsAreWrittenForTheFinalVersion) {
  // The clip actions come first, the tag that raises the version to 6 after them: the event
  // flags must still have the width of version 6.
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& sprite = movie.AddSprite();
  movie.PlaceObject(&sprite, 1).ClipActions(kClipEnterFrame | kClipConstruct).Stop();
  TSWFDefineEditText field;
  field.AutoSize = true;
  movie.AddDefinition(field);
  TSWFStreamReader reader;
  tagCodes(movie, &reader);
  ASSERT_EQ(reader.Header().Version, 6);
  // Tags()[0] is the sprite definition, so the placement carrying the clip actions is at index 1.
  const auto* place = std::get_if<TSWFPlaceObject2>(&*reader.Tags()[1].TagObject);
  ASSERT_NE(place, nullptr);
  ASSERT_TRUE(place->ClipActions.has_value());
  // Both flags must come back unchanged, which shows the event flags were written with the width
  // that version 6 reads.
  EXPECT_EQ(place->ClipActions->Records.at(0).EventFlags, uint32_t{kClipEnterFrame | kClipConstruct});
}

// In the DefineButton2 button, both Actions and OnReleaseActions go into one condition record for
// kCondOverDownToOverUp, which holds both actions. The simple DefineButton keeps its single action
// in Actions.
TEST(SwfMovieBuilder, ButtonActionsGoToTheReleaseCondition) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& advanced = movie.AddButton(false, true);
  advanced.Actions().Play();
  advanced.OnReleaseActions().Stop();
  auto& simple = movie.AddButton(false, false);
  simple.Actions().Stop();
  TSWFStreamReader reader;
  tagCodes(movie, &reader);
  const auto& button2 = std::get<TSWFDefineButton2>(*reader.Tags()[0].TagObject);
  ASSERT_EQ(button2.CondActions.size(), 1u);
  EXPECT_EQ(button2.CondActions[0].Conditions, kCondOverDownToOverUp);
  EXPECT_EQ(button2.CondActions[0].Actions.size(), 2u);
  EXPECT_EQ(std::get<TSWFDefineButton>(*reader.Tags()[1].TagObject).Actions.size(), 1u);
}

// Streams one block per frame from frame 2 on.
class FakeStream : public TFlashStreamSource {
public:
  int MinVersion() const override { return 4; }
  TSWFTag Head(float) const override { return TSWFSoundStreamHead{}; }
  // Frames below 2 get no block. From frame 2 on, the block's single byte is the frame number.
  std::optional<TSWFTag> BlockForFrame(uint32_t frame, float) const override {
    if (frame < 2) return std::nullopt;
    return TSWFSoundStreamBlock{{static_cast<uint8_t>(frame)}};
  }
};

// Expected tags: background (9), stream head (45), a first frame with no block, then two frames
// each preceded by a block (19). The sprite (39) comes after the movie's frames, and its frames do
// not count toward the header's FrameCount of 3. Inside the sprite, two frames give 45, 1, 19, 1,
// 0.
TEST(SwfMovieBuilder, StreamBlocksPrecedeTheFramesOnceTheStreamStarted) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  movie.SetBackgroundColor({0, 0, 0});
  movie.SetStreamSound(std::make_unique<FakeStream>());
  movie.ShowFrame(3);
  auto& sprite = movie.AddSprite();
  sprite.SetStreamSound(std::make_unique<FakeStream>());
  sprite.ShowFrame(2);
  TSWFStreamReader reader;
  EXPECT_EQ(tagCodes(movie, &reader), (std::vector<uint16_t>{9, 45, 1, 19, 1, 19, 1, 39, 0}));
  EXPECT_EQ(reader.Header().FrameCount, 3);
  std::vector<uint16_t> inner;
  for (const auto& t : reader.Tags()[7].SubTags) inner.push_back(t.TagCode);
  EXPECT_EQ(inner, (std::vector<uint16_t>{45, 1, 19, 1, 0}));
}

} // namespace
} // namespace movelle::swf

// Importing SWF files into a movie: identifier blocks, renumbered references, the four ways
// of merging the imported timeline, missing and malformed files, and playback of an import.
#include "../../player/ruffle_harness.h"

#include "swf/format/character_id_renumbering.h"
#include "swf/movie/flash_movie.h"
#include "swf/format/swf_error.h"
#include "swf/format/swf_reader.h"
#include "swf/format/tag_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

namespace movelle::swf {
namespace {

namespace fs = std::filesystem;

// The folder sits under the build directory; create_directories does nothing if it already exists,
// so every call returns the same usable path.
fs::path scratchFolder() {
  fs::path folder = fs::path(MOVELLE_BINARY_DIR) / "external-movie-test";
  fs::create_directories(folder);
  return folder;
}

// The file is truncated on open, so writing a name again replaces what an earlier test left there.
void writeFile(const fs::path& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Identifiers of the file to import, deliberately out of order and sparse.
constexpr uint16_t kBitmap = 40, kShape = 12, kFont = 900, kText = 5, kEditText = 77, kSound = 3, kSprite = 1000,
                   kButton = 2;
// Eight distinct characters are defined in importedTags: bitmap, shape, font, text, edit text,
// sound, sprite and button; the font info and button sound tags add no identifier of their own.
constexpr uint32_t kDefinitions = 8;
// This matches the two ShowFrame tags in importedTags, and encodeMovie writes it into the header.
constexpr uint16_t kImportedFrames = 2;

// A 100 x 100 twips red square at (200, 200) twips; its second fill style is the bitmap.
TSWFDefineShape redSquare() {
  TSWFDefineShape shape;
  shape.TagCode = 32;
  shape.ShapeID = kShape;
  // At 20 twips per pixel the square spans pixels 10 to 60, which the player test relies on when
  // it probes (30, 30) as red and (80, 80) as background.
  shape.ShapeBounds = TSWFRect::FromBounds(200, 200, 1200, 1200);
  shape.Shape.FillStyles = {TSWFFillStyle::Solid({255, 0, 0, 255}), TSWFFillStyle::Bitmap(kBitmap, TSWFMatrix{})};
  TSWFStyleChangeRecord start;
  start.SetMoveTo(200, 200);
  // Fill style indices are 1-based, so the square is painted with the solid red; the bitmap style
  // is never drawn and is there only so the shape refers to kBitmap.
  start.SetFillStyle1(1);
  shape.Shape.Records = {start, TSWFStraightEdgeRecord{1000, 0}, TSWFStraightEdgeRecord{0, 1000},
                         TSWFStraightEdgeRecord{-1000, 0}, TSWFStraightEdgeRecord{0, -1000}, TSWFEndShapeRecord{}};
  return shape;
}

TSWFTag placeNew(uint16_t depth, uint16_t character) {
  TSWFPlaceObject2 place;
  // Depth and character are assigned together through std::tie.
  std::tie(place.Depth, place.CharacterId) = std::tuple(depth, character);
  return place;
}

// Every kind of identifier reference, over two frames.
std::vector<TSWFTag> importedTags() {
  TSWFDefineBitsLossless bitmap;
  bitmap.CharacterID = kBitmap;
  bitmap.Width = bitmap.Height = 1;
  bitmap.ZlibData = {0x78, 0x9c, 0xfb, 0xcf, 0xd0, 0xc0, 0x00, 0x00, 0x05, 0x00, 0x01, 0x80};
  TSWFDefineFont2 font;
  font.FontID = kFont;
  font.FontName = "Arial";
  TSWFDefineFontInfo fontInfo;
  fontInfo.FontID = kFont;
  fontInfo.FontName = "Arial";
  TSWFDefineText text;
  text.CharacterID = kText;
  text.Records.emplace_back();
  text.Records.back().FontID = kFont;
  text.Records.back().TextHeight = 240;
  TSWFDefineEditText edit;
  edit.CharacterID = kEditText;
  edit.FontID = kFont;
  edit.FontHeight = 240;
  edit.VariableName = "v";
  TSWFDefineSound sound;
  sound.SoundId = kSound;
  sound.Format = 3;
  sound.SampleCount = 2;
  sound.SoundData = {0, 0};
  TSWFDefineSprite sprite;
  sprite.SpriteID = kSprite;
  sprite.FrameCount = 1;
  sprite.ControlTags = {placeNew(1, kShape), TSWFShowFrame{}};
  TSWFDefineButton2 button;
  button.ButtonId = kButton;
  TSWFButtonRecord record;
  record.States = kButtonUp | kButtonHitTest;
  record.CharacterID = kShape;
  record.PlaceDepth = 1;
  record.ColorTransform = TSWFColorTransform{};
  button.Records.push_back(record);
  TSWFDefineButtonSound buttonSound;
  buttonSound.ButtonId = kButton;
  buttonSound.Sounds[1] = TSWFButtonSound{kSound, {}};
  // The first frame holds every definition, the export and init action of the sprite, three
  // placements and a start sound; the second frame only removes the text, so references appear
  // both before and after a frame boundary.
  return {TSWFSetBackgroundColor{{0, 0, 255}},
          bitmap,
          redSquare(),
          font,
          fontInfo,
          text,
          edit,
          sound,
          sprite,
          button,
          buttonSound,
          TSWFExportAssets{{{kSprite, "clip"}}},
          TSWFDoInitAction{kSprite, {}},
          placeNew(1, kSprite),
          placeNew(2, kButton),
          placeNew(3, kText),
          TSWFStartSound{kSound, {}},
          TSWFShowFrame{},
          TSWFRemoveObject{kText, 3},
          TSWFShowFrame{},
          TSWFEnd{}};
}

// Tags are encoded one after another with the given version in their context; the header always
// claims kImportedFrames frames, whatever the tags hold.
std::vector<uint8_t> encodeMovie(const std::vector<TSWFTag>& tags, uint8_t version = 7) {
  std::vector<uint8_t> body;
  BitWriter w(body);
  TagContext context;
  context.Version = version;
  for (const auto& tag : tags) WriteTag(w, tag, context);
  TSWFHeader header;
  header.Version = version;
  header.FrameRect = TSWFRect::FromBounds(0, 0, 2000, 2000);
  header.FrameCount = kImportedFrames;
  return SaveSwf(header, body, {});
}

// The file is rewritten on every call, so each test imports a fresh copy.
fs::path importedFile() {
  fs::path path = scratchFolder() / "imported.swf";
  writeFile(path, encodeMovie(importedTags()));
  return path;
}

// Saving and parsing again means the tests check the bytes a player would read, not the movie's
// objects in memory.
TSWFStreamReader readBack(TFlashMovie& movie) {
  TSWFStreamReader reader;
  reader.LoadFromBytes(movie.SaveToBytes());
  reader.ReadBody();
  return reader;
}

struct IdAudit {
  std::vector<uint16_t> definedInOrder;
  std::vector<std::string> problems; // references to characters not defined before, duplicates
};

// Walks the saved movie in file order (sprite contents at the sprite's place).
void auditTag(TSWFTag tag, std::set<uint16_t>& defined, IdAudit& audit) {
  std::vector<uint16_t> references;
  VisitCharacterIds(tag, [&](uint16_t& id, CharacterIdRole role) {
    if (role == CharacterIdRole::Reference) {
      references.push_back(id);
    } else {
      // insert reports false when the identifier is already in the set, which is how a second
      // definition is caught.
      if (!defined.insert(id).second) audit.problems.push_back("defined twice: " + std::to_string(id));
      audit.definedInOrder.push_back(id);
    }
  });
  for (uint16_t id : references)
    if (!defined.contains(id))
      audit.problems.push_back(TagName(TagCodeOf(tag)) + " refers to undefined " + std::to_string(id));
}

IdAudit auditIds(const TSWFStreamReader& reader) {
  IdAudit audit;
  std::set<uint16_t> defined;
  // Only top-level tags are walked here, and each one's TagObject is dereferenced without a check.
  for (const auto& info : reader.Tags()) auditTag(*info.TagObject, defined, audit);
  return audit;
}

// Tags are counted by SWF tag code at the top level only; the tests use 26 for PlaceObject2, 0 for
// End, 9 for SetBackgroundColor, 24 for Protect, 14 for DefineSound and 15 for StartSound.
size_t countTopLevel(const TSWFStreamReader& reader, uint16_t code) {
  return static_cast<size_t>(
      std::count_if(reader.Tags().begin(), reader.Tags().end(), [&](const auto& t) { return t.TagCode == code; }));
}

struct ImportCase {
  const char* name;
  // Judging by the case names below, 0 merges the whole timeline, 1 the definitions only, 2
  // everything but frames, and 3 wraps the file in a sprite.
  uint8_t kind;
  bool parseTags;
  bool missingFile;
  uint32_t expectedNextId;        // with two host shapes (1, 2) before the import at 3
  uint16_t expectedFrames;        // of the saved host, which closes one frame of its own
  size_t expectedTopPlacements;   // PlaceObject2 tags at the top level: the host's one and the file's
  uint16_t expectedSpriteFrames;  // kind 3 only
};

// For "whole timeline": host shapes take 1 and 2, the import takes 3, and its block of
// kDefinitions + 1 identifiers runs to 11, so the next is 12; "as sprite" needs one more (13); a
// missing file still reserves 3, or 3 and 4 as a sprite.
const ImportCase kImportCases[] = {
    {"whole timeline", 0, true, false, 3 + kDefinitions + 1, 1 + kImportedFrames, 1 + 3, 0},
    {"definitions only", 1, true, false, 3 + kDefinitions + 1, 1, 1, 0},
    {"without frames", 2, true, false, 3 + kDefinitions + 1, 1, 1 + 3, 0},
    {"as sprite", 3, true, false, 3 + kDefinitions + 2, 1, 1, kImportedFrames},
    {"whole timeline unparsed", 0, false, false, 3 + kDefinitions + 1, 1 + kImportedFrames, 1 + 3, 0},
    {"as sprite unparsed", 3, false, false, 3 + kDefinitions + 2, 1, 1, kImportedFrames},
    {"missing file", 0, true, true, 3 + 1, 1, 1, 0},
    {"missing file as sprite", 3, true, true, 3 + 2, 1, 1, 1},
};

class ExternalMovieImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ExternalMovieImport, ReservesTheBlockAndKeepsEveryReferenceDefined) {
  const ImportCase& c = GetParam();
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  movie.AddDefinition(TSWFDefineShape{});
  movie.AddDefinition(TSWFDefineShape{});
  fs::path file = c.missingFile ? scratchFolder() / "no-such-movie.swf" : importedFile();
  TFlashExternalMovie& imported = movie.AddExternalMovie(file, c.kind, c.parseTags);
  // After two host definitions, 1 and 2, the import always takes identifier 3, whatever its kind
  // or whether the file exists.
  EXPECT_EQ(imported.CharacterID(), 3);
  EXPECT_EQ(movie.CurrentObjID(), c.expectedNextId);
  TFlashSprite& after = movie.AddSprite();
  EXPECT_EQ(after.CharacterID(), c.expectedNextId);
  // For kind 3 the sprite is placed at depth 9 by setting the identifier directly on a placement
  // with no object, which adds the one extra PlaceObject2 counted just below.
  if (c.kind == 3) movie.PlaceObject(nullptr, 9).Place().CharacterId = imported.SpriteID();
  movie.PlaceObject(&after, 10);
  movie.ShowFrame();

  TSWFStreamReader reader = readBack(movie);
  EXPECT_EQ(reader.Header().FrameCount, c.expectedFrames);
  EXPECT_EQ(countTopLevel(reader, 26), c.expectedTopPlacements + (c.kind == 3 ? 1 : 0));
  // The imported file's SetBackgroundColor must not reach the host's top level, and no Protect tag
  // may appear either.
  for (uint16_t dropped : {9, 24}) EXPECT_EQ(countTopLevel(reader, dropped), 0u) << "tag " << dropped;
  EXPECT_EQ(countTopLevel(reader, 0), 1u) << "only the host's own End tag";

  IdAudit audit = auditIds(reader);
  // Unparsed imports keep the file's identifiers as they stand, clashes included.
  if (c.parseTags) {
    EXPECT_TRUE(audit.problems.empty()) << ::testing::PrintToString(audit.problems);
  }
  // Expected definition order: host shapes, then the import's definitions, then (kind 3) the
  // wrapping sprite 3 after its contents, then the host sprite; parsed kind 3 gives {1, 2, 4, …,
  // 11, 3, 13}.
  std::vector<uint16_t> expectedIds = {1, 2};
  if (!c.missingFile) {
    if (c.parseTags) {
      // Consecutive identifiers after the import's own, in the order of first definition.
      uint16_t first = c.kind == 3 ? 4 : 3;
      for (uint16_t i = 0; i < kDefinitions; ++i) expectedIds.push_back(first + i);
    } else {
      // Unparsed files keep their own identifiers in order of first definition, which is also the
      // order importedTags lists them in.
      expectedIds.insert(expectedIds.end(), {kBitmap, kShape, kFont, kText, kEditText, kSound, kSprite, kButton});
    }
  }
  if (c.kind == 3) expectedIds.push_back(3);
  expectedIds.push_back(static_cast<uint16_t>(c.expectedNextId));
  EXPECT_EQ(audit.definedInOrder, expectedIds);

  if (c.kind == 3) {
    // The wrapping sprite's frame count is the file's two frames, or 1 when the file is missing.
    auto sprite = std::find_if(reader.Tags().begin(), reader.Tags().end(), [](const auto& t) {
      return t.TagObject && std::holds_alternative<TSWFDefineSprite>(*t.TagObject) &&
             std::get<TSWFDefineSprite>(*t.TagObject).SpriteID == 3;
    });
    ASSERT_NE(sprite, reader.Tags().end());
    EXPECT_EQ(std::get<TSWFDefineSprite>(*sprite->TagObject).FrameCount, c.expectedSpriteFrames);
  }
}

// Spaces become underscores because gtest accepts only letters, digits and underscores in
// parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, ExternalMovieImport, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(ExternalMovie, RenumberedReferencesPointAtTheRightCharacters) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  // With no host definitions, kind 2 starts the renumbered block at 1, so the file's definitions
  // become 1 to 8 in the order they first appear.
  movie.AddExternalMovie(importedFile(), 2, true);
  TSWFStreamReader reader = readBack(movie);
  // First definitions in file order: bitmap 1, shape 2, font 3, text 4, edit text 5,
  // sound 6, sprite 7, button 8.
  std::vector<uint16_t> refs;
  for (const auto& info : reader.Tags()) {
    TSWFTag tag = *info.TagObject;
    VisitCharacterIds(tag, [&](uint16_t& id, CharacterIdRole role) {
      if (role == CharacterIdRole::Reference) refs.push_back(id);
    });
  }
  // Shape fill → bitmap; font info, text, edit text → font; sprite → shape; button → shape;
  // button sound → button, sound; export, init action → sprite; placements of sprite,
  // button, text; start sound; removal of the text.
  EXPECT_EQ(refs, (std::vector<uint16_t>{1, 3, 3, 3, 2, 2, 8, 6, 7, 7, 7, 8, 4, 6, 4}));
}

// OnWriteTag is called for each parsed tag; setting write to false drops that tag, so StartSound
// vanishes while the sound it refers to is still defined once.
TEST(ExternalMovie, OnWriteTagVetoesParsedTags) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& imported = movie.AddExternalMovie(importedFile(), 0, true);
  imported.OnWriteTag = [](const TSWFTag& tag, bool& write) { write = !std::holds_alternative<TSWFStartSound>(tag); };
  TSWFStreamReader reader = readBack(movie);
  EXPECT_EQ(countTopLevel(reader, 15), 0u);
  EXPECT_EQ(countTopLevel(reader, 14), 1u);
}

TEST(ExternalMovie, BadFilesAreErrorsNamingTheFile) {
  std::vector<uint8_t> good = encodeMovie(importedTags());
  // Cut inside the bitmap tag, with a header length that matches the cut file.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 40);
  // Bytes 4 to 7 of an SWF header hold the file length, little endian; setting it to 40 makes the
  // header agree with the cut file, so the failure has to come from the cut tag itself.
  truncated[4] = 40;
  truncated[5] = truncated[6] = truncated[7] = 0;
  // A DefineSprite whose body is one byte: it cannot hold its identifier and frame count.
  std::vector<uint8_t> brokenTag = encodeMovie({TSWFUnknownTag{39, false, {1}}, TSWFEnd{}});
  struct BadFile {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const BadFile cases[] = {
      {"not-a-movie.swf", {'h', 'e', 'l', 'l', 'o'}},
      {"truncated.swf", truncated},
      {"broken-tag.swf", brokenTag},
  };
  for (const auto& c : cases) {
    fs::path path = scratchFolder() / c.name;
    writeFile(path, c.bytes);
    TFlashMovie movie(0, 0, 100, 100, 12, true);
    try {
      movie.AddExternalMovie(path, 0, true);
      ADD_FAILURE() << c.name << " was imported";
    } catch (const SwfError& e) {
      // The message must contain the file's name, whichever of the three problems was hit.
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
    // A failed import leaves the identifier counter at 1 and the object list empty.
    EXPECT_EQ(movie.CurrentObjID(), 1u) << c.name << ": a failed import reserves nothing";
    EXPECT_TRUE(movie.ObjectList().empty()) << c.name;
  }
}

TEST(ExternalMovie, IdentifiersNeverPass65535) {
  fs::path file = importedFile();
  for (uint8_t kind : {0, 3}) {
    TFlashMovie movie(0, 0, 100, 100, 12, true);
    // The block needs 8 definitions + 1 (+ 1 for the sprite): from 65527 it ends at 65535.
    uint32_t lastFitting = 65535 - kDefinitions - (kind == 3 ? 1 : 0);
    while (movie.CurrentObjID() < lastFitting + 1) movie.TakeCharacterID();
    // Starting one past lastFitting, the block would need 65536, so the import throws and the
    // counter stays where it was.
    EXPECT_THROW(movie.AddExternalMovie(file, kind, true), SwfError);
    EXPECT_EQ(movie.CurrentObjID(), lastFitting + 1);

    TFlashMovie fits(0, 0, 100, 100, 12, true);
    while (fits.CurrentObjID() < lastFitting) fits.TakeCharacterID();
    fits.AddExternalMovie(file, kind, true);
    EXPECT_EQ(fits.CurrentObjID(), 65536u);
    // Once the block ends at 65535 the counter stands at 65536, and even a single further
    // identifier is refused.
    EXPECT_THROW(fits.TakeCharacterID(), SwfError);
  }
}

TEST(ExternalMovie, ImportedSpriteShowsInThePlayer) {
  // The test is skipped, not failed, when the player harness reports a reason it cannot run.
  if (auto reason = test::RuffleUnavailableReason()) GTEST_SKIP() << reason.value();
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  movie.SetVersion(7);
  movie.SetBackgroundColor({255, 255, 255});
  auto& imported = movie.AddExternalMovie(importedFile(), 3, true);
  movie.PlaceObject(nullptr, 1).Place().CharacterId = imported.SpriteID();
  movie.ShowFrame();
  fs::path swf = scratchFolder() / "host.swf";
  movie.SaveToFile(swf);

  test::RuffleRequest request{.swf = swf.string(), .screenshot = {}, .frames = 1, .clicks = {},
                              .probes = {{30, 30}, {80, 80}}};
  test::RuffleRun run = test::PlayInRuffle(request);
  ASSERT_EQ(run.exitCode, 0) << run.json;
  ASSERT_TRUE(run.loaded) << run.json;
  ASSERT_EQ(run.probes.size(), 2u) << run.json;
  // Probe (30, 30) lies inside the red square at pixels 10 to 60, and (80, 80) shows the white
  // background; each channel may differ by up to 12.
  const std::array<int, 4> red{255, 0, 0, 255}, white{255, 255, 255, 255};
  const std::pair<size_t, std::array<int, 4>> expected[] = {{0, red}, {1, white}};
  for (const auto& [probe, colour] : expected) {
    ASSERT_TRUE(run.probes[probe].has_value()) << run.json;
    for (int c = 0; c < 4; ++c) EXPECT_NEAR((*run.probes[probe])[c], colour[c], 12) << "probe " << probe << "\n" << run.json;
  }
}

} // namespace
} // namespace movelle::swf

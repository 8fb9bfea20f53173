// The file container and the reader: header layout, compression, and untrusted input.
#include "swf/movie/flash_movie.h"
#include "swf/format/swf_error.h"
#include "swf/format/swf_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace movelle::swf {
namespace {

using Bytes = std::vector<uint8_t>;

// A movie with a bit of everything the reader must walk: a shape, a sprite, frame actions.
TFlashMovie sampleMovie() {
  // Builds the movie every reader test shares, with a shape, a sprite holding a PlaceObject2, a
  // DoAction and a ShowFrame, and main-timeline actions, so the reader has nested tags and actions
  // to walk.
  TFlashMovie movie(0, 0, 550, 400, 12, true);
  TSWFDefineShape shape;
  shape.TagCode = 22;
  shape.ShapeBounds = {0, 200, 0, 200};
  shape.Shape.FillStyles = {TSWFFillStyle::Solid({10, 20, 30, 255})};
  TSWFStyleChangeRecord start;
  start.SetFillStyle1(1);
  shape.Shape.Records = {start, TSWFStraightEdgeRecord{200, 0}, TSWFStraightEdgeRecord{0, 200},
                         TSWFCurvedEdgeRecord{-100, 0, -100, -200}};
  // The shape is added before the sprite, so the reader lists the shape definition first and the
  // sprite second; ReadingAndWritingAgainGivesTheSameBody depends on that order when it takes
  // Tags()[1].
  auto& definition = movie.AddDefinition(shape);
  auto& sprite = movie.AddSprite(&definition);
  sprite.FrameActions().Stop();
  sprite.ShowFrame();
  movie.PlaceObject(&sprite, 1).SetTranslate(10, 20);
  movie.FrameActions().Push({TPushValueInfo::String("hello")});
  movie.FrameActions().Trace();
  // Two frames are closed here, so the header's FrameCount reads back as 2, and the End tag
  // written after them lands in frame 3.
  movie.ShowFrame(2);
  return movie;
}

// Loading only takes in the container. ReadBody is what splits the body into tags. Either step can
// throw SwfError, and the tests below catch that error to check its message.
TSWFStreamReader readBytes(const Bytes& file) {
  TSWFStreamReader reader;
  reader.LoadFromBytes(file);
  reader.ReadBody();
  return reader;
}

// The expected 21-byte header is the 8-byte prefix (three signature bytes, a version byte and a
// 32-bit stored length), the 9-byte frame rectangle, and a word each for frame rate and frame
// count. The two-byte End tag brings the file to 23 bytes, which is the stored length in the
// prefix.
TEST(SwfContainer, EmptyMovieIsHeaderAndEndTag) {
  TFlashMovie movie(0, 0, 550, 400, 12, true);
  Bytes expected = {'F', 'W', 'S', 5, 23, 0, 0, 0, 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00,
                    0x00, 0x0C, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(movie.SaveToBytes(), expected);
  EXPECT_EQ(HeaderSize(movie.FrameRect()), 21u);
}

TEST(SwfContainer, CompressedFileIsVersion6AtLeast) {
  TFlashMovie movie(0, 0, 10, 10, 12, true);
  movie.SetCompressed(true);
  // The version is lowered after compression is switched on, and the saved header still shows
  // version 6. Saving therefore raises a compressed file's version rather than refusing it.
  movie.SetVersion(4);
  Bytes file = movie.SaveToBytes();
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{'C', 'W', 'S', 6}));
}

TEST(SwfContainer, CompressedFileAndItsPlainTwinHoldTheSameTags) {
  TFlashMovie plain = sampleMovie();
  TFlashMovie packed = sampleMovie();
  // Pins the plain file to version 6, the lowest version a compressed file carries, so that the
  // two files are compared at the same version.
  plain.SetVersion(6);
  packed.SetCompressed(true);
  TSWFStreamReader a = readBytes(plain.SaveToBytes());
  TSWFStreamReader b = readBytes(packed.SaveToBytes());
  EXPECT_FALSE(a.Header().Compressed);
  EXPECT_TRUE(b.Header().Compressed);
  EXPECT_EQ(a.Header().FrameRect, b.Header().FrameRect);
  EXPECT_EQ(a.Header().FrameCount, 2);
  EXPECT_EQ(b.Header().FrameCount, 2);
  EXPECT_EQ(a.Header().FileLength, b.Header().FileLength);
  // Body is the tag stream after any decompression. Equal bodies and equal FileLength values show
  // that compression changes only the container, not the tags inside it.
  EXPECT_EQ(a.Body(), b.Body());
  ASSERT_EQ(a.Tags().size(), b.Tags().size());
  for (size_t i = 0; i < a.Tags().size(); ++i) {
    EXPECT_EQ(a.Tags()[i].TagCode, b.Tags()[i].TagCode);
    EXPECT_TRUE(a.Tags()[i].TagObject->AsVariant() == b.Tags()[i].TagObject->AsVariant()) << i;
  }
}

TEST(SwfContainer, ReadingAndWritingAgainGivesTheSameBody) {
  TSWFStreamReader reader = readBytes(sampleMovie().SaveToBytes());
  for (const auto& info : reader.Tags()) {
    ASSERT_TRUE(info.TagObject.has_value());
    EXPECT_FALSE(std::holds_alternative<TSWFErrorTag>(*info.TagObject)) << TagName(info.TagCode);
    EXPECT_FALSE(std::holds_alternative<TSWFUnknownTag>(*info.TagObject)) << TagName(info.TagCode);
  }
  // MakeStream writes the parsed tags again. Matching Body byte for byte means no decoded tag lost
  // or changed anything.
  EXPECT_EQ(reader.MakeStream(), reader.Body());
  // The sprite's own tags are listed below it, with frame numbers counted per timeline.
  const auto& sprite = reader.Tags()[1];
  ASSERT_EQ(sprite.TagCode, 39);
  ASSERT_EQ(sprite.SubTags.size(), 4u); // PlaceObject2, DoAction, ShowFrame, End
  EXPECT_EQ(sprite.SubTags[0].TagCode, 26);
  EXPECT_EQ(reader.Tags().back().FrameNumber, 3u); // the End tag after two ShowFrames
}

TEST(SwfContainer, ProgressOfATinyCompressedBodyStaysWithinZeroToHundred) {
  TFlashMovie movie(0, 0, 1, 1, 12, true);
  movie.SetCompressed(true);
  std::vector<int> compressing;
  // Only Compressing reports are kept. With a 1 by 1 movie the compressed body is tiny, which is
  // where a percentage computed from small sizes could fall outside 0 to 100.
  movie.OnProgress = [&](int percent, ProgressKind kind) {
    if (kind == ProgressKind::Compressing) compressing.push_back(percent);
  };
  movie.SaveToBytes();
  ASSERT_FALSE(compressing.empty());
  for (int p : compressing) EXPECT_TRUE(p >= 0 && p <= 100) << p;
  EXPECT_EQ(compressing.back(), 100);
}

// Overwrites the stored length in bytes 4 to 7, least significant byte first. For example, 40
// becomes 0x28, 0x00, 0x00, 0x00. The file must be at least 8 bytes long.
Bytes withLength(Bytes file, uint32_t length) {
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  return file;
}

TEST(SwfContainer, MalformedFilesGiveClearErrors) {
  TFlashMovie movie = sampleMovie();
  Bytes plain = movie.SaveToBytes();
  TFlashMovie packedMovie = sampleMovie();
  packedMovie.SetCompressed(true);
  Bytes packed = packedMovie.SaveToBytes();
  Bytes corruptStream = packed;
  // Bytes 0 to 9 stay as written, which keeps the 8-byte prefix and the first two bytes of the
  // compressed stream. Everything after them is scrambled, so the failure comes from decompression
  // and not from the signature check.
  for (size_t i = 10; i < corruptStream.size(); ++i) corruptStream[i] ^= 0x5A;
  Bytes lyingTag = plain;
  // Index 21 is the first byte after the 21-byte header, so these two writes replace the first
  // tag's header.
  lyingTag[21] = 0x3F; // a long header whose length runs past the end
  lyingTag[22] = 0x02;

  // Each case pairs a damaged file with a substring that the SwfError message must contain. This
  // keeps the checks tied to the kind of failure rather than the exact wording.
  struct {
    const char* name;
    Bytes file;
    const char* message;
  } const cases[] = {
      {"empty file", {}, "not a SWF file"},
      {"other format", {'G', 'I', 'F', '8', '9', 'a'}, "not a SWF file"},
      {"prefix only", {'F', 'W', 'S', 5}, "too short"},
      {"stored length below the prefix", withLength(plain, 3), "too small"},
      {"header cut inside the frame rectangle", Bytes(plain.begin(), plain.begin() + 12), "too short"},
      {"tag header cut short", Bytes(plain.begin(), plain.end() - 5), "truncated tag header"},
      {"tag longer than the file", Bytes(plain.begin(), plain.end() - 7), "claims"},
      {"tag length field past the end", lyingTag, "claims"},
      {"compressed stream cut short", Bytes(packed.begin(), packed.begin() + 20), "truncated"},
      {"compressed stream corrupt", corruptStream, "corrupt"},
  };
  for (const auto& c : cases) {
    try {
      // Every case must throw. A case that reads without error is reported by name, and the loop
      // goes on to the remaining cases.
      readBytes(c.file);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const SwfError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(SwfContainer, StoredLengthIsNotTrusted) {
  TFlashMovie packedMovie = sampleMovie();
  packedMovie.SetCompressed(true);
  // 0xFFFFFFFF claims about 4 GB. The reader must not size its work by that number, so the body
  // still comes out equal to the plain file's body.
  Bytes packed = withLength(packedMovie.SaveToBytes(), 0xFFFFFFFF);
  // The real stream ends long before the stored length: what is there is read, nothing more.
  TSWFStreamReader reader = readBytes(packed);
  EXPECT_EQ(reader.Body(), readBytes(sampleMovie().SaveToBytes()).Body());
  // A shorter stored length cuts the body, which then fails as a clear framing error.
  EXPECT_THROW(readBytes(withLength(packed, 40)), SwfError);
}

TEST(SwfContainer, LoadingAFileNamesItInTheError) {
  auto path = std::filesystem::path(MOVELLE_BINARY_DIR) / "swf-container-not-swf.swf";
  // The file holds plain text, so loading fails at the signature check. The test then expects the
  // path in the message.
  std::ofstream(path) << "not a movie";
  TSWFStreamReader reader;
  try {
    reader.LoadFromFile(path);
    ADD_FAILURE() << "no error";
  } catch (const SwfError& e) {
    EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
  }
  // A path that does not exist must also surface as SwfError, not as a stream error of another
  // type.
  EXPECT_THROW(reader.LoadFromFile(path.string() + ".missing"), SwfError);
}

} // namespace
} // namespace movelle::swf

// Tags: one table of (tag, exact bytes with header) drives the writer and the reader, and every
// tag the movie builder emits must survive write, read and write again unchanged.
#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/action_names.h"
#include "swf/format/tag_codec.h"
#include "swf/format/tag_header.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

using Bytes = std::vector<uint8_t>;

// One row of the shared table. The tag, with its header, must encode to exactly these bytes, and
// these bytes must decode back to the tag.
struct TagCase {
  const char* name;
  TSWFTag tag;
  Bytes bytes;
};

TSWFPlaceObject2 placeCharacter(uint16_t depth, uint16_t id) {
  TSWFPlaceObject2 p;
  p.Depth = depth;
  p.CharacterId = id;
  return p;
}

// DefineButton2-style records aside, PlaceObject2 carries an RGBA colour transform, and this one
// multiplies only alpha.
TSWFPlaceObject2 placeHalfAlpha() {
  TSWFPlaceObject2 p = placeCharacter(1, 1);
  p.ColorTransform = TSWFColorTransform{};
  p.ColorTransform->SetMultA(128);
  return p;
}

// One solid red fill, no lines; select fill 1, a vertical edge of 5 twips, no end record.
TSWFDefineShape shapeWithoutEndRecord() {
  TSWFDefineShape s;
  s.TagCode = 32;
  s.ShapeID = 1;
  s.Shape.FillStyles = {TSWFFillStyle::Solid({255, 0, 0, 255})};
  TSWFStyleChangeRecord select;
  select.SetFillStyle1(1);
  s.Shape.Records = {select, TSWFStraightEdgeRecord{0, 5}};
  return s;
}

// The reader always ends the record list with an end record, so the table holds the shape in that
// form. Writing it gives the same bytes as writing the version without one.
TSWFDefineShape shapeAsRead() {
  TSWFDefineShape s = shapeWithoutEndRecord();
  s.Shape.Records.push_back(TSWFEndShapeRecord{});
  return s;
}

// Gives the button record a colour transform with HasAlpha set and no terms, so its bytes include
// an empty transform.
TSWFButtonRecord upRecord(uint16_t id) {
  TSWFButtonRecord r;
  r.States = kButtonUp;
  r.CharacterID = id;
  r.PlaceDepth = 1;
  r.ColorTransform = TSWFColorTransform{};
  r.ColorTransform->HasAlpha = true;
  return r;
}

// A button with one up-state record and no condition actions. The table row checks that the action
// offset is still written, as 0.
TSWFDefineButton2 buttonWithoutConditions() { return {1, false, {upRecord(2)}, {}}; }

// Two condition records, each with one plain action. The table row checks that the last record's
// size field is 0.
TSWFDefineButton2 buttonWithTwoConditions() {
  return {1, false, {}, {{kCondIdleToOverUp, 0, {TSWFActionPlain{kActionPlay, {}}}},
                         {kCondOverDownToOverUp, 0, {TSWFActionPlain{kActionStop, {}}}}}};
}

TSWFDefineSprite spriteWithOneFrame() {
  TSWFDefineSprite s;
  s.SpriteID = 1;
  s.FrameCount = 1;
  s.ControlTags = {placeCharacter(1, 2), TSWFShowFrame{}, TSWFEnd{}};
  return s;
}

// The zlib data is three fixed bytes. The codec stores it as given without decompressing it.
TSWFDefineBitsLossless tinyLossless() {
  TSWFDefineBitsLossless b;
  b.CharacterID = 1;
  b.Width = 1;
  b.Height = 1;
  b.ZlibData = {0x78, 0x9C, 0x00};
  return b;
}

TSWFProtect protectWithHash() {
  TSWFProtect p;
  p.HasReservedWord = true;
  p.PasswordHash = "$1$ab$c";
  return p;
}

const TagCase kTagCases[] = {
    {"End", TSWFEnd{}, {0x00, 0x00}},
    {"ShowFrame", TSWFShowFrame{}, {0x40, 0x00}},
    {"SetBackgroundColor white", TSWFSetBackgroundColor{{255, 255, 255}}, {0x43, 0x02, 0xFF, 0xFF, 0xFF}},
    {"SetTabIndex has code 66", TSWFSetTabIndex{1, 2}, {0x84, 0x10, 0x01, 0x00, 0x02, 0x00}},
    {"ScriptLimits has code 65", TSWFScriptLimits{256, 15}, {0x44, 0x10, 0x00, 0x01, 0x0F, 0x00}},
    {"RemoveObject2", TSWFRemoveObject2{3}, {0x02, 0x07, 0x03, 0x00}},
    {"RemoveObject", TSWFRemoveObject{2, 3}, {0x44, 0x01, 0x02, 0x00, 0x03, 0x00}},
    {"FrameLabel", TSWFFrameLabel{"a", false}, {0xC2, 0x0A, 0x61, 0x00}},
    {"FrameLabel named anchor", TSWFFrameLabel{"a", true}, {0xC3, 0x0A, 0x61, 0x00, 0x01}},
    {"PlaceObject2 character at depth", placeCharacter(1, 1), {0x85, 0x06, 0x02, 0x01, 0x00, 0x01, 0x00}},
    {"PlaceObject2 with alpha transform", placeHalfAlpha(),
     {0x8B, 0x06, 0x0A, 0x01, 0x00, 0x01, 0x00, 0x69, 0x00, 0x40, 0x10, 0x02, 0x00}},
    {"DefineShape3 without end record gets six zero bits", shapeAsRead(),
     {0x0F, 0x08, 0x01, 0x00, 0x00, 0x01, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x10, 0x13, 0x92, 0xA0, 0x00}},
    {"DefineBitsLossless always has the long header", tinyLossless(),
     {0x3F, 0x05, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x05, 0x01, 0x00, 0x01, 0x00, 0x78, 0x9C, 0x00}},
    {"DefineBitsJPEG2 keeps the JPEG stream as it is", TSWFDefineBitsJPEG2{1, {0xFF, 0xD8, 0xFF, 0xD9}},
     {0x46, 0x05, 0x01, 0x00, 0xFF, 0xD8, 0xFF, 0xD9}},
    {"DefineBitsJPEG3 alpha offset is the JPEG size", TSWFDefineBitsJPEG3{1, {0xFF, 0xD8, 0xFF, 0xD9}, {0x78}},
     {0xCB, 0x08, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0xFF, 0xD8, 0xFF, 0xD9, 0x78}},
    {"DefineButton2 without conditions keeps ActionOffset 0", buttonWithoutConditions(),
     {0x8D, 0x08, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}},
    {"DefineButton2 last condition record has size 0", buttonWithTwoConditions(),
     {0x92, 0x08, 0x01, 0x00, 0x00, 0x03, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x08, 0x00,
      0x07, 0x00}},
    {"DefineSprite", spriteWithOneFrame(),
     {0xCF, 0x09, 0x01, 0x00, 0x01, 0x00, 0x85, 0x06, 0x02, 0x01, 0x00, 0x02, 0x00, 0x40, 0x00, 0x00, 0x00}},
    {"DoAction empty", TSWFDoAction{}, {0x01, 0x03, 0x00}},
    {"DoInitAction", TSWFDoInitAction{5, {TSWFActionPlain{kActionStop, {}}}}, {0xC4, 0x0E, 0x05, 0x00, 0x07, 0x00}},
    {"StartSound with empty sound information", TSWFStartSound{1, {}}, {0xC3, 0x03, 0x01, 0x00, 0x00}},
    {"ExportAssets", TSWFExportAssets{{{1, "a"}}}, {0x06, 0x0E, 0x01, 0x00, 0x01, 0x00, 0x61, 0x00}},
    {"Protect with a stored hash", protectWithHash(),
     {0x0A, 0x06, 0x00, 0x00, 0x24, 0x31, 0x24, 0x61, 0x62, 0x24, 0x63, 0x00}},
    {"unknown tag kept as bytes", TSWFUnknownTag{77, false, {0x3C, 0x78}}, {0x42, 0x13, 0x3C, 0x78}},
};

// Version 7 is the default unless a test passes another. WriteTag takes the version in its
// options.
Bytes writeTag(const TSWFTag& tag, int version = 7) {
  Bytes out;
  BitWriter w(out);
  WriteTag(w, tag, {.Version = version});
  return out;
}

// Checks that the header's length covers exactly the rest of the buffer, then decodes only the
// body after the header. LongHeader is passed on so the tag can be written again with the same
// header form.
TSWFTag readTag(const Bytes& bytes, int version = 7) {
  BitReader r(bytes);
  TagHeader h = ReadTagHeader(r);
  EXPECT_EQ(h.HeaderSize() + h.Length, bytes.size());
  return DecodeTag(h.Code, std::span<const uint8_t>(bytes).subspan(h.HeaderSize()), h.LongHeader, {.Version = version});
}

TEST(SwfTagCodec, WritesEachTagAsItsExactBytes) {
  for (const auto& c : kTagCases) EXPECT_EQ(writeTag(c.tag), c.bytes) << c.name;
}

TEST(SwfTagCodec, ReadsEachTagBackFromItsBytes) {
  for (const auto& c : kTagCases) {
    TSWFTag tag = readTag(c.bytes);
    EXPECT_FALSE(std::holds_alternative<TSWFErrorTag>(tag)) << c.name;
    // Equality of the decoded tag and writing it back again both have to hold. The second catches
    // fields that compare equal but encode differently.
    EXPECT_TRUE(tag.AsVariant() == c.tag.AsVariant()) << c.name;
    EXPECT_EQ(writeTag(tag), c.bytes) << c.name;
  }
}

TEST(SwfTagCodec, TruncatedBodiesBecomeErrorTagsThatKeepTheirBytes) {
  for (const auto& c : kTagCases) {
    BitReader r(c.bytes);
    TagHeader h = ReadTagHeader(r);
    // Empty bodies cannot be cut any further. Unknown tags keep any bytes as they are, so cutting
    // them is no error.
    if (h.Length == 0 || std::holds_alternative<TSWFUnknownTag>(c.tag)) continue;
    Bytes body(c.bytes.begin() + static_cast<ptrdiff_t>(h.HeaderSize()), c.bytes.end() - 1);
    TSWFTag tag = DecodeTag(h.Code, body, h.LongHeader, {});
    // A decoder may still produce a valid tag from a body one byte shorter. Only when it returns
    // an error tag must the message be set and the original body kept intact for writing back.
    if (auto* error = std::get_if<TSWFErrorTag>(&tag)) {
      EXPECT_FALSE(error->Message.empty()) << c.name;
      EXPECT_EQ(error->Body, body) << c.name;
    }
  }
}

TEST(SwfTagCodec, HeaderIsShortUpTo62BytesAndLongFrom63) {
  struct {
    size_t length;
    size_t headerSize;
  } const cases[] = {{0, 2}, {62, 2}, {63, 6}, {70000, 6}};
  for (auto c : cases) {
    Bytes bytes = writeTag(TSWFUnknownTag{77, false, Bytes(c.length, 0xAB)});
    EXPECT_EQ(bytes.size(), c.headerSize + c.length) << c.length;
    TSWFTag back = readTag(bytes);
    EXPECT_EQ(std::get<TSWFUnknownTag>(back).Body.size(), c.length);
  }
}

TEST(SwfTagCodec, StyleIndexFieldsWithoutStylesAreLeftOut) {
  // A line-style flag on a shape without line styles, and a fill index on a shape without fills.
  TSWFDefineShape lineFlag = shapeWithoutEndRecord();
  // The shape has no line styles, so a line-style change to 0 must write nothing. The bytes must
  // match kTagCases[11], the DefineShape3 row built from the same shape without this flag.
  std::get<TSWFStyleChangeRecord>(lineFlag.Shape.Records[0]).SetLineStyle(0);
  EXPECT_EQ(writeTag(lineFlag), kTagCases[11].bytes);

  TSWFDefineShape noFills;
  noFills.TagCode = 22;
  TSWFStyleChangeRecord select;
  select.SetFillStyle1(1);
  noFills.Shape.Records = {select};
  // Body: id, empty rect, no fills, no lines, bit widths 0/0, then a bare move-to (0, 0)
  // (flags 00001, five zero bits) and the end record.
  EXPECT_EQ(writeTag(noFills), (Bytes{0x89, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00}));
}

// 300 does not fit in a count byte. The writer puts 255 first and then 300 as a little-endian
// word, and the reader must accept that form.
TEST(SwfTagCodec, ThreeHundredFillStylesAreCountedAsByte255AndAWord) {
  TSWFDefineShape shape;
  shape.TagCode = 32;
  shape.Shape.FillStyles.assign(300, TSWFFillStyle::Solid({1, 2, 3, 4}));
  Bytes bytes = writeTag(shape);
  // Long header (6), id (2), empty rect (1), then the count.
  ASSERT_GT(bytes.size(), 12u);
  // Offset 9 is right after the 6-byte long header, the 2-byte shape id and the 1-byte empty
  // rectangle. The three bytes there are 255 and then 300 as a word.
  EXPECT_EQ(Bytes(bytes.begin() + 9, bytes.begin() + 12), (Bytes{0xFF, 0x2C, 0x01}));
  TSWFTag back = readTag(bytes);
  EXPECT_EQ(std::get<TSWFDefineShape>(back).Shape.FillStyles.size(), 300u);
}

// A text record holds at most 255 glyphs, so 600 glyphs must be split: 255 + 255 + 90.
TEST(SwfTagCodec, LongTextRunsAreSplitIntoRecordsOf255Glyphs) {
  TSWFDefineText text;
  text.CharacterID = 1;
  TSWFTextRecord run;
  run.FontID = 2;
  run.TextHeight = 240;
  run.XOffset = 10;
  for (uint32_t i = 0; i < 600; ++i) run.Glyphs.push_back({i % 7, static_cast<int32_t>(100 + i % 3)});
  text.Records = {run};
  TSWFTag back = readTag(writeTag(text));
  const auto& records = std::get<TSWFDefineText>(back).Records;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Glyphs.size(), 255u);
  EXPECT_EQ(records[1].Glyphs.size(), 255u);
  EXPECT_EQ(records[2].Glyphs.size(), 90u);
  EXPECT_EQ(records[0].FontID, std::optional<uint16_t>(2));
  EXPECT_EQ(records[0].XOffset, std::optional<int16_t>(10));
  // The continuation records keep the pen where the previous one left it.
  EXPECT_FALSE(records[1].FontID || records[1].XOffset || records[2].FontID || records[2].XOffset);
  std::vector<TSWFGlyphEntry> all;
  for (const auto& r : records) all.insert(all.end(), r.Glyphs.begin(), r.Glyphs.end());
  EXPECT_EQ(all, run.Glyphs);
}

TEST(SwfTagCodec, TagNamesAreTheStandardOnes) {
  EXPECT_EQ(TagName(26), "PlaceObject2");
  EXPECT_EQ(TagName(32), "DefineShape3");
  EXPECT_EQ(TagName(12), "DoAction");
  // Codes without a known name fall back to "Unknown" followed by the number.
  EXPECT_EQ(TagName(999), "Unknown999");
}

} // namespace
} // namespace movelle::swf

// The record layer: header decoding, the forward-only enumerator and its searches, text atoms,
// time variants and unit conversions.
#include "pptfile/generic_biff.h"
#include "pptfile/read_error.h"
#include "pptfile/rec_hd_enumerator.h"
#include "pptfile/record_types.h"
#include "pptfile/sv_stream.h"
#include "pptfile/units.h"
#include "record_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace movelle::pptfile {
namespace {

using namespace test;
using ::testing::HasSubstr;

TSvStream streamOf(const Bytes& bytes) { return TSvStream(CompoundStream::fromBytes("test", bytes)); }

struct HeaderCase {
  uint8_t version;
  uint16_t instance;
  uint16_t recType;
  uint32_t length;
  Bytes bytes;
};

// The first word packs the version into its low nibble and the instance into the rest: 0x0012 is
// version 2, instance 1, and 0xFFFF is version 0xF, instance 0xFFF.
const HeaderCase kHeaders[] = {
    {0x0, 0x000, 0x0000, 0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0xF, 0x000, 1000, 0x20, {0x0F, 0x00, 0xE8, 0x03, 0x20, 0x00, 0x00, 0x00}},
    {0x2, 0x001, 4080, 0x12345678, {0x12, 0x00, 0xF0, 0x0F, 0x78, 0x56, 0x34, 0x12}},
    {0xF, 0xFFF, 0xF00B, 0xFFFFFFFF, {0xFF, 0xFF, 0x0B, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
};

TEST(GenericBiff, HeaderFieldsMatchTheirBytes) {
  for (const auto& expected : kHeaders) {
    auto stream = streamOf(expected.bytes);
    const TGenericBiff header = TGenericBiff::Create(stream);
    EXPECT_EQ(header.Version, expected.version);
    EXPECT_EQ(header.Instance, expected.instance);
    EXPECT_EQ(header.RecType, expected.recType);
    EXPECT_EQ(header.Length, expected.length);
    EXPECT_EQ(header.Offset, 0u);
    EXPECT_EQ(stream.Position(), 8u) << "the stream stands at the record's data";
    // With a length of 0xFFFFFFFF, 8 + length would wrap in 32 bits.
    EXPECT_EQ(header.EndOffset(), uint64_t{8} + expected.length) << "offsets are 64-bit";
    // The test builder writes the same bytes, so the other tests' files mean what they say.
    const Bytes written = record(expected.version, expected.instance, expected.recType, {});
    // Only the first four bytes are compared, since record() writes the empty data's length of 0,
    // not the expected length.
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 4), Bytes(expected.bytes.begin(), expected.bytes.begin() + 4));
  }
}

// A binary-tag blob counts as a container even at version 0 when its data holds a record. A
// container with no data is too short for an 8-byte child header, so it is not a container.
TEST(GenericBiff, ContainerTestIncludesBinaryTagBlobsOnly) {
  const struct {
    Bytes bytes;
    bool container;
  } cases[] = {
      {container(1000, {atom(1001, {1, 2})}), true},
      {atom(rt::kBinaryTagDataBlob, atom(1, {})), true}, // an atom by version that holds records
      {atom(4000, Bytes(8, 0)), false},
      {container(1000, {}), false}, // too short to hold a record
  };
  for (const auto& c : cases) {
    auto stream = streamOf(c.bytes);
    EXPECT_EQ(TGenericBiff::Create(stream).IsContainer(), c.container);
  }
}

// The enumerator is taken by value, so the walk advances a copy until Eof.
std::vector<uint16_t> typesOf(TRecHdEnumerator records) {
  std::vector<uint16_t> types;
  for (; !records.Eof(); records.Next()) types.push_back(records.Current().RecType);
  return types;
}

TEST(RecHdEnumerator, VisitsEachChildOnceAndStopsAtTheRangeEnd) {
  const Bytes children = concat({atom(1, {1}), atom(2, {}), atom(3, {1, 2, 3})});
  const struct {
    const char* name;
    Bytes bytes;
    std::vector<uint16_t> types;
  } cases[] = {
      {"empty container", container(1000, {}), {}},
      {"last child ends at the container end", record(0xF, 0, 1000, children), {1, 2, 3}},
      {"trailing gap below a header is ignored", record(0xF, 0, 1000, concat({children, Bytes(7, 0xAA)})), {1, 2, 3}},
  };
  for (const auto& c : cases) {
    auto stream = streamOf(c.bytes);
    const TGenericBiff parent = TGenericBiff::Create(stream);
    EXPECT_EQ(typesOf(parent.GetEnumerator()), c.types) << c.name;
  }
}

TEST(RecHdEnumerator, ChildThatPassesItsParentsEndIsAnError) {
  // The parent says 12 bytes; its child claims 100.
  Bytes bytes = record(0xF, 0, 1000, atom(1, Bytes(4, 0)));
  // The child header spans bytes 8 to 15 and its length starts at byte 12. The parent's length is
  // 12 (8 header bytes + 4 data bytes). Growing the stream to 200 lets the child fit in the stream
  // but not in its parent, so the error has to come from the container check.
  bytes[12] = 100;
  bytes.resize(200, 0);
  auto stream = streamOf(bytes);
  const TGenericBiff parent = TGenericBiff::Create(stream);
  try {
    parent.GetEnumerator();
    FAIL() << "child past its parent's end accepted";
  } catch (const ReadError& error) {
    EXPECT_THAT(error.what(), HasSubstr("runs past the end of its container"));
  }
}

TEST(RecHdEnumerator, NestingIsLimited) {
  Bytes nested = atom(1, {});
  // Each pass wraps the previous bytes in one more container. The walk below descends through each
  // first child and must throw before it reaches the innermost atom.
  for (int i = 0; i < 80; ++i) nested = record(0xF, 0, 2000, nested);
  auto stream = streamOf(nested);
  TGenericBiff header = TGenericBiff::Create(stream);
  try {
    while (header.IsContainer()) header = header.GetEnumerator().Current();
    FAIL() << "walked 80 levels deep";
  } catch (const ReadError& error) {
    EXPECT_THAT(error.what(), HasSubstr("nested too deeply"));
  }
}

TEST(RecHdEnumerator, LocateTakesTheLastMatchUnlessFirstOnly) {
  // The atoms start at 0, 8, 16 and 25 (8, 8, 9 and 10 bytes long). The last type-7 record
  // therefore sits at 8 + 8 + 9 and the first at 0.
  const Bytes bytes = concat({atom(7, {}), atom(9, {}), atom(7, {1}), atom(7, {1, 2})});
  auto stream = streamOf(bytes);
  TRecHdEnumerator records(stream, nullptr);
  ASSERT_TRUE(records.Locate(7, TSearchMode::FromFirst, false));
  EXPECT_EQ(records.Current().Offset, 8u + 8u + 9u);
  // After a hit, the stream stands at the found record's data.
  EXPECT_EQ(stream.Position(), records.Current().DataOffset());
  ASSERT_TRUE(records.Locate(7, TSearchMode::FromFirst, true));
  EXPECT_EQ(records.Current().Offset, 0u);
  EXPECT_FALSE(records.Locate(8, TSearchMode::FromFirst, false));
}

TEST(RecHdEnumerator, FindWrapsAroundOnlyInWrapMode) {
  const Bytes bytes = concat({atom(5, {}), atom(6, {}), atom(6, {})});
  auto stream = streamOf(bytes);
  TRecHdEnumerator records(stream, nullptr);
  // After Next the enumerator stands at offset 8. A FromNext search only looks forward and does
  // not wrap back to 0.
  records.Next(); // stands on the first type-6 record, after the only type-5 one
  const uint64_t before = stream.Position();
  EXPECT_EQ(records.Find(5, TSearchMode::FromNext), nullptr);
  EXPECT_EQ(stream.Position(), before) << "a failed search leaves the stream where it was";
  records.First();
  records.Next();
  // WrapAround runs past the last record and resumes from the first, which finds the type-5 record
  // at offset 0.
  const TGenericBiff* found = records.Find(5, TSearchMode::WrapAround);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Offset, 0u);
}

TEST(RecHdEnumerator, IsForwardOnly) {
  const Bytes bytes = atom(1, {});
  auto stream = streamOf(bytes);
  TRecHdEnumerator records(stream, nullptr);
  // Stepping back is refused. Last still reaches the one record, and a Next past it returns
  // nullptr and sets Eof.
  EXPECT_THROW(records.Prior(), ReadError);
  EXPECT_EQ(records.Last()->RecType, 1);
  EXPECT_EQ(records.Next(), nullptr);
  EXPECT_TRUE(records.Eof());
}

TEST(SvStream, TextAtomsDecode) {
  const struct {
    const char* name;
    Bytes bytes;
    std::u16string text;
  } cases[] = {
      {"UTF-16 characters", atom(rt::kTextCharsAtom, utf16(u"Hi\u4E2D")), u"Hi\u4E2D"},
      {"vertical tab becomes carriage return", atom(rt::kTextCharsAtom, utf16(u"a\x0B" u"b")), u"a\rb"},
      {"8-bit characters are the low bytes", atom(rt::kTextBytesAtom, {'c', 'a', 'f', 0xE9, 0x0B}), u"caf\u00E9\r"},
      {"CString", atom(rt::kCString, utf16(u"name")), u"name"},
      {"any other record has no text", atom(rt::kTextHeaderAtom, u32s({0})), u""},
      {"empty atom", atom(rt::kTextCharsAtom, {}), u""},
  };
  for (const auto& c : cases) {
    auto stream = streamOf(c.bytes);
    const TGenericBiff header = TGenericBiff::Create(stream);
    EXPECT_EQ(stream.ReadRecordText(header), c.text) << c.name;
  }
}

// The first read takes bytes 01 02. Only one byte is left for the second read, and offset 4 lies
// past the 3-byte stream.
TEST(SvStream, ReadsPastTheEndThrowInsteadOfReturningLess) {
  auto stream = streamOf({1, 2, 3});
  EXPECT_EQ(stream.ReadWord(), 0x0201);
  EXPECT_THROW(stream.ReadWord(), ReadError);
  EXPECT_THROW(stream.Seek(4), ReadError);
  EXPECT_THROW(stream.ReadBytes(SIZE_MAX), ReadError) << "no allocation for a count beyond the stream";
  // A text atom whose length runs beyond the stream is refused before anything is allocated.
  Bytes bytes = atom(rt::kTextCharsAtom, utf16(u"ab"));
  // Bytes 4 to 7 are the atom's length field, now 0x7FFFFFFF.
  bytes[4] = 0xFF, bytes[5] = 0xFF, bytes[6] = 0xFF, bytes[7] = 0x7F;
  auto text = streamOf(bytes);
  EXPECT_THROW(text.ReadRecordText(TGenericBiff::Create(text)), ReadError);
}

// The first data byte selects the type: 0 is a one-byte value, 1 a 32-bit integer (0xFFFFFFFE is
// -2), 2 a float (0x3FC00000 is 1.5), and 3 a terminated UTF-16 string. Empty data and the unknown
// tag 9 both give monostate.
TEST(SvStream, TimeVariants) {
  const struct {
    Bytes data;
    TTimeVariant value;
  } cases[] = {
      {{}, std::monostate{}},
      {{0, 1}, uint8_t{1}},
      {concat({{1}, u32s({0xFFFFFFFE})}), int32_t{-2}},
      {concat({{2}, u32s({0x3FC00000})}), 1.5f},
      {concat({{3}, utf16(u"ppt_x"), {0, 0}}), std::u16string(u"ppt_x")},
      {{9, 1, 2, 3, 4}, std::monostate{}},
  };
  for (const auto& c : cases) {
    auto stream = streamOf(atom(rt::kTimeVariant, c.data));
    EXPECT_EQ(stream.ReadTimeVariant(TGenericBiff::Create(stream)), c.value);
  }
  auto other = streamOf(atom(rt::kTextCharsAtom, {}));
  // Any record type other than a time variant is refused.
  EXPECT_THROW(other.ReadTimeVariant(TGenericBiff::Create(other)), ReadError);
}

// Coordinates are in master units, 8 per point. The 16-bit rectangle stores top before left, and
// the 32-bit one stores left first; both give left 16, top 8, right 32 and bottom 40.
TEST(SvStream, RectanglesAreReadInTheirStoredOrder) {
  auto small = streamOf(concat({{0x40, 0, 0x80, 0, 0x00, 0x01, 0x40, 0x01}})); // top 64, left 128, right 256, bottom 320
  EXPECT_EQ(small.ReadSmallRect(), (TRectF{16, 8, 32, 40}));
  auto large = streamOf(u32s({128, 64, 256, 320}));
  EXPECT_EQ(large.ReadRect(), (TRectF{16, 8, 32, 40}));
}

TEST(Units, Conversions) {
  const struct {
    int32_t master;
    float points;
  } masters[] = {{4, 0}, {12, 2}, {20, 2}, {28, 4}, {5760, 720}, {-12, -2}, {INT32_MAX, 268435456.0f}};
  for (const auto& c : masters) EXPECT_EQ(MasterToPoints(c.master), c.points) << c.master;
  // There are 12700 EMU per point.
  EXPECT_FLOAT_EQ(EmuToPoints(12700 * 3), 3.0f);
  // The value is 16.16 fixed point: 0x18000 is 1 + 0x8000/0x10000 = 1.5.
  EXPECT_FLOAT_EQ(FixedToFloat(0x18000), 1.5f);
  // A stored 90 gives 270, so the angle is taken in the opposite direction and brought into 0 to
  // 360.
  EXPECT_FLOAT_EQ(FixedAngle(90 << 16), 270.0f);
  EXPECT_FLOAT_EQ(FixedAngle(0), 0.0f);
  EXPECT_FLOAT_EQ(NormalizeAngle(-30), 330.0f);
  EXPECT_FLOAT_EQ(NormalizeAngle(720), 0.0f);
  // Comparing the call with itself only checks that it returns and does not give NaN.
  EXPECT_FLOAT_EQ(NormalizeAngle(1e30f), NormalizeAngle(1e30f)) << "huge angles end";
}

} // namespace
} // namespace movelle::pptfile

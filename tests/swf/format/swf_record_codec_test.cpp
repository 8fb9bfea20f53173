// Value records and bit fields: one table of (value, exact bytes) drives both the writer and
// the reader.
#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/record_codec.h"
#include "swf/format/value_helpers.h"

#include <gtest/gtest.h>

#include <variant>

namespace movelle::swf {
namespace {

using Bytes = std::vector<uint8_t>;
using RecordValue = std::variant<TSWFRect, TSWFMatrix, TSWFColorTransform>;

// One row of the shared table. The same value and bytes check the writer, the reader and
// truncation.
struct RecordCase {
  const char* name;
  RecordValue value;
  Bytes bytes;
};

// Sets only the scale and translation parts. The rotate/skew flag stays off, so its field group is
// left out of the encoding.
TSWFMatrix scaled(int32_t sx, int32_t sy, int32_t tx, int32_t ty) {
  TSWFMatrix m;
  m.HasScale = true;
  m.ScaleX = sx;
  m.ScaleY = sy;
  m.TranslateX = tx;
  m.TranslateY = ty;
  return m;
}

// Sets only the rotate/skew part, leaving translation at zero.
TSWFMatrix skewed(int32_t skewX, int32_t skewY) {
  TSWFMatrix m;
  m.HasRotate = true;
  m.SkewX = skewX;
  m.SkewY = skewY;
  return m;
}

TSWFColorTransform halfAlpha() {
  TSWFColorTransform cx;
  cx.SetMultA(128);
  return cx;
}

TSWFColorTransform addOnly() {
  TSWFColorTransform cx;
  cx.SetAddR(-255);
  cx.SetAddG(0);
  cx.SetAddB(255);
  return cx;
}

// Sets HasAlpha with neither add nor multiply terms, so the encoding is the same single zero byte
// as an empty transform.
TSWFColorTransform withAlphaButNoTerms() {
  TSWFColorTransform cx;
  cx.HasAlpha = true;
  return cx;
}

const RecordCase kRecordCases[] = {
    {"empty rect takes one byte", TSWFRect{0, 0, 0, 0}, {0x00}},
    {"550 x 400 pixel frame: 15-bit fields, 9 bytes", TSWFRect{0, 11000, 0, 8000},
     {0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00}},
    {"negative corner: 2-bit fields 11 01 00 00", TSWFRect{-1, 1, 0, 0}, {0x16, 0x80}},
    {"translation (0, 0) only", TSWFMatrix{}, {0x00}},
    {"scale 1.0 with translation (20, -20)", scaled(65536, 65536, 20, -20),
     {0xC9, 0x00, 0x00, 0x40, 0x00, 0x06, 0x52, 0xC0}},
    {"skew terms: RotateSkew0 (SkewY) first", skewed(65536, -65536), {0x65, 0x80, 0x00, 0x20, 0x00, 0x00}},
    {"no colour terms", TSWFColorTransform{}, {0x00}},
    {"alpha flag without terms", withAlphaButNoTerms(), {0x00}},
    {"multiply alpha by one half", halfAlpha(), {0x69, 0x00, 0x40, 0x10, 0x02, 0x00}},
    {"add terms without alpha", addOnly(), {0xA6, 0x02, 0x00, 0x7F, 0x80}},
};

// Picks the writer that matches the variant's type. The table's exact bytes show that the output
// ends on a whole byte, with pending bits padded.
Bytes write(const RecordValue& value) {
  Bytes out;
  BitWriter w(out);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, TSWFRect>) WriteRect(w, v);
        if constexpr (std::is_same_v<T, TSWFMatrix>) WriteMatrix(w, v);
        if constexpr (std::is_same_v<T, TSWFColorTransform>) WriteColorTransform(w, v);
      },
      value);
  return out;
}

// `like` only selects the record type and, for colour transforms, supplies HasAlpha. The alpha
// flag is not in the bytes, so the reader is told it. `consumed` is the reader's byte position
// afterwards, and the caller checks that it equals the whole buffer.
RecordValue read(const RecordValue& like, const Bytes& bytes, size_t& consumed) {
  BitReader r(bytes);
  RecordValue value = std::visit(
      [&](const auto& v) -> RecordValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, TSWFRect>) return ReadRect(r);
        if constexpr (std::is_same_v<T, TSWFMatrix>) return ReadMatrix(r);
        if constexpr (std::is_same_v<T, TSWFColorTransform>) return ReadColorTransform(r, v.HasAlpha);
      },
      like);
  consumed = r.Position();
  return value;
}

TEST(SwfRecordCodec, WritesEachValueAsItsExactBytes) {
  for (const auto& c : kRecordCases) EXPECT_EQ(write(c.value), c.bytes) << c.name;
}

TEST(SwfRecordCodec, ReadsEachValueBackFromItsBytes) {
  for (const auto& c : kRecordCases) {
    size_t consumed = 0;
    RecordValue value = read(c.value, c.bytes, consumed);
    EXPECT_EQ(consumed, c.bytes.size()) << c.name;
    // Flags without terms read back as absent terms: compare by re-encoding those.
    EXPECT_EQ(write(value), c.bytes) << c.name;
    const auto* cx = std::get_if<TSWFColorTransform>(&c.value);
    // Transforms without add or multiply terms are only checked by re-encoding. Their flags do not
    // read back as set, so direct equality is skipped for them.
    if (!cx || cx->HasAdd || cx->HasMult) {
      EXPECT_TRUE(value == c.value) << c.name;
    }
  }
}

TEST(SwfRecordCodec, TruncatedRecordsThrowInsteadOfReadingPastTheEnd) {
  for (const auto& c : kRecordCases) {
    // One-byte records are skipped, because dropping their last byte would leave empty input.
    if (c.bytes.size() < 2) continue;
    Bytes cut(c.bytes.begin(), c.bytes.end() - 1);
    size_t consumed = 0;
    EXPECT_THROW(read(c.value, cut, consumed), std::runtime_error) << c.name;
  }
}

TEST(SwfBits, PendingBitsArePaddedBeforeAWord) {
  Bytes out;
  BitWriter w(out);
  // Three bits, 101, are pending. WriteWord pads them with zeros to 0xA0 and then writes 0x1234
  // low byte first.
  w.WriteBits(0b101, 3);
  w.WriteWord(0x1234);
  EXPECT_EQ(out, (Bytes{0xA0, 0x34, 0x12}));
}

TEST(SwfBits, ThirtyTwoBitFieldsAfterPendingBits) {
  Bytes out;
  BitWriter w(out);
  // One bit and then 32 bits make 33 bits. Flushing pads the last single bit into 0x80, giving
  // five bytes. Reading them back checks that a full 32-bit field is read correctly after an
  // unaligned start.
  w.WriteBits(1, 1);
  w.WriteBits(0xFFFFFFFFu, 32);
  w.FlushBits();
  EXPECT_EQ(out, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x80}));
  BitReader r(out);
  EXPECT_EQ(r.ReadBits(1), 1u);
  EXPECT_EQ(r.ReadBits(32), 0xFFFFFFFFu);
  // 0xF0 begins with the four bits 1111, which as a signed 4-bit field is -1.
  EXPECT_EQ(BitReader(Bytes{0xF0}).ReadSignedBits(4), -1);
}

TEST(SwfValueHelpers, BitCountsAndFixedPoint) {
  struct {
    int32_t value;
    int signedBits;
  } const widths[] = {{0, 0}, {1, 2}, {-1, 2}, {7, 4}, {-8, 5}, {255, 9}, {65536, 18}, {INT32_MIN, 32}};
  for (auto w : widths) EXPECT_EQ(GetSignedBitsCount(w.value), w.signedBits) << w.value;
  EXPECT_EQ(GetBitsCount(0), 0);
  EXPECT_EQ(GetBitsCount(3), 2);
  // SingleToWord is 8.8 fixed point: 12.5 becomes 12 × 256 + 128 = 0x0C80.
  EXPECT_EQ(SingleToWord(12.0f), 0x0C00);
  EXPECT_EQ(SingleToWord(12.5f), 0x0C80);
  EXPECT_FLOAT_EQ(WordToSingle(0x0C80), 12.5f);
  // -0.99999 × 65536 is about -65535.3. The conversion truncates toward zero, giving -65535, where
  // rounding would give the same here but not in general.
  EXPECT_EQ(SingleToFixed(-0.99999f), -65535); // truncation, not rounding
}

TEST(SwfMatrix, PositiveRotationTurnsCounterClockwiseOnScreen) {
  TSWFMatrix m;
  // At 90 degrees the cosine terms are 0 and the sine terms are ±1.0 in 16.16 fixed point. Both
  // flags are set even though the scale terms are zero.
  m.SetRotate(90);
  EXPECT_TRUE(m.HasScale && m.HasRotate);
  EXPECT_EQ(m.ScaleX, 0);
  EXPECT_EQ(m.ScaleY, 0);
  EXPECT_EQ(m.SkewX, 65536);  // x' = y
  EXPECT_EQ(m.SkewY, -65536); // y' = -x
}

} // namespace
} // namespace movelle::swf

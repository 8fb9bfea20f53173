// Bitmaps inside metafile records: one table of (bytes, pixels) cases decoded both as EMF
// records carry them (header and rows apart) and as WMF records do (packed), and damaged ones.
#include "swf/metafile/metafile_dib.h"
#include "swf/metafile/metafile_error.h"

#include "metafile_test_builders.h"

#include <gtest/gtest.h>

namespace {

using namespace movelle::swf;
using movelle::test::putU16;
using movelle::test::putU32;

// BITMAPINFOHEADER followed by `extra` (colour table or masks).
std::vector<std::uint8_t> infoHeader(std::int32_t width, std::int32_t height, int bpp, std::uint32_t compression,
                                     std::uint32_t coloursUsed, const std::vector<std::uint32_t>& extra) {
  std::vector<std::uint8_t> h;
  // The first field is the header's own size, 40 bytes, which marks it as a BITMAPINFOHEADER; the
  // colour table or masks start right after it.
  putU32(h, 40);
  putU32(h, std::uint32_t(width));
  // A negative height such as the -2 used below marks a top-down bitmap, whose first stored row is
  // the top one.
  putU32(h, std::uint32_t(height));
  putU16(h, 1);
  putU16(h, std::uint32_t(bpp));
  // Compression 0 stores plain pixels; 3 stores 16-bit pixels whose channels the three masks in
  // `extra` select.
  putU32(h, compression);
  putU32(h, 0);
  putU32(h, 0);
  putU32(h, 0);
  // Colours used may be smaller than the depth allows: FourBitsShortTable below gives a 4-bit
  // bitmap a table of only 2 entries.
  putU32(h, coloursUsed);
  putU32(h, 0);
  for (std::uint32_t v : extra) putU32(h, v); // colour entries as 0x00RRGGBB, or masks
  return h;
}

constexpr Rgba kBlack = makeRgba(0, 0, 0), kWhite = makeRgba(255, 255, 255), kRed = makeRgba(255, 0, 0),
               kGreen = makeRgba(0, 255, 0), kBlue = makeRgba(0, 0, 255);

// One bitmap with its expected decoding; `pixels` is always top row first, whatever order the rows
// were stored in.
struct DibCase {
  const char* name;
  std::vector<std::uint8_t> header; // with colour table
  std::vector<std::uint8_t> bits;
  int width, height;
  std::vector<Rgba> pixels; // top row first
  bool topDown = false;
};

// Worked case OneBit: bottom row 0x80 gives indices 1,0 (white, black) and top row 0x40 gives 0,1
// (black, white), hence black, white, white, black. In FiveFiveFive, little-endian 0x7C00 fills
// the red bits and 0x001F the blue ones.
std::vector<DibCase> dibCases() {
  return {
      // Rows are stored bottom first, each padded to four bytes.
      {"OneBit", infoHeader(2, 2, 1, 0, 2, {0x000000, 0xFFFFFF}), {0x80, 0, 0, 0, 0x40, 0, 0, 0}, 2, 2,
       {kBlack, kWhite, kWhite, kBlack}},
      {"FourBitsShortTable", infoHeader(3, 1, 4, 0, 2, {0xFF0000, 0x0000FF}), {0x10, 0x10, 0, 0}, 3, 1,
       {kBlue, kRed, kBlue}},
      {"EightBits", infoHeader(2, 1, 8, 0, 3, {0, 0x00FF00, 0xFF0000}), {2, 1, 0, 0}, 2, 1, {kRed, kGreen}},
      {"SixteenBitsFiveFiveFive", infoHeader(2, 1, 16, 0, 0, {}), {0x00, 0x7C, 0x1F, 0x00}, 2, 1, {kRed, kBlue}},
      {"SixteenBitsFiveSixFiveFields", infoHeader(2, 1, 16, 3, 0, {0xF800, 0x07E0, 0x001F}),
       {0xE0, 0x07, 0x00, 0xF8}, 2, 1, {kGreen, kRed}},
      {"TwentyFourBitsTopDown", infoHeader(1, -2, 24, 0, 0, {}), {0, 0, 255, 0, 0, 255, 0, 0}, 1, 2, {kRed, kGreen},
       true},
      {"ThirtyTwoBitsAlphaIgnored", infoHeader(1, 1, 32, 0, 0, {}), {255, 0, 0, 0x40}, 1, 1, {kBlue}},
  };
}

class MetafileDibTest : public testing::TestWithParam<DibCase> {};

TEST_P(MetafileDibTest, SplitAndPackedDecodeAlike) {
  const DibCase& c = GetParam();
  // The packed form is the header with its rows directly after it, as WMF records hold a bitmap.
  std::vector<std::uint8_t> packed = c.header;
  packed.insert(packed.end(), c.bits.begin(), c.bits.end());
  const DecodedDib split = decodeDib({c.header.data(), c.header.size()}, {c.bits.data(), c.bits.size()});
  const DecodedDib whole = decodePackedDib({packed.data(), packed.size()});
  // Both decoders must agree on size, pixels and row order for each case.
  for (const DecodedDib* dib : {&split, &whole}) {
    EXPECT_EQ(dib->image.width, c.width);
    EXPECT_EQ(dib->image.height, c.height);
    EXPECT_EQ(dib->image.pixels, c.pixels);
    EXPECT_EQ(dib->topDown, c.topDown);
  }
}

// Test names come from the case names, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Depths, MetafileDibTest, testing::ValuesIn(dibCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MetafileDib, PremultipliedAlphaIsUndone) {
  const auto header = infoHeader(1, 1, 32, 0, 0, {});
  // Bytes are blue, green, red, alpha: red 128 at alpha 128 scales back to 128 * 255 / 128 = 255.
  const std::vector<std::uint8_t> bits{0, 0, 128, 128}; // red at half coverage, premultiplied
  const DecodedDib dib = decodeDib({header.data(), header.size()}, {bits.data(), bits.size()}, DibAlpha::Premultiplied);
  EXPECT_EQ(dib.image.pixels, std::vector<Rgba>{makeRgba(255, 0, 0, 128)});
}

// Arguments read as x, y, width, height and the result as left, top, right, bottom. With height
// 10, y 2 and height 4 count from the bottom of a bottom-up bitmap, so the top is 10 - 2 - 4 = 4
// and the bottom 8; a top-down bitmap keeps 2 to 6.
TEST(MetafileDib, SourceRectanglesCountRowsFromTheBottomOfBottomUpBitmaps) {
  DecodedDib dib;
  dib.image.width = 4;
  dib.image.height = 10;
  EXPECT_EQ(dibSourceRect(dib, 1, 2, 3, 4), (RectD{1, 4, 4, 8}));
  dib.topDown = true;
  EXPECT_EQ(dibSourceRect(dib, 1, 2, 3, 4), (RectD{1, 2, 4, 6}));
}

struct BadDib {
  const char* name;
  std::vector<std::uint8_t> header;
  std::vector<std::uint8_t> bits;
};

TEST(MetafileDib, DamagedBitmapsFailClearlyWithoutAllocating) {
  // TruncatedRows needs 4 rows of 12 bytes, 48 in all, but gets 20; Huge claims 100000 rows of
  // 12500 bytes against 16; ShortHeader declares 20 header bytes but carries 6.
  const BadDib cases[] = {
      {"TruncatedRows", infoHeader(4, 4, 24, 0, 0, {}), std::vector<std::uint8_t>(20, 0)},
      {"Huge", infoHeader(100000, 100000, 1, 0, 0, {}), std::vector<std::uint8_t>(16, 0)},
      {"OddDepth", infoHeader(1, 1, 3, 0, 0, {}), std::vector<std::uint8_t>(4, 0)},
      {"NoPixels", infoHeader(0, 5, 24, 0, 0, {}), std::vector<std::uint8_t>(4, 0)},
      {"ShortHeader", std::vector<std::uint8_t>{20, 0, 0, 0, 1, 0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(decodeDib({c.header.data(), c.header.size()}, {c.bits.data(), c.bits.size()}), MetafileError);
  }
}

} // namespace

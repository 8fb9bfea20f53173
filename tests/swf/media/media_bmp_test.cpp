/*
 * Tests the BMP reader and writer in three ways. First, pictures from makePicture are converted to
 * each BMP depth with ImageMagick and decoded back. Second, hand-built images are encoded and
 * compared byte for byte with exact files. Third, raw files assembled by makeBmp exercise RLE
 * decoding, header versions, masks, top-down rows, alpha and refusals. The helpers either compare
 * decoded pixels with an expected RGBA picture or list palette indices top row first. Because
 * makeBmp writes a grey colour table, indices() can also check that index i decodes to red level
 * i.
 */
#include "swf/media/bmp_reader.h"
#include "swf/media/bmp_writer.h"

#include "media_test_support.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

using test::putLe;

// A picture of `width` × `height` pixels, rows from the top, as red, green, blue, alpha bytes.
struct RgbaPicture {
  std::uint32_t width = 0, height = 0;
  std::vector<BmpColor> pixels;
  // Row-major lookup, so (x, y) must lie inside the picture, because pixels[] is indexed directly.
  BmpColor at(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

// Colours chosen so that each depth stores them exactly: two for 1 bit, a few for 4 bits, many
// for 8 bits, and channel values 0, 132 and 255 that survive 5- and 6-bit channels.
RgbaPicture makePicture(const std::string& kind) {
  // Every kind is 9 × 5, which is 45 pixels, so the pixel number i below runs from 0 to 44.
  RgbaPicture picture{9, 5, {}};
  for (std::uint32_t y = 0; y < picture.height; ++y) {
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      const std::uint32_t i = y * picture.width + x;
      BmpColor c;
      if (kind == "two") {
        // One pixel in three along each diagonal is white: (0,0), (3,0) and (2,1) are white, while
        // (1,0) is black.
        c = ((x + y) % 3 == 0) ? BmpColor{255, 255, 255, 255} : BmpColor{0, 0, 0, 255};
      } else if (kind == "few") {
        static const BmpColor few[] = {{255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 255, 255}, {200, 200, 0, 255}, {10, 20, 30, 255}};
        // The index (x*7 + y*3) % 5 moves by 2 along a row and by 3 down a column, so neighbours
        // differ; pixel (1,0) takes entry 2, the blue one.
        c = few[(x * 7 + y * 3) % 5];
      } else if (kind == "many") {
        // Red alone rises by 5 per pixel, so all 45 colours differ while fitting a 256-entry
        // palette; at i = 44 the channels are 220, 123 and 92.
        c = {static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(255 - i * 3), static_cast<std::uint8_t>((i * 37) % 256), 255};
      } else if (kind == "levels") {
        static const std::uint8_t levels[] = {0, 132, 255};
        // Red follows x, green follows y and blue follows x + y, each taking one of the three
        // levels; pixel (1,2) is 132, 255, 0.
        c = {levels[x % 3], levels[y % 3], levels[(x + y) % 3], 255};
      } else if (kind == "alpha") {
        // Alpha i * 6 changes from pixel to pixel and wraps past 255 from i = 43, where 258
        // becomes 2, so the 32-bit file must carry per-pixel transparency.
        c = {static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 40),
             static_cast<std::uint8_t>(i * 6)};
      } else { // any colours
        // Opaque colours at full 8-bit precision for the 24-bit case, where no palette or narrow
        // channel limits them.
        c = {static_cast<std::uint8_t>(x * 28), static_cast<std::uint8_t>(y * 50), static_cast<std::uint8_t>(i * 3), 255};
      }
      picture.pixels.push_back(c);
    }
  }
  return picture;
}

// Stops at the first differing pixel; the int() casts print the byte channels as numbers rather
// than characters.
void expectSamePixels(const BmpImage& image, const RgbaPicture& picture) {
  ASSERT_EQ(image.width, picture.width);
  ASSERT_EQ(image.height, picture.height);
  for (std::uint32_t y = 0; y < picture.height; ++y)
    for (std::uint32_t x = 0; x < picture.width; ++x) {
      const BmpColor got = image.pixelAt(x, y), want = picture.at(x, y);
      ASSERT_EQ(got, want) << "pixel " << x << "," << y << ": got " << int(got.red) << "/" << int(got.green) << "/"
                           << int(got.blue) << "/" << int(got.alpha) << ", want " << int(want.red) << "/"
                           << int(want.green) << "/" << int(want.blue) << "/" << int(want.alpha);
    }
}

// One ImageMagick conversion and the header values that the decoded BMP must report.
struct ConvertedCase {
  const char* name;
  const char* picture;   // makePicture kind
  const char* options;   // ImageMagick options and output format
  std::uint16_t bitCount;
  std::uint32_t compression;
};

class BmpFromPng : public testing::TestWithParam<ConvertedCase> {};

// The picture goes to PNG, ImageMagick turns the PNG into a BMP of the depth under test, and the
// decoded BMP must hold the PNG's pixels.
TEST_P(BmpFromPng, DecodesToThePixelsOfThePng) {
  MOVELLE_REQUIRE_TOOL("convert");
  const ConvertedCase& c = GetParam();
  const RgbaPicture picture = makePicture(c.picture);
  test::ScratchFolder folder;
  std::vector<std::uint8_t> raw;
  // Raw input is R, G, B, A per pixel, top row first, the layout ImageMagick's rgba: input reads
  // at -depth 8.
  for (const auto& p : picture.pixels) raw.insert(raw.end(), {p.red, p.green, p.blue, p.alpha});
  test::writeBytes(folder.file("in.rgba"), raw);
  const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
  // Raw RGBA carries no dimensions, so the size is passed explicitly, 9x5 here.
  test::runTool("convert -size " + size + " -depth 8 rgba:" + folder.file("in.rgba") + " " + folder.file("in.png"));
  // c.options is joined to the path without a space, so every option string ends with a format
  // prefix such as BMP3:, which chooses the BMP variant written.
  test::runTool("convert " + folder.file("in.png") + " " + c.options + folder.file("out.bmp"));

  const BmpImage image = readBmpFile(folder.file("out.bmp"));
  EXPECT_EQ(image.bitCount, c.bitCount);
  EXPECT_EQ(image.compression, c.compression);
  // Stored rows are padded to a multiple of four bytes whatever the depth or compression.
  EXPECT_EQ(image.rowBytes % 4, 0u);
  expectSamePixels(image, picture);
  // Palette depths allow at most 2, 16 or 256 colour table entries.
  if (image.bitCount <= 8) {
    EXPECT_LE(image.colorCount(), 1u << image.bitCount);
  }

  // Written back as an uncompressed BMP and read again, the picture is unchanged.
  const BmpImage again = readBmp(encodeBmp(image));
  EXPECT_EQ(again.bitCount, image.bitCount);
  EXPECT_EQ(again.palette, image.palette);
  expectSamePixels(again, picture);
}

// Each picture kind is paired with a depth that holds its colours exactly, and the closing lambda
// turns each case's name field into the test name.
INSTANTIATE_TEST_SUITE_P(
    EachDepth, BmpFromPng,
    testing::Values(ConvertedCase{"Bits1", "two", "-type bilevel BMP3:", 1, kBmpRgb},
                    ConvertedCase{"Bits1CoreHeader", "two", "-type bilevel BMP2:", 1, kBmpRgb},
                    ConvertedCase{"Bits4", "few", "-type palette BMP3:", 4, kBmpRgb},
                    ConvertedCase{"Bits8", "many", "-type palette -compress none BMP3:", 8, kBmpRgb},
                    ConvertedCase{"Bits8Rle", "many", "-type palette -compress RLE BMP3:", 8, kBmpRle8},
                    ConvertedCase{"Bits16BitFields565", "levels", "-type truecolor -define bmp:subtype=RGB565 BMP:", 16, kBmpBitFields},
                    ConvertedCase{"Bits16BitFields555", "levels", "-type truecolor -define bmp:subtype=RGB555 BMP3:", 16, kBmpBitFields},
                    ConvertedCase{"Bits24", "any", "-type truecolor BMP3:", 24, kBmpRgb},
                    ConvertedCase{"Bits32Alpha", "alpha", "-type truecolormatte BMP:", 32, kBmpBitFields}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the image the reader should return for an uncompressed file of this depth, including the
// masks it reports: 5-5-5 for 16 bits, and 8-8-8 with alpha in the top byte for 32 bits. rowBytes
// comes from bmpRowBytes, so pixels must already hold padded rows, bottom row first.
BmpImage canonical(std::uint32_t width, std::uint32_t height, std::uint16_t bitCount, std::vector<BmpColor> palette,
                   std::vector<std::uint8_t> pixels) {
  BmpImage image;
  image.width = width;
  image.height = height;
  image.bitCount = bitCount;
  image.palette = std::move(palette);
  image.rowBytes = bmpRowBytes(width, bitCount);
  image.pixels = std::move(pixels);
  if (bitCount == 16) image.redMask = 0x7C00, image.greenMask = 0x03E0, image.blueMask = 0x001F;
  if (bitCount == 32) image.redMask = 0xFF0000, image.greenMask = 0xFF00, image.blueMask = 0xFF, image.alphaMask = 0xFF000000;
  return image;
}

// The writer makes exactly these files, and the reader makes exactly these pictures of them.
TEST(BmpCodec, PicturesAndTheirExactFiles) {
  // One pixel stored as blue, green, red, alpha; alphaInUse is set because the reader sets it
  // whenever an alpha byte is nonzero.
  BmpImage withAlpha = canonical(1, 1, 32, {}, {3, 2, 1, 128});
  withAlpha.alphaInUse = true;
  struct Case {
    const char* name;
    BmpImage image;
    std::vector<std::uint8_t> bytes;
  };
  // In the 1-bit case the first four pixel bytes are the bottom row: 0x80 sets its leftmost pixel,
  // and 0x40 sets the second pixel of the top row. Each row pads one byte of bits to four.
  const Case cases[] = {
      {"1 bit, 2 x 2, two colours", canonical(2, 2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}),
       {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,                       // file header
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 8, 0, 0, 0, // info header
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 255, 255, 255, 0,                                         // colour table
        0x80, 0, 0, 0, 0x40, 0, 0, 0}},                                       // rows, bottom first
      {"24 bits, 1 x 1", canonical(1, 1, 24, {}, {0x30, 0x20, 0x10, 0}),
       {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x30, 0x20, 0x10, 0}},
      {"16 bits, 2 x 1, 5-5-5", canonical(2, 1, 16, {}, {0x00, 0x7C, 0x1F, 0x00}),
       {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 16, 0, 0, 0, 0, 0, 4, 0, 0, 0,
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x00, 0x7C, 0x1F, 0x00}},
      {"32 bits with alpha", withAlpha,
       {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 4, 0, 0, 0,
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        3, 2, 1, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both directions must hold: the writer produces exactly these bytes, and reading them gives
    // an image equal in every field, masks and alphaInUse included.
    EXPECT_EQ(encodeBmp(c.image), c.bytes);
    EXPECT_TRUE(readBmp(c.bytes) == c.image);
  }
}

// A BMP file with a 40-byte info header, a colour table of `colors` grey entries and the data.
// Longer headers (`headerSize` above 40) are filled with zeros.
std::vector<std::uint8_t> makeBmp(std::int32_t width, std::int32_t height, std::uint16_t bitCount,
                                  std::uint32_t compression, std::uint32_t colors, const std::vector<std::uint8_t>& data,
                                  std::uint32_t headerSize = 40) {
  std::vector<std::uint8_t> out;
  // Pixel data starts after the 14-byte file header, the info header and four bytes per colour
  // entry; with 256 colours and a 40-byte header that is 14 + 40 + 1024 = 1078.
  const std::uint32_t offset = 14 + headerSize + colors * 4;
  out.insert(out.end(), {'B', 'M'});
  putLe(out, offset + data.size(), 4);
  putLe(out, 0, 4);
  putLe(out, offset, 4);
  putLe(out, headerSize, 4);
  // Negative sizes are written as their two's-complement bits, which is how a negative height
  // marks rows stored top row first.
  putLe(out, static_cast<std::uint32_t>(width), 4);
  putLe(out, static_cast<std::uint32_t>(height), 4);
  putLe(out, 1, 2);
  putLe(out, bitCount, 2);
  putLe(out, compression, 4);
  putLe(out, data.size(), 4);
  // Eight zero bytes cover the two resolution fields.
  putLe(out, 0, 8);
  putLe(out, colors, 4);
  putLe(out, 0, 4);
  out.resize(14 + headerSize, 0);
  // Entry i has blue, green and red all equal to i and a zero fourth byte, so the table holds grey
  // levels 0 to colors - 1.
  for (std::uint32_t i = 0; i < colors; ++i) out.insert(out.end(), {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Index of every pixel, rows from the top; the colour table maps index i to grey level i.
std::vector<int> indices(const BmpImage& image) {
  std::vector<int> out;
  for (std::uint32_t y = 0; y < image.height; ++y)
    for (std::uint32_t x = 0; x < image.width; ++x) {
      out.push_back(image.indexAt(x, y));
      // Checks the index against makeBmp's grey table, which decodes index i to red level i.
      EXPECT_EQ(image.pixelAt(x, y).red, image.indexAt(x, y));
    }
  return out;
}

struct RleCase {
  const char* name;
  std::uint16_t bitCount;
  std::int32_t width, height;
  // Compressed bytes, describing the bottom row first.
  std::vector<std::uint8_t> data;
  std::vector<int> expected; // rows from the top
};

TEST(BmpRle, DecodesRunsEscapesAndClipping) {
  // Tracing the first case: 2 7 and 2 9 fill the bottom row with 7 7 9 9, 0 0 ends that line, 4 3
  // fills the top row with 3s, and 0 1 ends the bitmap, giving 3 3 3 3 7 7 9 9 top row first. In
  // the delta case, 1 4 writes a 4, 0 2 1 1 moves one right and one row up, and 1 9 writes at x =
  // 2 there.
  const RleCase cases[] = {
      {"encoded runs and end of bitmap", 8, 4, 2, {2, 7, 2, 9, 0, 0, 4, 3, 0, 1}, {3, 3, 3, 3, 7, 7, 9, 9}},
      {"absolute run padded to a word", 8, 3, 1, {0, 3, 5, 6, 8, 0, 0, 1}, {5, 6, 8}},
      {"delta leaves skipped pixels at 0", 8, 3, 2, {1, 4, 0, 2, 1, 1, 1, 9, 0, 1}, {0, 0, 9, 4, 0, 0}},
      {"runs are clipped at the right edge", 8, 2, 1, {5, 7, 0, 1}, {7, 7}},
      {"data ending without end of bitmap", 8, 2, 2, {2, 1}, {0, 0, 1, 1}},
      {"4-bit runs alternate two nibbles", 4, 5, 1, {5, 0x12, 0, 1}, {1, 2, 1, 2, 1}},
      {"4-bit absolute run of 3 nibbles is padded", 4, 4, 1, {0, 3, 0x45, 0x60, 1, 0x77, 0, 1}, {4, 5, 6, 7}},
  };
  for (const RleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto compression = c.bitCount == 8 ? kBmpRle8 : kBmpRle4;
    // A full grey table of 16 or 256 entries lets indices() check every decoded index.
    const BmpImage image = readBmp(makeBmp(c.width, c.height, c.bitCount, compression, 1u << c.bitCount, c.data));
    EXPECT_EQ(image.bitCount, c.bitCount);
    EXPECT_EQ(image.colorCount(), 1u << c.bitCount);
    EXPECT_EQ(indices(image), c.expected);
  }
}

// The small fixtures (also the fuzz starting inputs) each decode.
TEST(BmpRead, FixturesDecode) {
  struct Case {
    const char* file;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t width, height;
  };
  const Case cases[] = {
      {"bits1.bmp", 1, kBmpRgb, 6, 4},          {"bits4.bmp", 4, kBmpRgb, 6, 4},
      {"bits4-rle.bmp", 4, kBmpRle4, 5, 3},     {"bits8.bmp", 8, kBmpRgb, 6, 4},
      {"bits8-rle.bmp", 8, kBmpRle8, 6, 4},     {"bits16-565.bmp", 16, kBmpBitFields, 6, 4},
      {"bits24.bmp", 24, kBmpRgb, 6, 4},        {"bits32-alpha.bmp", 32, kBmpBitFields, 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The path is relative, so the test must run from the directory that holds tests/data.
    const BmpImage image = readBmpFile(std::string("tests/data/media/") + c.file);
    EXPECT_EQ(image.bitCount, c.bitCount);
    EXPECT_EQ(image.compression, c.compression);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
  }
  // The RLE4 fixture: runs, an absolute run, a delta, a clipped run.
  const BmpImage rle4 = readBmpFile("tests/data/media/bits4-rle.bmp");
  std::vector<int> levels;
  for (std::uint32_t y = 0; y < rle4.height; ++y)
    for (std::uint32_t x = 0; x < rle4.width; ++x) levels.push_back(rle4.indexAt(x, y));
  // Three rows of five indices, top row first.
  EXPECT_EQ(levels, (std::vector<int>{0, 0, 0, 0, 7, 4, 5, 6, 0, 0, 1, 2, 1, 2, 1}));
  EXPECT_TRUE(readBmpFile("tests/data/media/bits32-alpha.bmp").alphaInUse);
}

TEST(BmpRead, ColourTableFollowsHeadersOfEachVersion) {
  // Whatever the header size, the colour table must be found directly after it; makeBmp zero-fills
  // past the first 40 bytes.
  for (std::uint32_t headerSize : {40u, 52u, 56u, 64u, 108u, 124u}) {
    SCOPED_TRACE(headerSize);
    const BmpImage image = readBmp(makeBmp(3, 1, 8, kBmpRgb, 256, {1, 2, 255, 0}, headerSize));
    EXPECT_EQ(indices(image), (std::vector<int>{1, 2, 255}));
    // Index 255 reads as opaque white even though the table entry's fourth byte is 0.
    EXPECT_EQ(image.pixelAt(2, 0), (BmpColor{255, 255, 255, 255}));
  }
}

TEST(BmpRead, MaskFieldsOfNewerHeadersCountOnlyForBitFields) {
  // One 16-bit pixel 0x7C00 (red in the 5-5-5 layout) behind a version 4 header whose masks say
  // that the top bits are blue.
  struct Case {
    const char* name;
    std::uint32_t compression;
    BmpColor expected;
  };
  const Case cases[] = {
      {"uncompressed: the 5-5-5 layout", kBmpRgb, {255, 0, 0, 255}},
      {"bit fields: the masks", kBmpBitFields, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = makeBmp(1, 1, 16, c.compression, 0, {0x00, 0x7C, 0, 0}, 108);
    std::vector<std::uint8_t> masks;
    putLe(masks, 0x001F, 4); // red
    putLe(masks, 0x03E0, 4); // green
    putLe(masks, 0x7C00, 4); // blue
    // Offset 54 is just past the 14-byte file header and the first 40 header bytes, where the
    // longer header keeps its red, green and blue masks.
    std::copy(masks.begin(), masks.end(), bytes.begin() + 54);
    EXPECT_EQ(readBmp(bytes).pixelAt(0, 0), c.expected);
  }
}

TEST(BmpRead, TopDownRowsAreStoredBottomUp) {
  // Two rows of 8-bit pixels, top row first: 1 2 / 3 4 (rows padded to 4 bytes).
  const BmpImage image = readBmp(makeBmp(2, -2, 8, kBmpRgb, 256, {1, 2, 0, 0, 3, 4, 0, 0}));
  EXPECT_TRUE(image.topDown);
  EXPECT_EQ(indices(image), (std::vector<int>{1, 2, 3, 4}));
  // rowFromBottom(0) is the last row in the file, so the reader keeps rows bottom first in memory
  // whatever the file order.
  EXPECT_EQ(image.rowFromBottom(0)[0], 3);
}

TEST(BmpRead, ThirtyTwoBitsWithAllAlphaZeroReadAsOpaque) {
  // 2 × 1 pixels, blue-green-red-unused.
  const BmpImage unused = readBmp(makeBmp(2, 1, 32, kBmpRgb, 0, {10, 20, 30, 0, 40, 50, 60, 0}));
  // With every fourth byte 0 the pixels come out opaque; pixel 1 is stored as 40, 50, 60, so it
  // reads as red 60, green 50, blue 40.
  EXPECT_EQ(unused.pixelAt(1, 0), (BmpColor{60, 50, 40, 255}));
  EXPECT_FALSE(unused.alphaInUse);
  // A single nonzero alpha byte makes the stored alpha count for every pixel, so pixel 0 keeps
  // alpha 0.
  const BmpImage used = readBmp(makeBmp(2, 1, 32, kBmpRgb, 0, {10, 20, 30, 0, 40, 50, 60, 128}));
  EXPECT_EQ(used.pixelAt(0, 0), (BmpColor{30, 20, 10, 0}));
  EXPECT_TRUE(used.alphaInUse);
}

TEST(BmpRead, MaskAlphaGoesIntoThirtyTwoBitPixels) {
  struct Case {
    const char* name;
    BmpImage mask;
    bool taken;
    std::uint8_t left, right;
  };
  // The picture is 2 × 1. A mask of another size, or a 24-bit mask, is refused and leaves alpha at
  // 255. An 8-bit mask gives each pixel its index, and a 4-bit mask gives each nibble, so 0x3F
  // yields 3 then 15.
  const Case cases[] = {
      {"8-bit mask", readBmp(makeBmp(2, 1, 8, kBmpRgb, 256, {0, 200, 0, 0})), true, 0, 200},
      {"4-bit mask: nibble values", readBmp(makeBmp(2, 1, 4, kBmpRgb, 16, {0x3F, 0, 0, 0})), true, 3, 15},
      {"another size", readBmp(makeBmp(1, 1, 8, kBmpRgb, 256, {7, 0, 0, 0})), false, 255, 255},
      {"another depth", readBmp(makeBmp(2, 1, 24, kBmpRgb, 0, {7, 7, 7, 7, 7, 7, 0, 0})), false, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpImage picture = readBmp(makeBmp(2, 1, 32, kBmpRgb, 0, {1, 2, 3, 255, 4, 5, 6, 255}));
    // copyAlphaFrom reports whether it took the mask, and alphaInUse must follow the same answer.
    EXPECT_EQ(copyAlphaFrom(picture, c.mask), c.taken);
    EXPECT_EQ(picture.pixelAt(0, 0), (BmpColor{3, 2, 1, c.left}));
    EXPECT_EQ(picture.pixelAt(1, 0), (BmpColor{6, 5, 4, c.right}));
    EXPECT_EQ(picture.alphaInUse, c.taken);
  }
}

TEST(BmpRead, RefusesMalformedPicturesWithAReason) {
  // Builds a 16-bit bit-field file with the given red mask, inserting the three masks after the
  // 40-byte header and moving the data offset at byte 10 to 66.
  auto withMask = [](std::uint32_t red) {
    auto bytes = makeBmp(1, 1, 16, kBmpBitFields, 0, {0, 0, 0, 0});
    std::vector<std::uint8_t> masks;
    putLe(masks, red, 4);
    putLe(masks, 0x03E0, 4);
    putLe(masks, 0x001F, 4);
    bytes.insert(bytes.begin() + 54, masks.begin(), masks.end());
    bytes[10] = 54 + 12;
    return bytes;
  };
  // A 4 × 4 picture at 24 bits needs four rows of 12 bytes, 48 in all, but only 40 are given.
  auto truncated = makeBmp(4, 4, 24, kBmpRgb, 0, std::vector<std::uint8_t>(40, 0));
  // Each entry gives the bytes and a text the error must contain. 65535 × 65535 is about 4.3
  // billion pixels, refused even though the RLE data is two bytes. 0x7C01 leaves a gap between bit
  // 0 and bits 10 to 14.
  test::expectEachRefused<SwfError>({
      {"not a BMP", {'P', 'K', 3, 4}, "not a BMP file"},
      {"header cut short", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1}, "truncated data"},
      {"2 bits per pixel", makeBmp(1, 1, 2, kBmpRgb, 4, {0, 0, 0, 0}), "unsupported bit depth 2"},
      {"RLE8 on 4 bits", makeBmp(1, 1, 4, kBmpRle8, 16, {0, 1}), "RLE8 compression needs 8 bits"},
      {"JPEG inside", makeBmp(1, 1, 24, 4, 0, {0, 0, 0, 0}), "unsupported compression 4"},
      {"zero width", makeBmp(0, 1, 24, kBmpRgb, 0, {}), "empty picture"},
      {"wider than 65535", makeBmp(70000, 1, 1, kBmpRgb, 2, {}), "picture too large"},
      {"too many pixels to decode", makeBmp(65535, 65535, 8, kBmpRle8, 256, {0, 1}), "picture too large"},
      {"pixels cut short", truncated, "truncated pixel data"},
      {"300 colours for 8 bits", makeBmp(1, 1, 8, kBmpRgb, 300, {0, 0, 0, 0}), "colour table of 300 entries"},
      {"RLE stored top-down", makeBmp(1, -1, 8, kBmpRle8, 256, {0, 1}), "top-down"},
      {"absolute run cut short", makeBmp(4, 1, 8, kBmpRle8, 256, {0, 4, 1, 2}), "RLE absolute run"},
      {"mask with a gap", withMask(0x7C01), "not contiguous"},
  }, [](const auto& bytes) { readBmp(bytes); });
}

TEST(BmpRead, FileErrorsNameTheFile) {
  // The message must carry the path exactly as given.
  test::expectError<SwfError>([] { readBmpFile("tests/data/media/no-such-picture.bmp"); },
                              "tests/data/media/no-such-picture.bmp: cannot open file", true);
}

} // namespace
} // namespace movelle::swf

// Image definitions: the pixels written for each kind of picture (exact bytes, rows top down,
// padding, premultiplied alpha), the tag chosen, JPEG files embedded as they are, and refused input.
#include "../media/media_test_support.h"

#include "swf/movie/flash_image.h"
#include "swf/format/swf_error.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

// A bitmap from rows given top down, each row's bytes as the BMP stores them (unpadded).
BmpImage bitmap(uint32_t width, uint16_t bits, std::vector<std::vector<uint8_t>> rowsTopDown,
                std::vector<BmpColor> palette = {}) {
  BmpImage image;
  image.width = width;
  image.height = static_cast<uint32_t>(rowsTopDown.size());
  image.bitCount = bits;
  image.palette = std::move(palette);
  image.rowBytes = bmpRowBytes(width, bits);
  image.pixels.assign(size_t(image.rowBytes) * image.height, 0);
  for (uint32_t y = 0; y < image.height; ++y) {
    auto row = image.rowFromBottom(image.height - 1 - y);
    std::copy(rowsTopDown[y].begin(), rowsTopDown[y].end(), row.begin());
  }
  if (bits == 32)
    for (uint32_t i = 3; i < image.pixels.size(); i += 4) image.alphaInUse = image.alphaInUse || image.pixels[i] != 255;
  return image;
}

struct PixelCase {
  const char* name;
  BmpImage picture;
  uint16_t tagCode;
  uint8_t format;
  uint8_t colorTableSize;
  std::vector<uint8_t> swfPixels;
};

class FlashImagePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(FlashImagePixels, AreWrittenInSwfOrder) {
  const PixelCase& c = GetParam();
  TFlashImage image;
  image.LoadFromBitmap(c.picture);
  EXPECT_EQ(image.SwfPixels(), c.swfPixels);
  std::vector<TSWFTag> tags;
  image.Emit(tags, 8);
  ASSERT_EQ(tags.size(), 1u);
  const auto& tag = std::get<TSWFDefineBitsLossless>(tags[0]);
  EXPECT_EQ(tag.TagCode, c.tagCode);
  EXPECT_EQ(tag.BitmapFormat, c.format);
  EXPECT_EQ(tag.ColorTableSize, c.colorTableSize);
  EXPECT_EQ(tag.ZlibData, ZlibCompress(c.swfPixels));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlashImagePixels,
    ::testing::Values(
        // Blue, green, red in the file; 255, red, green, blue in the movie; top row first.
        PixelCase{"Rgb24RowsTopDown", bitmap(2, 24, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}), 20, 5, 0,
                  {255, 3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10}},
        // Colours with alpha are premultiplied; alpha 0 gives four zero bytes.
        PixelCase{"Argb32Premultiplied", bitmap(3, 32, {{200, 100, 50, 255, 200, 100, 50, 128, 200, 100, 50, 0}}), 36, 5, 0,
                  {255, 50, 100, 200, 128, 25, 50, 100, 0, 0, 0, 0}},
        // A 3-pixel row is padded with one byte to 4.
        PixelCase{"Palette8PaddedToFour", bitmap(3, 8, {{0, 1, 1}, {1, 0, 0}}, {{10, 20, 30, 255}, {40, 50, 60, 255}}), 20,
                  3, 1, {10, 20, 30, 40, 50, 60, 0, 1, 1, 0, 1, 0, 0, 0}},
        // 4-bit indices unpacked to one byte each.
        PixelCase{"Palette4Unpacked", bitmap(4, 4, {{0x12, 0x30}}, {{0, 0, 0, 255}, {1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}}),
                  20, 3, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 1, 2, 3, 0}},
        // 16-bit pixels high byte first, rows padded to an even number of pixels.
        PixelCase{"Rgb15HighByteFirstPadded", bitmap(1, 16, {{0x34, 0x12}}), 20, 4, 0, {0x12, 0x34, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashImage, TransparentPaletteEntryIsBlackWithAlphaZero) {
  TFlashImage image;
  image.LoadFromBitmap(bitmap(1, 8, {{1}}, {{10, 20, 30, 255}, {40, 50, 60, 255}}));
  image.SetTransparentIndex(1, 0);
  EXPECT_TRUE(image.HasAlpha());
  EXPECT_EQ(image.SwfPixels(), (std::vector<uint8_t>{10, 20, 30, 255, 0, 0, 0, 0, 1, 0, 0, 0}));
  std::vector<TSWFTag> tags;
  image.Emit(tags, 8);
  EXPECT_EQ(std::get<TSWFDefineBitsLossless>(tags[0]).TagCode, 36);
}

TEST(FlashImage, JpegIsEmbeddedAsItStandsAndTakesAnAlphaMaskOfItsSize) {
  MOVELLE_REQUIRE_TOOL("convert");
  test::ScratchFolder folder;
  const std::string path = folder.file("photo.jpeg");
  test::runTool("convert -size 4x2 gradient:red-blue -quality 90 " + path);
  const auto fileBytes = test::readBytes(path);

  TFlashImage image;
  image.LoadFromFile(path);
  EXPECT_TRUE(image.IsJPEG());
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Height(), 2);
  std::vector<TSWFTag> tags;
  image.Emit(tags, 8);
  EXPECT_EQ(std::get<TSWFDefineBitsJPEG2>(tags.at(0)).JPEGData, fileBytes); // no extra markers

  EXPECT_FALSE(image.LoadAlphaFromBitmap(bitmap(3, 8, {{0, 0, 0}, {0, 0, 0}}, {{}})));
  ASSERT_TRUE(image.LoadAlphaFromBitmap(bitmap(4, 8, {{0, 64, 128, 255}, {1, 2, 3, 4}}, {{}})));
  tags.clear();
  image.Emit(tags, 8);
  const auto& jpeg3 = std::get<TSWFDefineBitsJPEG3>(tags.at(0));
  EXPECT_EQ(jpeg3.JPEGData, fileBytes);
  EXPECT_EQ(jpeg3.AlphaData, ZlibCompress(std::vector<uint8_t>{0, 64, 128, 255, 1, 2, 3, 4}));
  EXPECT_EQ(image.MinVersion(), 3);
}

TEST(FlashImage, RefusedFilesNameTheFileAndTheReason) {
  test::ScratchFolder folder;
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"picture.gif", {'G', 'I', 'F', '8', '9', 'a'}, "Image format \"GIF\" not supported!"},
      {"cut.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}, "cut.jpg"},
      {"notbmp.bmp", {'B', 'M', 1, 2}, "notbmp.bmp"},
      {"huge.bmp", {}, "huge.bmp"},
  };
  for (const auto& c : cases) {
    const std::string path = folder.file(c.name);
    test::writeBytes(path, c.bytes);
    TFlashImage image;
    try {
      image.LoadFromFile(path);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const SwfError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.name), std::string::npos) << error.what();
    }
  }
}

} // namespace
} // namespace movelle::swf

// Stored pictures decoded: each format by its decoder, CMYK JPEG colours, sizes checked before
// decoding, types with no decoder refused by name; real presentation pictures.
#include "platform/picture_decoder.h"

#include "pptfile/blip.h"
#include "pptfile/presentation.h"

#include "../swf/media_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>

#include <zlib.h>


namespace movelle::platform {
namespace {

std::vector<uint8_t> encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return {bytes.begin(), bytes.end()};
}

QImage filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

bool near(QRgb a, QRgb b, int tolerance = 12) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(PictureDecoder, EachFormatDecodesToItsSizeAndColour) {
  const struct {
    const char* name;
    uint16_t type;
    std::vector<uint8_t> data;
    QSize size;
    QRgb colour; // at 0,0
  } cases[] = {
      {"png", pptfile::kPicturePng, encoded(filled(5, 3, qRgb(10, 200, 30)), "PNG"), {5, 3}, qRgb(10, 200, 30)},
      {"jpeg", pptfile::kPictureJpeg, encoded(filled(16, 8, qRgb(0, 0, 255)), "JPEG"), {16, 8}, qRgb(0, 0, 255)},
      {"cmyk jpeg (Adobe, inverted)", pptfile::kPictureJpeg, test::readBytes("tests/data/pictures/cmyk_adobe.jpg"), {4, 4},
       qRgb(255, 0, 0)},
      {"bmp", pptfile::kPictureBitmap, encoded(filled(2, 7, qRgb(90, 80, 70)), "BMP"), {2, 7}, qRgb(90, 80, 70)},
      {"gif first frame", pptfile::kPictureGif, test::readBytes("tests/data/pictures/frames.gif"), {8, 8}, qRgb(255, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = decodePicture(c.type, pptfile::ExtensionOfPictureType(c.type), c.data);
    EXPECT_EQ(image.size(), c.size);
    EXPECT_TRUE(near(image.pixel(0, 0), c.colour)) << std::hex << image.pixel(0, 0);
  }
}

TEST(PictureDecoder, RefusalsNameTheReason) {
  std::vector<uint8_t> hugePng = encoded(filled(4, 4, 0), "PNG");
  // IHDR width and height (big-endian at 16 and 20): 50000 x 50000.
  for (int at : {16, 20}) {
    hugePng[at] = 0;
    hugePng[at + 1] = 0;
    hugePng[at + 2] = 0xC3;
    hugePng[at + 3] = 0x50;
  }
  // The IHDR chunk's CRC covers its type and data (bytes 12 to 28).
  const uLong crc = crc32(0, hugePng.data() + 12, 17);
  for (int i = 0; i < 4; ++i) hugePng[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  std::vector<uint8_t> jpeg = encoded(filled(16, 16, 0), "JPEG");
  const struct {
    const char* name;
    uint16_t type;
    std::u16string extension;
    std::vector<uint8_t> data;
    const char* words;
  } cases[] = {
      {"pict", pptfile::kPicturePict, u"pict", {1, 2, 3}, "Unknown picture file extension (.pict)"},
      {"no format", pptfile::kPictureNone, u"", {1, 2, 3}, "Unknown picture file extension (.)"},
      {"png too large", pptfile::kPicturePng, u"png", hugePng, "too large"},
      {"not a jpeg", pptfile::kPictureJpeg, u"jpg", {1, 2, 3, 4}, "JPEG"},
      {"empty", pptfile::kPicturePng, u"png", {}, "no data"},
      {"metafile that is not one", pptfile::kPictureEmf, u"emf", {1, 2, 3, 4, 5, 6, 7, 8}, "metafile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::expectError<PictureDecodeError>([&] { decodePicture(c.type, c.extension, c.data); }, c.words);
  }
  // A JPEG cut short decodes what is there or is refused; either way nothing else escapes.
  for (size_t size = 1; size < jpeg.size(); size += 37) {
    try {
      decodePicture(pptfile::kPictureJpeg, u"jpg", std::span(jpeg.data(), size));
    } catch (const PictureDecodeError&) {
    }
  }
}

TEST(PictureDecoder, LargeMetafilesAreDrawnSmallerInProportion) {
  const std::vector<uint8_t> wmf = test::readBytes("tests/data/metafile/logo_stretchdib.wmf");
  const QImage natural = decodePicture(pptfile::kPictureWmf, u"wmf", wmf);
  PictureLimits small;
  small.maxPixels = uint64_t(natural.width()) * uint64_t(natural.height()) / 4;
  const QImage fitted = decodePicture(pptfile::kPictureWmf, u"wmf", wmf, small);
  EXPECT_LE(uint64_t(fitted.width()) * uint64_t(fitted.height()), small.maxPixels);
  EXPECT_NEAR(fitted.width(), natural.width() / 2, 1);
  EXPECT_NEAR(fitted.height(), natural.height() / 2, 1);
}

TEST(PictureDecoder, PresentationPicturesDecode) {
  const auto png = pptfile::TPresentation::Create("../shared/corpus/ppt/ppt_with_png.ppt");
  ASSERT_EQ(png->PictureStore().Count(), 2u);
  const auto& picture = png->PictureStore().Items()[1];
  const QImage image = decodePicture(picture.PictureType(), picture.Extension(), picture.Data());
  EXPECT_EQ(image.size(), QSize(253, 237));

  const auto bitmap = pptfile::TPresentation::Create("../shared/corpus/ppt/54541_cropped_bitmap.ppt");
  ASSERT_GE(bitmap->PictureStore().Count(), 1u);
  for (const auto& item : bitmap->PictureStore().Items())
    EXPECT_FALSE(decodePicture(item.PictureType(), item.Extension(), item.Data()).isNull());
}

} // namespace
} // namespace movelle::platform

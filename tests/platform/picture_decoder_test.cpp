// Stored pictures decoded: each format by its decoder, CMYK JPEG colours, sizes checked before
// decoding, types with no decoder refused by name; real presentation pictures.
#include "platform/picture_decoder.h"

#include "pptfile/blip.h"
#include "pptfile/presentation.h"

#include "../swf/media/media_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QBuffer>

#include <zlib.h>

#include <cstring>


namespace movelle::platform {
namespace {

// Encodes an image into the given Qt format through an in-memory QBuffer and returns the bytes.
std::vector<uint8_t> encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return {bytes.begin(), bytes.end()};
}

// A Format_RGB32 image of the given size, filled with one colour.
QImage filled(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Compares only red, green and blue, each within the tolerance; alpha is ignored. The default of
// 12 leaves room for lossy JPEG colours.
bool near(QRgb a, QRgb b, int tolerance = 12) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Each case is decoded with its type and the extension ExtensionOfPictureType gives for that type.
// The check covers the decoded size and the colour at (0, 0). The CMYK file must come out red
// after its Adobe-style inverted values are converted. For the GIF, only the first frame's colour
// counts.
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

// The refusal cases are matched by exception type and by a word in the message. The oversized PNG
// is built below by editing a real 4×4 PNG.
TEST(PictureDecoder, RefusalsNameTheReason) {
  std::vector<uint8_t> hugePng = encoded(filled(4, 4, 0), "PNG");
  // IHDR width and height (big-endian at 16 and 20): 50000 x 50000.
  for (int at : {16, 20}) {
    hugePng[at] = 0;
    hugePng[at + 1] = 0;
    // The bytes 0, 0, 0xC3, 0x50 read big-endian as 0xC350 = 195 × 256 + 80 = 50000. That makes
    // the claimed image 2.5 × 10^9 pixels.
    hugePng[at + 2] = 0xC3;
    hugePng[at + 3] = 0x50;
  }
  // The IHDR chunk's CRC covers its type and data (bytes 12 to 28).
  const uLong crc = crc32(0, hugePng.data() + 12, 17);
  // The shifts go 24, 16, 8, 0, so the most significant byte is written first.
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
    // expectError passes when the call throws PictureDecodeError and the message contains `words`.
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

// The offset of a PNG's first chunk of that type (its length field), or 0.
size_t chunkAt(const std::vector<uint8_t>& png, const char* type) {
  // Chunks start after the 8-byte signature. Each chunk spans a 4-byte length, a 4-byte type, its
  // data and a 4-byte CRC, hence the step of 12 + length. Since no chunk can start at 0, returning
  // 0 unambiguously means not found.
  for (size_t at = 8; at + 8 <= png.size();) {
    const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
    if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
    at += 12 + size_t(length);
  }
  return 0;
}

// Recomputes a chunk's CRC over its type and data, and stores it big-endian after the data, at
// chunk + 8 + length.
void rewriteCrc(std::vector<uint8_t>& png, size_t chunk) {
  const uint32_t length = uint32_t(png[chunk]) << 24 | uint32_t(png[chunk + 1]) << 16 | uint32_t(png[chunk + 2]) << 8 |
                          png[chunk + 3];
  const uLong crc = crc32(0, png.data() + chunk + 4, 4 + length);
  for (int i = 0; i < 4; ++i) png[chunk + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

// In Qt's single IDAT chunk, the zlib stream ends with its 4-byte Adler-32, so altering the
// stream's last byte spoils only that check.
TEST(PictureDecoder, PngWithWrongChecksStillShows) {
  const std::vector<uint8_t> good = encoded(filled(6, 4, qRgb(200, 40, 90)), "PNG");
  const size_t idat = chunkAt(good, "IDAT");
  ASSERT_NE(idat, 0u);
  // Only the low two length bytes are read. That is enough here because the 6×4 image's data is
  // far below 65536 bytes.
  const size_t idatEnd = idat + 8 + (size_t(good[idat + 2]) << 8 | good[idat + 3]); // the zlib stream's end
  const struct {
    const char* name;
    bool wrongAdler, fixIdatCrc;
  } cases[] = {
      {"wrong Adler-32, chunk CRC matching", true, true},
      {"wrong Adler-32 and a wrong chunk CRC", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> png = good;
    if (c.wrongAdler) png[idatEnd - 1] ^= 0x5A;
    // When the CRC is not rewritten, the chunk CRC is wrong as well. Either way the decoder must
    // return the full 6×4 image, with the right colour at the far corner (5, 3).
    if (c.fixIdatCrc) rewriteCrc(png, idat);
    const QImage image = decodePicture(pptfile::kPicturePng, u"png", png);
    EXPECT_EQ(image.size(), QSize(6, 4));
    EXPECT_TRUE(near(image.pixel(5, 3), qRgb(200, 40, 90))) << std::hex << image.pixel(5, 3);
  }
  // A row with an unknown filter type (damaged data behind a wrong Adler-32): the rows above it
  // show, it and the rows below are cleared.
  {
    const QImage rows = filled(6, 4, qRgb(200, 40, 90));
    QByteArray raw;
    for (int y = 0; y < 4; ++y) {
      // Each raw row is a filter-type byte followed by 6 pixels × 3 bytes of RGB, so 19 bytes per
      // row and 76 in all. Row 2 gets filter type 9, outside PNG's range of 0 to 4.
      raw.append(char(y == 2 ? 9 : 0));
      for (int x = 0; x < 6; ++x) raw.append(char(200)).append(char(40)).append(char(90));
    }
    std::vector<uint8_t> png = encoded(rows, "PNG");
    // Replace the image data by the raw rows above, stored in a zlib stream with a wrong check.
    uLongf size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> stream(size);
    ASSERT_EQ(compress2(stream.data(), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9), Z_OK);
    stream.resize(size);
    // Flipping bits of the last byte spoils the Adler-32 while leaving the compressed rows intact.
    stream.back() ^= 0x33;
    // The file is rebuilt in order: everything before the old IDAT, the new big-endian length, the
    // type, the stream, and 4 zero bytes that rewriteCrc then fills in. The rest follows from just
    // after the old IDAT's CRC. The offsets taken from `good` still apply because `png` encodes
    // the same pixels.
    std::vector<uint8_t> rebuilt(png.begin(), png.begin() + long(idat));
    for (int shift = 24; shift >= 0; shift -= 8) rebuilt.push_back(uint8_t(stream.size() >> shift));
    rebuilt.insert(rebuilt.end(), {'I', 'D', 'A', 'T'});
    rebuilt.insert(rebuilt.end(), stream.begin(), stream.end());
    rebuilt.insert(rebuilt.end(), 4, 0);
    rewriteCrc(rebuilt, idat);
    rebuilt.insert(rebuilt.end(), png.begin() + long(idatEnd) + 4, png.end());
    // Qt writes 8-bit RGB for an opaque image: the raw rows above match its header.
    ASSERT_EQ(good[24], 8) << "bit depth";
    ASSERT_EQ(good[25], 2) << "colour type RGB";
    const QImage image = decodePicture(pptfile::kPicturePng, u"png", rebuilt);
    EXPECT_EQ(image.size(), QSize(6, 4));
    // Row 1 lies above the damaged row and keeps its colour. Rows 2 and 3 must read black.
    EXPECT_TRUE(near(image.pixel(3, 1), qRgb(200, 40, 90))) << std::hex << image.pixel(3, 1);
    EXPECT_TRUE(near(image.pixel(3, 2), qRgb(0, 0, 0))) << std::hex << image.pixel(3, 2);
    EXPECT_TRUE(near(image.pixel(3, 3), qRgb(0, 0, 0))) << std::hex << image.pixel(3, 3);
  }
  // Image data cut short is still refused, by name.
  std::vector<uint8_t> cut = good;
  // The IDAT data is cut and its length is set to 2, leaving little more than the zlib stream's
  // header. The CRC is then rewritten so that the chunk itself still checks. The stream cut short
  // must be refused with a message naming the png picture.
  cut.erase(cut.begin() + long(idat) + 12, cut.begin() + long(idatEnd) - 2);
  cut[idat + 2] = 0, cut[idat + 3] = 2;
  rewriteCrc(cut, idat);
  test::expectError<PictureDecodeError>([&] { decodePicture(pptfile::kPicturePng, u"png", cut); }, "png picture");
}

TEST(PictureDecoder, LargeMetafilesAreDrawnSmallerInProportion) {
  const std::vector<uint8_t> wmf = test::readBytes("tests/data/metafile/logo_stretchdib.wmf");
  const QImage natural = decodePicture(pptfile::kPictureWmf, u"wmf", wmf);
  PictureLimits small;
  // The pixel limit is set to a quarter of the natural area. Keeping proportions under that limit
  // halves each side: a 400×300 picture, for example, gets a limit of 30000 and should come out
  // near 200×150.
  small.maxPixels = uint64_t(natural.width()) * uint64_t(natural.height()) / 4;
  const QImage fitted = decodePicture(pptfile::kPictureWmf, u"wmf", wmf, small);
  EXPECT_LE(uint64_t(fitted.width()) * uint64_t(fitted.height()), small.maxPixels);
  EXPECT_NEAR(fitted.width(), natural.width() / 2, 1);
  EXPECT_NEAR(fitted.height(), natural.height() / 2, 1);
}

TEST(PictureDecoder, PresentationPicturesDecode) {
  // These tests read corpus files through relative paths, so they depend on the directory the
  // tests run from.
  const auto png = pptfile::TPresentation::Create("../shared/corpus/ppt/ppt_with_png.ppt");
  ASSERT_EQ(png->PictureStore().Count(), 2u);
  const auto& picture = png->PictureStore().Items()[1];
  const QImage image = decodePicture(picture.PictureType(), picture.Extension(), picture.Data());
  EXPECT_EQ(image.size(), QSize(253, 237));

  // Its first picture's zlib stream ends with a wrong Adler-32 although every row inflates.
  const auto figures = pptfile::TPresentation::Create("../shared/corpus/ppt/bug60345_paperfigures.ppt");
  // Every PNG in this presentation must decode to a non-null image, including the one with the
  // wrong Adler-32.
  for (const auto& item : figures->PictureStore().Items()) {
    if (item.PictureType() == pptfile::kPicturePng) {
      EXPECT_FALSE(decodePicture(item.PictureType(), item.Extension(), item.Data()).isNull());
    }
  }

  const auto bitmap = pptfile::TPresentation::Create("../shared/corpus/ppt/54541_cropped_bitmap.ppt");
  ASSERT_GE(bitmap->PictureStore().Count(), 1u);
  for (const auto& item : bitmap->PictureStore().Items())
    EXPECT_FALSE(decodePicture(item.PictureType(), item.Extension(), item.Data()).isNull());
}

} // namespace
} // namespace movelle::platform

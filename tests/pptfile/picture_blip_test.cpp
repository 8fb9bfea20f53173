// Blip records into picture files: each format's bytes, the placeable header of a WMF, the
// bitmap file header of a DIB, GIFs wrapped in PNGs, stored and damaged metafiles.
#include "pptfile/blip.h"
#include "pptfile/blip_file_headers.h"
#include "pptfile/sv_stream.h"
#include "record_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <zlib.h>

namespace movelle::pptfile {
namespace {

using namespace test;
using ::testing::HasSubstr;

// Compresses with zlib's default level into a buffer sized by compressBound, so the output always
// fits, then trims the buffer to the length compress reports.
Bytes deflated(const Bytes& plain) {
  uLongf size = compressBound(plain.size());
  Bytes out(size);
  compress(out.data(), &size, plain.data(), plain.size());
  out.resize(size);
  return out;
}

// A run of `count` copies of `value`, used for identifiers, padding and filler chunk data.
Bytes repeat(uint8_t value, size_t count) { return Bytes(count, value); }

// The metafile header: size, bounds, size in EMU, saved size, compression, filter.
Bytes metafileHeader(std::initializer_list<uint32_t> bounds, uint32_t cx, uint32_t cy, uint8_t compression) {
  // The size field is always 1234 and the saved size 99, whatever body follows; the "emf" and
  // "wmf" cases still expect their bodies back, so the reader does not need these fields to match
  // the data.
  Bytes out = u32s({1234});
  // Callers pass exactly four bounds, which are written in order as little-endian 32-bit values.
  for (uint32_t b : bounds) appendU32(out, b);
  appendU32(out, cx);
  appendU32(out, cy);
  appendU32(out, 99);
  // The cases use compression 0 for a deflated body and 0xFE for one stored as is: see "wmf
  // stored", "emf stored" and "pict".
  out.push_back(compression);
  out.push_back(0xFE);
  return out;
}

const Bytes kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Builds one PNG chunk: a 4-byte length of the data only, the 4-character type, the data, then a
// zero checksum.
Bytes pngChunk(const char* type, const Bytes& data) {
  Bytes out;
  // The length is written most significant byte first, unlike the little-endian fields elsewhere
  // in these records.
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(data.size() >> shift));
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  appendU32(out, 0); // CRC, not checked
  return out;
}

// A minimal GIF that the wrapped case expects back unchanged, once the 11 filler bytes before it
// in its msOG chunk are dropped.
const Bytes kGif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
const Bytes kWmfBody = {1, 0, 9, 0, 0, 3, 0x11, 0x22};
// A 24-bit DIB info header (40 bytes) with a 1 x 1 picture, then one padded pixel.
const Bytes kDib24 = concat({u32s({40, 1, 1}), {1, 0, 24, 0}, u32s({0, 4, 0, 0, 0, 0}), {0x10, 0x20, 0x30, 0}});
// Begins like a zlib stream but cannot inflate, so "emf damaged" expects no data and a Problem.
const Bytes kBadZlib = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF};

// One blip case: the test puts a 16-byte identifier before `afterIdentifiers` and stores
// `instance` in the record header.
struct BlipCase {
  const char* name;
  uint16_t instance;
  Bytes afterIdentifiers; // tag byte or metafile header included
  // The picture type that ReadBlip is expected to report, with its extension and output bytes.
  uint16_t type;
  std::u16string extension;
  Bytes data; // empty: no data
};

// Every case uses the same record type, so the instance alone selects the format. 0x6E1 and 0x217
// carry a second 16-byte identifier before the rest, while 0x6E0 and 0x216 do not. The DIB gains a
// 14-byte file header: size 14 + 44 = 58, and bits at 54 = 14 + 40, because a 24-bit DIB has no
// palette. A TIFF keeps its bytes with no type and an empty extension. A PNG with only the tag
// byte yields no data.
const BlipCase kBlips[] = {
    {"png", 0x6E0, concat({{0xFF}, kPngSignature, {1, 2}}), kPicturePng, u"png", concat({kPngSignature, {1, 2}})},
    {"png two ids", 0x6E1, concat({repeat(0, 16), {0xFF}, kPngSignature}), kPicturePng, u"png", kPngSignature},
    {"jpeg", 0x46A, {0xFF, 0xFF, 0xD8, 0xFF}, kPictureJpeg, u"jpg", {0xFF, 0xD8, 0xFF}},
    {"cmyk jpeg", 0x6E2, {0xFF, 0xFF, 0xD8, 0xFF}, kPictureJpeg, u"jpg", {0xFF, 0xD8, 0xFF}},
    {"dib", 0x7A8, concat({{0xFF}, kDib24}), kPictureBitmap, u"bmp",
     concat({{'B', 'M'}, u32s({14 + 44, 0, 54}), kDib24})},
    {"gif wrapped in png", 0x6E0,
     concat({{0xFF}, kPngSignature, pngChunk("IHDR", repeat(0, 13)), pngChunk("GIFx", {}),
             pngChunk("msOG", concat({repeat(7, 11), kGif})), pngChunk("IEND", {})}),
     kPictureGif, u"GIF", kGif},
    {"msOG without GIFX stays png", 0x6E0, concat({{0xFF}, kPngSignature, pngChunk("msOG", concat({repeat(7, 11), kGif}))}),
     kPicturePng, u"png", concat({kPngSignature, pngChunk("msOG", concat({repeat(7, 11), kGif}))})},
    {"wmf bounds and size", 0x216, concat({metafileHeader({0, 0, 1000, 500}, 635000, 317500, 0), deflated(kWmfBody)}),
     kPictureWmf, u"wmf",
     concat({{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xE8, 0x03, 0xF4, 0x01, 0xA0, 0x05, 0, 0, 0, 0, 0xAD, 0x50},
             kWmfBody})},
    {"wmf stored, no bounds", 0x217, concat({repeat(0, 16), metafileHeader({0, 0, 0, 0}, 254000, 127000, 0xFE), kWmfBody}),
     kPictureWmf, u"wmf",
     concat({{0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xC1, 0x02, 0x60, 0x01, 0xEC, 0x09, 0, 0, 0, 0, 0x5C, 0x5D},
             kWmfBody})},
    {"emf", 0x3D4, concat({metafileHeader({0, 0, 10, 10}, 1, 1, 0), deflated({1, 0, 0, 0, 9, 9})}), kPictureEmf, u"emf",
     {1, 0, 0, 0, 9, 9}},
    {"emf stored", 0x3D4, concat({metafileHeader({0, 0, 10, 10}, 1, 1, 0xFE), {1, 0, 0, 0, 8}}), kPictureEmf, u"emf",
     {1, 0, 0, 0, 8}},
    {"emf damaged", 0x3D4, concat({metafileHeader({0, 0, 10, 10}, 1, 1, 0), kBadZlib}), kPictureEmf, u"emf", {}},
    {"emf cut short", 0x3D4, metafileHeader({0, 0, 10, 10}, 1, 1, 0), kPictureEmf, u"emf", {}},
    {"pict", 0x542, concat({metafileHeader({0, 0, 10, 10}, 1, 1, 0xFE), {5, 6}}), kPicturePict, u"pict", {5, 6}},
    {"tiff has no format", 0x6E4, {0xFF, 'I', 'I', 42, 0}, kPictureNone, u"", {0xFF, 'I', 'I', 42, 0}},
    {"png empty", 0x6E0, {0xFF}, kPicturePng, u"png", {}},
};

// Wraps each case in a record of type 0xF01A with 0xAB identifier bytes and reads it back through
// ReadBlip.
TEST(Blip, EachFormatBecomesAFileOfThatFormat) {
  for (const auto& c : kBlips) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = record(0, c.instance, 0xF01A, concat({repeat(0xAB, 16), c.afterIdentifiers}));
    TSvStream stream(CompoundStream::fromBytes("test", bytes));
    const TGenericBiff header = TGenericBiff::Create(stream);
    const TBlipContent content = ReadBlip(header);
    EXPECT_EQ(content.PictureType, c.type);
    EXPECT_EQ(content.Extension, c.extension);
    EXPECT_EQ(content.Data, c.data);
    // A Problem is expected exactly when no data comes out, and never beside good data.
    EXPECT_EQ(content.Problem.empty(), !c.data.empty()) << content.Problem;
  }
}

TEST(Blip, OnlyPictureRecordTypesAreRead) {
  // The body looks like a PNG blip with identifier and tag, but record type 0xF00B must be refused
  // before its contents are looked at.
  const Bytes bytes = atom(0xF00B, concat({repeat(0, 17), kPngSignature}), 0x6E0);
  TSvStream stream(CompoundStream::fromBytes("test", bytes));
  const TBlipContent content = ReadBlip(TGenericBiff::Create(stream));
  EXPECT_TRUE(content.Data.empty());
  EXPECT_THAT(content.Problem, HasSubstr("not a picture"));
}

// One DIB case: the header bytes, the length they are padded to, and the expected offset of the
// pixel bits.
struct DibCase {
  const char* name;
  Bytes info; // the start of the DIB
  // Zeros pad the DIB to this length, and the expected file size is 14 plus it.
  size_t dibSize;
  uint32_t bitsOffset; // 0: refused
};

// A 40-byte info header for a 2 x 2 picture with one plane: 12 bytes of size, width and height, 4
// bytes of planes and bit count, then 24 bytes from compression to the last field, with colorsUsed
// fifth.
Bytes infoHeader(uint16_t bitCount, uint32_t compression, uint32_t colorsUsed) {
  return concat({u32s({40, 2, 2}), {1, 0, static_cast<uint8_t>(bitCount), 0}, u32s({compression, 0, 0, 0, colorsUsed, 0})});
}

// The bits come after 14 + header + palette. At 8 bits with colorsUsed 0 the palette is 256 x 4 =
// 1024 bytes. With 4 bits and 3 colours used it is 12 bytes, and 1 bit gives 2 x 4 = 8.
// Compression 3 at 16 bits adds three 4-byte masks. A 12-byte core header uses 3-byte entries: 256
// x 3 = 768. Headers are refused when 14 + 40 + 1024 exceeds a 60-byte DIB, or when the header
// size is unknown.
const DibCase kDibs[] = {
    {"24 bits", infoHeader(24, 0, 0), 100, 54},
    {"8 bits, full palette", infoHeader(8, 0, 0), 2000, 14 + 40 + 1024},
    {"4 bits, 3 colours used", infoHeader(4, 0, 3), 100, 14 + 40 + 12},
    {"1 bit", infoHeader(1, 0, 0), 100, 14 + 40 + 8},
    {"16-bit bit fields", infoHeader(16, 3, 0), 100, 14 + 40 + 12},
    {"core header, 8 bits", concat({u32s({12}), {2, 0, 2, 0, 1, 0, 8, 0}}), 1000, 14 + 12 + 768},
    {"palette past the end", infoHeader(8, 0, 0), 60, 0},
    {"unknown header size", concat({u32s({7, 0, 0, 0})}), 100, 0},
};

TEST(Blip, BitmapFileHeaderPutsTheBitsAfterThePalette) {
  for (const auto& c : kDibs) {
    SCOPED_TRACE(c.name);
    Bytes dib = c.info;
    dib.resize(c.dibSize, 0);
    const auto header = BitmapFileHeader(dib);
    if (c.bitsOffset == 0) {
      EXPECT_FALSE(header);
      continue;
    }
    ASSERT_TRUE(header);
    // The expected header is the signature, the file size, a zero reserved word and the offset of
    // the bits.
    EXPECT_EQ(*header, concat({{'B', 'M'}, u32s({static_cast<uint32_t>(14 + c.dibSize), 0, c.bitsOffset})}));
  }
}

} // namespace
} // namespace movelle::pptfile

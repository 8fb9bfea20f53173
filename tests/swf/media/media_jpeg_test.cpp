/*
 * Tests of the JPEG header reader. Encoder-made files are checked against the size they were made
 * at, the stored fixtures are compared with each other, and hand-built byte streams exercise the
 * marker walk to the frame header and each refusal. The builders nest: frame builds a frame body
 * and wraps it with segment, and join concatenates the start marker and segments into a whole
 * stream that readJpegInfo reads.
 */
#include "swf/media/jpeg_reader.h"

#include "media_test_support.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

using test::putBe;

// One cjpeg run and what the reader must report for it. frameMarker is the byte after FF that
// opens the frame header: C0 for baseline, C2 for progressive and C9 for arithmetic coding in the
// cases below.
struct EncodedCase {
  const char* name;
  const char* options; // cjpeg options
  std::uint8_t components;
  std::uint8_t frameMarker;
  bool progressive;
  bool arithmetic;
};

class JpegFromCjpeg : public testing::TestWithParam<EncodedCase> {};

// Every coding reports the real size and components of the picture: a progressive file
// included, whose frame header comes after the one baseline files use.
TEST_P(JpegFromCjpeg, ReportsTheSizeOfThePicture) {
  // Both tools make the fixture at run time, so the test is skipped, not failed, when either is
  // absent.
  MOVELLE_REQUIRE_TOOL("convert");
  MOVELLE_REQUIRE_TOOL("cjpeg");
  const EncodedCase& c = GetParam();
  test::ScratchFolder folder;
  // Neither side is a multiple of the 8-pixel block, so a reader that reported block-rounded sizes
  // would give 40 × 24 and fail.
  test::runTool("convert -size 37x23 gradient:red-blue " + folder.file("in.ppm"));
  test::runTool(std::string("cjpeg ") + c.options + " -outfile " + folder.file("out.jpg") + " " + folder.file("in.ppm"));
  const JpegInfo info = readJpegFile(folder.file("out.jpg"));
  EXPECT_EQ(info.width, 37);
  EXPECT_EQ(info.height, 23);
  EXPECT_EQ(info.components, c.components);
  EXPECT_EQ(info.precision, 8);
  EXPECT_EQ(info.frameMarker, c.frameMarker);
  EXPECT_EQ(info.progressive, c.progressive);
  EXPECT_EQ(info.arithmetic, c.arithmetic);
}

// Each test is named from the case's name field, e.g.
// Codings/JpegFromCjpeg.ReportsTheSizeOfThePicture/Progressive, so a failure names the coding.
INSTANTIATE_TEST_SUITE_P(Codings, JpegFromCjpeg,
                         testing::Values(EncodedCase{"Baseline", "", 3, 0xC0, false, false},
                                         EncodedCase{"Progressive", "-progressive", 3, 0xC2, true, false},
                                         EncodedCase{"Grey", "-grayscale", 1, 0xC0, false, false},
                                         EncodedCase{"GreyProgressive", "-grayscale -progressive", 1, 0xC2, true, false},
                                         EncodedCase{"Optimised", "-optimize", 3, 0xC0, false, false},
                                         EncodedCase{"Arithmetic", "-arithmetic", 3, 0xC9, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both fixtures must agree on size and components and differ only in the progressive flag; the
// closing checks stop a pair of zero sizes from passing.
TEST(JpegRead, SmallFixturesGiveTheSameSizeBaselineAndProgressive) {
  const JpegInfo baseline = readJpegFile("tests/data/media/baseline.jpg");
  const JpegInfo progressive = readJpegFile("tests/data/media/progressive.jpg");
  EXPECT_FALSE(baseline.progressive);
  EXPECT_TRUE(progressive.progressive);
  EXPECT_EQ(baseline.width, progressive.width);
  EXPECT_EQ(baseline.height, progressive.height);
  EXPECT_EQ(baseline.components, progressive.components);
  EXPECT_GT(baseline.width, 0);
  EXPECT_GT(baseline.height, 0);
}

// A marker segment: FF, the marker, and (unless standalone) a length covering `body`.
std::vector<std::uint8_t> segment(std::uint8_t marker, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> out{0xFF, marker};
  // The length is big-endian and counts its own two bytes plus the body: kApp0's 14-byte body
  // gives length 16 and an 18-byte segment.
  putBe(out, body.size() + 2, 2);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
std::vector<std::uint8_t> frame(std::uint8_t marker, std::uint16_t width, std::uint16_t height, std::uint8_t components) {
  // The body opens with precision 8, then height before width. Each component adds three bytes (id
  // from 1, sampling 0x11, table 0), so three components give a 15-byte body and length 17.
  std::vector<std::uint8_t> body{8};
  putBe(body, height, 2);
  putBe(body, width, 2);
  body.push_back(components);
  for (std::uint8_t i = 0; i < components; ++i) body.insert(body.end(), {std::uint8_t(i + 1), 0x11, 0});
  return segment(marker, body);
}
std::vector<std::uint8_t> join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
const std::vector<std::uint8_t> kStart{0xFF, 0xD8};
// kStart plus kApp0 fills 20 bytes, the offset the garbage case expects in its message.
const std::vector<std::uint8_t> kApp0 = segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});

TEST(JpegRead, WalksMarkersToTheFrameHeader) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint16_t width, height;
    std::uint8_t marker;
  };
  // Each case puts a different marker layout before the frame header. The second also covers the
  // extreme sizes 1 and 65535. C1 and C3 are accepted as frame markers, while C4, in the same
  // range, must be passed over as a table segment.
  const Case cases[] = {
      {"frame right after the start", join({kStart, frame(0xC0, 640, 480, 3)}), 640, 480, 0xC0},
      {"application and table segments first", join({kStart, kApp0, segment(0xDB, std::vector<std::uint8_t>(65, 0)), frame(0xC1, 1, 65535, 1)}), 1, 65535, 0xC1},
      {"fill bytes before a marker", join({kStart, {0xFF, 0xFF, 0xFF}, kApp0, frame(0xC2, 300, 200, 3)}), 300, 200, 0xC2},
      {"standalone markers carry no length", join({kStart, {0xFF, 0xD0, 0xFF, 0x01}, frame(0xC0, 5, 6, 3)}), 5, 6, 0xC0},
      {"Huffman table marker C4 is not a frame", join({kStart, segment(0xC4, {0, 1, 2}), frame(0xC3, 8, 9, 3)}), 8, 9, 0xC3},
      {"four components", join({kStart, frame(0xC0, 10, 20, 4)}), 10, 20, 0xC0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JpegInfo info = readJpegInfo(c.bytes);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.frameMarker, c.marker);
  }
}

TEST(JpegRead, RefusesFilesWithoutAUsableFrameHeader) {
  // Each stream must raise an SwfError whose text contains the quoted words. FF E1 00 01 declares
  // length 1, less than the length field itself; 10 00 declares 4096 bytes with none behind them;
  // FF C0 00 11 declares 17 but carries only 2 body bytes; the garbage case puts 12 34 where FF is
  // expected at offset 20.
  test::expectEachRefused<SwfError>({
      {"empty", {}, "not a JPEG file"},
      {"PNG signature", {0x89, 'P', 'N', 'G'}, "not a JPEG file"},
      {"only the start marker", kStart, "no frame header before the end"},
      {"scan before any frame", join({kStart, segment(0xDA, {1, 1, 0, 0, 63, 0})}), "no frame header before the image data"},
      {"end of image first", join({kStart, {0xFF, 0xD9}}), "no frame header before the image data"},
      {"segment length below 2", join({kStart, {0xFF, 0xE1, 0, 1}}), "invalid length"},
      {"segment running past the end", join({kStart, {0xFF, 0xE1, 0x10, 0}}), "no frame header before the end"},
      {"garbage between segments", join({kStart, kApp0, {0x12, 0x34}}), "marker expected at byte 20"},
      {"frame header cut short", join({kStart, {0xFF, 0xC0, 0, 17, 8, 0}}), "truncated data"},
      {"height 0 (given later)", join({kStart, frame(0xC0, 10, 0, 3)}), "empty picture (10 x 0)"},
      {"no components", join({kStart, frame(0xC0, 10, 10, 0)}), "no colour components"},
  }, [](const auto& bytes) { readJpegInfo(bytes); });
}

// readJpegFile prefixes its errors with the path, and the exact match checks the whole text,
// including the reason in parentheses; a bitmap fixture serves as the non-JPEG input.
TEST(JpegRead, FileErrorsNameTheFile) {
  test::expectError<SwfError>([] { readJpegFile("tests/data/media/bits24.bmp"); },
                              "tests/data/media/bits24.bmp: not a JPEG file (no start-of-image marker)", true);
}

} // namespace
} // namespace movelle::swf

/*
 * Tests of the MPEG audio reader. They decode single frame headers field by field, find frames in
 * hand-built streams past tags, junk and VBR headers, check refusals, and check encoder-made files
 * against a media prober's duration. frames, id3v2Tag and vbrFrame build the byte streams that
 * concat joins. frames reads its frame size back from parseMpegFrameHeader, so the builders depend
 * on the decoder tested first.
 */
#include "swf/media/mp3_reader.h"

#include "media_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace movelle::swf {
namespace {

// Expected decoding of one header; invalid cases leave every expected field zero because only
// has_value is compared for them.
struct HeaderCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool valid;
  MpegVersion version;
  std::uint8_t layer;
  std::uint32_t bitrate, sampleRate, samplesPerFrame, frameSize;
  std::uint8_t channels;
};

TEST(MpegFrameHeader, DecodesFieldsAndFrameSize) {
  const HeaderCase cases[] = {
      {"MPEG 1 layer III 128 kbit/s 44.1 kHz", {0xFF, 0xFB, 0x90, 0x00}, true, MpegVersion::Mpeg1, 3, 128, 44100, 1152, 417, 2},
      {"the same with padding", {0xFF, 0xFB, 0x92, 0x00}, true, MpegVersion::Mpeg1, 3, 128, 44100, 1152, 418, 2},
      {"mono, CRC protected", {0xFF, 0xFA, 0x90, 0xC0}, true, MpegVersion::Mpeg1, 3, 128, 44100, 1152, 417, 1},
      {"MPEG 1 layer III 320 kbit/s 48 kHz", {0xFF, 0xFB, 0xE4, 0x00}, true, MpegVersion::Mpeg1, 3, 320, 48000, 1152, 960, 2},
      {"MPEG 2 layer III 64 kbit/s 22.05 kHz", {0xFF, 0xF3, 0x80, 0xC0}, true, MpegVersion::Mpeg2, 3, 64, 22050, 576, 208, 1},
      {"MPEG 2 layer II 64 kbit/s 22.05 kHz", {0xFF, 0xF5, 0x80, 0x00}, true, MpegVersion::Mpeg2, 2, 64, 22050, 1152, 417, 2},
      {"MPEG 2.5 layer III 8 kbit/s 8 kHz", {0xFF, 0xE3, 0x18, 0xC0}, true, MpegVersion::Mpeg25, 3, 8, 8000, 576, 72, 1},
      {"MPEG 1 layer I 32 kbit/s 44.1 kHz", {0xFF, 0xFF, 0x10, 0x00}, true, MpegVersion::Mpeg1, 1, 32, 44100, 384, 32, 2},
      {"MPEG 1 layer I 32 kbit/s 44.1 kHz padded", {0xFF, 0xFF, 0x12, 0x00}, true, MpegVersion::Mpeg1, 1, 32, 44100, 384, 36, 2},
      {"MPEG 1 layer II 192 kbit/s 32 kHz", {0xFF, 0xFD, 0xA8, 0x00}, true, MpegVersion::Mpeg1, 2, 192, 32000, 1152, 864, 2},
      {"no sync", {0xFF, 0x1B, 0x90, 0x00}, false, {}, 0, 0, 0, 0, 0, 0},
      {"reserved version", {0xFF, 0xEB, 0x90, 0x00}, false, {}, 0, 0, 0, 0, 0, 0},
      {"reserved layer", {0xFF, 0xF9, 0x90, 0x00}, false, {}, 0, 0, 0, 0, 0, 0},
      {"free format", {0xFF, 0xFB, 0x00, 0x00}, false, {}, 0, 0, 0, 0, 0, 0},
      {"bitrate index 15", {0xFF, 0xFB, 0xF0, 0x00}, false, {}, 0, 0, 0, 0, 0, 0},
      {"sample rate index 3", {0xFF, 0xFB, 0x9C, 0x00}, false, {}, 0, 0, 0, 0, 0, 0},
      {"emphasis 2", {0xFF, 0xFB, 0x90, 0x02}, false, {}, 0, 0, 0, 0, 0, 0},
      {"three bytes", {0xFF, 0xFB, 0x90}, false, {}, 0, 0, 0, 0, 0, 0},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto h = parseMpegFrameHeader(c.bytes);
    // ASSERT stops the case when validity differs, so the field checks never dereference an empty
    // optional.
    ASSERT_EQ(h.has_value(), c.valid);
    if (!h) continue;
    EXPECT_EQ(h->version, c.version);
    EXPECT_EQ(h->layer, c.layer);
    EXPECT_EQ(h->bitrate, c.bitrate);
    EXPECT_EQ(h->sampleRate, c.sampleRate);
    EXPECT_EQ(h->samplesPerFrame, c.samplesPerFrame);
    EXPECT_EQ(h->frameSize, c.frameSize);
    EXPECT_EQ(h->channels(), c.channels);
  }
}

// Hand-made streams: frames of zero bytes behind real headers.
std::vector<std::uint8_t> frames(std::size_t count, std::vector<std::uint8_t> header = {0xFF, 0xFB, 0x90, 0x00}) {
  // The header must decode, as the dereference assumes. Each frame is the header followed by zeros
  // up to the decoded size: 417 bytes for the default header.
  const auto size = parseMpegFrameHeader(header)->frameSize;
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < count; ++i) {
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), size - 4, 0);
  }
  return out;
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// An ID3v2.3 tag of exactly `size` bytes (a title frame and padding).
std::vector<std::uint8_t> id3v2Tag(std::size_t size) {
  // The tag size field holds the body after the 10-byte header, split into four 7-bit groups. For
  // 4096, body 4086 = 31 × 128 + 118 is stored as 0, 0, 31, 118. size must be at least 23 to hold
  // the whole 13-byte title frame.
  const std::size_t body = size - 10;
  std::vector<std::uint8_t> out{'I', 'D', '3', 3, 0, 0, std::uint8_t(body >> 21 & 0x7F), std::uint8_t(body >> 14 & 0x7F),
                                std::uint8_t(body >> 7 & 0x7F), std::uint8_t(body & 0x7F)};
  // A TIT2 frame: id, a 4-byte size of 3, two flag bytes, then text encoding 0 and the two
  // characters.
  out.insert(out.end(), {'T', 'I', 'T', '2', 0, 0, 0, 3, 0, 0, 0, 'M', 'e'});
  out.resize(size, 0);
  return out;
}

// A frame carrying a VBR header `id` at `at` bytes after the frame start.
std::vector<std::uint8_t> vbrFrame(std::vector<std::uint8_t> header, std::size_t at, const std::string& id,
                                   std::uint32_t frameCount) {
  // The VBR fields overwrite the zeros of one ordinary frame, so the frame keeps its decoded size.
  auto frame = frames(1, header);
  std::vector<std::uint8_t> fields;
  test::putText(fields, id);
  // VBRI keeps its frame count after version, delay, quality and byte count. Xing and Info start
  // with a flags word, where 3 marks both the frame count and the byte count as present, and then
  // those counts follow.
  if (id == "VBRI") {
    test::putBe(fields, 1, 2);         // version
    test::putBe(fields, 0, 2);         // delay
    test::putBe(fields, 75, 2);        // quality
    test::putBe(fields, 12345, 4);     // bytes
    test::putBe(fields, frameCount, 4);
  } else {
    test::putBe(fields, 3, 4); // frames and bytes present
    test::putBe(fields, frameCount, 4);
    test::putBe(fields, 12345, 4);
  }
  // `at` must leave room for the fields inside the frame. The callers use 36, 21 and 13: 4 header
  // bytes plus the side information length for each version and channel layout.
  std::copy(fields.begin(), fields.end(), frame.begin() + static_cast<std::ptrdiff_t>(at));
  return frame;
}

TEST(Mp3Read, FindsFramesAfterTagsJunkAndVbrHeaders) {
  const std::vector<std::uint8_t> stereo1{0xFF, 0xFB, 0x90, 0x00}, mono1{0xFF, 0xFB, 0x90, 0xC0};
  const std::vector<std::uint8_t> mono2{0xFF, 0xF3, 0x80, 0xC0}, stereo2{0xFF, 0xF3, 0x80, 0x00};
  std::vector<std::uint8_t> id3v1(128, 0);
  // A 128-byte block starting with TAG is the ID3v1 layout, which the reader must treat as the end
  // of the audio.
  id3v1[0] = 'T', id3v1[1] = 'A', id3v1[2] = 'G';
  // Six frames are 2502 bytes; dropping 100 leaves the sixth frame 317 bytes long, which the
  // reader must count as skipped rather than list.
  auto cut = frames(6);
  cut.resize(cut.size() - 100);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint64_t firstFrame;
    std::size_t frameCount;
    std::uint64_t skipped;
    std::string vbrId;
  };
  // In the false-sync case the 7-byte lead claims a 417-byte frame, but offset 417 lies inside the
  // real first frame, where no header sits, so the reader starts at 7. An MPEG 2 mono frame among
  // MPEG 1 stereo ones counts as 208 skipped bytes. The padded 418-byte frames still chain with
  // their neighbours.
  const Case cases[] = {
      {"a 4096-byte ID3v2 tag is skipped", concat({id3v2Tag(4096), frames(8)}), 4096, 8, 0, ""},
      {"no frames in the first 3458 bytes", concat({std::vector<std::uint8_t>(4000, 0), frames(5)}), 4000, 5, 0, ""},
      {"a false sync before the frames", concat({{0xFF, 0xFB, 0x90, 0x00, 1, 2, 3}, frames(3)}), 7, 3, 0, ""},
      {"junk between frames", concat({frames(4), std::vector<std::uint8_t>(100, 0x11), frames(4)}), 0, 8, 100, ""},
      {"a frame of another stream is junk", concat({frames(3), frames(1, mono2), frames(3)}), 0, 6, 208, ""},
      {"the last frame cut short", cut, 0, 5, 317, ""},
      {"an ID3v1 tag ends the audio", concat({frames(3), id3v1}), 0, 3, 0, ""},
      {"padded frames", concat({frames(2), frames(2, {0xFF, 0xFB, 0x92, 0x00}), frames(2)}), 0, 6, 0, ""},
      {"Xing 36 bytes into a stereo MPEG 1 frame", concat({vbrFrame(stereo1, 36, "Xing", 4), frames(4)}), 0, 4, 0, "Xing"},
      {"Info 21 bytes into a mono MPEG 1 frame", concat({vbrFrame(mono1, 21, "Info", 3), frames(3, mono1)}), 0, 3, 0, "Info"},
      {"Xing 21 bytes into a stereo MPEG 2 frame", concat({vbrFrame(stereo2, 21, "Xing", 3), frames(3, stereo2)}), 0, 3, 0, "Xing"},
      {"Xing 13 bytes into a mono MPEG 2 frame", concat({vbrFrame(mono2, 13, "Xing", 3), frames(3, mono2)}), 0, 3, 0, "Xing"},
      {"VBRI 36 bytes into the frame", concat({vbrFrame(stereo1, 36, "VBRI", 2), frames(2)}), 0, 2, 0, "VBRI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mp3Info info = readMp3(c.bytes);
    EXPECT_EQ(info.firstFramePosition, c.firstFrame);
    ASSERT_EQ(info.frames.size(), c.frameCount);
    EXPECT_EQ(info.skippedBytes, c.skipped);
    EXPECT_EQ(info.vbr ? info.vbr->id : "", c.vbrId);
    // A VBR header frame is left out of the list, so the first listed frame lies one frame size
    // past firstFramePosition, and the header's frame count must equal the listed frames.
    if (info.vbr) {
      EXPECT_EQ(info.vbr->frames, c.frameCount);
      EXPECT_EQ(info.frames.front().offset, c.firstFrame + info.firstHeader.frameSize) << "the VBR frame holds no audio";
    } else {
      EXPECT_EQ(info.frames.front().offset, c.firstFrame);
    }
    // Sample count and duration are derived from the frame list: 8 frames of 1152 samples at 44100
    // Hz give 9216 samples and about 0.209 s.
    EXPECT_EQ(info.sampleCount, c.frameCount * info.samplesPerFrame);
    EXPECT_DOUBLE_EQ(info.duration, double(info.sampleCount) / info.sampleRate);
    // Every listed frame must lie within the input and begin on an FF sync byte.
    for (const Mp3Frame& f : info.frames) {
      ASSERT_LE(f.offset + f.size, c.bytes.size());
      EXPECT_EQ(c.bytes[f.offset], 0xFF);
    }
  }
}

TEST(Mp3Read, RefusesDataWithoutTwoConsecutiveFrames) {
  // The ID3v2 tag declares 4096 bytes but is cut to 2000, so its end lies past the data.
  auto cutTag = id3v2Tag(4096);
  cutTag.resize(2000);
  // A stream is accepted only with two frame headers in a row. A lone frame, free-format headers
  // that give no frame size, and a VBR frame followed only by a bare header are all refused.
  test::expectEachRefused<SwfError>({
      {"empty", {}, "no MPEG audio frames found"},
      {"silence", std::vector<std::uint8_t>(5000, 0), "no MPEG audio frames found"},
      {"a single frame", frames(1), "no MPEG audio frames found"},
      {"free-format frames", concat({{0xFF, 0xFB, 0x00, 0x00}, std::vector<std::uint8_t>(400, 0), {0xFF, 0xFB, 0x00, 0x00}}), "no MPEG audio frames found"},
      {"only a VBR frame and its successor's header", concat({vbrFrame({0xFF, 0xFB, 0x90, 0x00}, 36, "Xing", 0), {0xFF, 0xFB, 0x90, 0x00}}), "holds no audio frames"},
      {"ID3v2 tag larger than the file", cutTag, "runs past the end"},
  }, [](const auto& bytes) { readMp3(bytes); });
}

// One lame encoding and what the reader must find in it; sox and seconds shape the source sine
// wave.
struct EncodedCase {
  const char* name;
  const char* sox;  // sox options for the source wave: rate and channels
  const char* seconds;
  const char* lame; // lame options
  std::uint32_t sampleRate;
  std::uint8_t channels;
  std::uint32_t samplesPerFrame;
  bool vbrHeader;
  bool id3v2;
};

class Mp3FromLame : public testing::TestWithParam<EncodedCase> {};

// Files made by an encoder: the frame list covers the audio without gaps, and frames × samples
// per frame give the duration the media prober reports.
TEST_P(Mp3FromLame, FrameListMatchesTheProbedDuration) {
  // Three tools make and measure the fixture, so the test is skipped when any of them is absent.
  MOVELLE_REQUIRE_TOOL("sox");
  MOVELLE_REQUIRE_TOOL("lame");
  MOVELLE_REQUIRE_TOOL("ffprobe");
  const EncodedCase& c = GetParam();
  test::ScratchFolder folder;
  const std::string wav = folder.file("in.wav"), mp3 = folder.file("out.mp3");
  test::runTool(std::string("sox -n ") + c.sox + " -b 16 " + wav + " synth " + c.seconds + " sine 440");
  test::runTool(std::string("lame --quiet ") + c.lame + " " + wav + " " + mp3);
  // ffprobe prints the duration alone, as a bare number that stod parses.
  const double probed = std::stod(test::runTool("ffprobe -v error -show_entries format=duration -of csv=p=0 " + mp3));

  const Mp3Info info = readMp3File(mp3);
  EXPECT_EQ(info.sampleRate, c.sampleRate);
  EXPECT_EQ(info.channels, c.channels);
  EXPECT_EQ(info.samplesPerFrame, c.samplesPerFrame);
  EXPECT_EQ(info.vbr.has_value(), c.vbrHeader);
  EXPECT_EQ(info.id3v2.has_value(), c.id3v2);
  // An ID3v2 tag, when present, must end right where the first frame begins; otherwise the audio
  // starts at 0.
  EXPECT_EQ(info.firstFramePosition, info.id3v2 ? info.id3v2->size : 0);
  EXPECT_EQ(info.skippedBytes, 0u);
  ASSERT_FALSE(info.frames.empty());
  // Frames must chain with no gaps: each offset equals the previous offset plus its size.
  for (std::size_t i = 1; i < info.frames.size(); ++i)
    ASSERT_EQ(info.frames[i].offset, info.frames[i - 1].offset + info.frames[i - 1].size) << "frame " << i;
  if (info.vbr) {
    EXPECT_EQ(info.vbr->frames, info.frames.size());
    // rfind from position 0 tests that the vendor string starts with LAME.
    EXPECT_EQ(info.vbr->vendor.rfind("LAME", 0), 0u) << info.vbr->vendor;
    EXPECT_EQ(info.vbr->encoderDelay, 576); // the encoder's own delay, as its extension records it
  }
  // Both durations must lie within half a frame of the probed one: for 1152 samples at 44100 Hz
  // that is about 13 ms.
  const double frameSeconds = double(c.samplesPerFrame) / c.sampleRate;
  EXPECT_NEAR(double(info.frames.size()) * c.samplesPerFrame / c.sampleRate, probed, frameSeconds / 2);
  EXPECT_NEAR(info.duration, probed, frameSeconds / 2);
}

// -t makes lame write no Xing/Info frame. --pad-id3v2-size fixes the tag's padding, and the test
// expects the first frame at the tag's end.
INSTANTIATE_TEST_SUITE_P(
    Encodings, Mp3FromLame,
    testing::Values(EncodedCase{"Cbr128Stereo44k", "-r 44100 -c 2", "1.3", "-b 128", 44100, 2, 1152, true, false},
                    EncodedCase{"VbrStereo44k", "-r 44100 -c 2", "1.3", "-V 4", 44100, 2, 1152, true, false},
                    EncodedCase{"VbrMono22k", "-r 22050 -c 1", "0.7", "-V 5", 22050, 1, 576, true, false},
                    EncodedCase{"Cbr8kMpeg25TooSmallForVbrHeader", "-r 8000 -c 1", "0.9", "-b 8", 8000, 1, 576, false, false},
                    EncodedCase{"WithoutVbrHeader", "-r 32000 -c 2", "0.5", "-b 96 -t", 32000, 2, 1152, false, false},
                    EncodedCase{"WithId3Tags", "-r 44100 -c 1", "0.4", "-b 64 --add-id3v2 --pad-id3v2-size 4086 --tt Title --ta Artist", 44100, 1, 1152, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mp3Read, FileErrorsNameTheFile) {
  // An MP3 read of a JPEG fixture must fail with the path prefix and the two-headers reason,
  // matched exactly.
  test::expectError<SwfError>([] { readMp3File("tests/data/media/baseline.jpg"); },
                              "tests/data/media/baseline.jpg: no MPEG audio frames found (no two consecutive valid frame headers)",
                              true);
}

} // namespace
} // namespace movelle::swf

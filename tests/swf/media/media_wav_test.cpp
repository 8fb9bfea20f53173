/*
 * Tests of the wave reader and the sound layer above it. They cover hand-built RIFF files (chunk
 * offsets, sizes and sample counts), refusals of broken files, sox-made files at each SWF rate,
 * and the SWF description that swfSoundFacts derives. Further tests cover the choice between wave
 * and MP3 by content and file name, and stored fixtures matched to a media prober. riff assembles
 * chunks into a file, format builds the fmt chunk body, and mp3Frames fills a data chunk with MPEG
 * frames. readWav works on bytes; readSoundFile takes a path and adds the SWF description in its
 * swf member.
 */
#include "swf/media/sound_reader.h"
#include "swf/media/wav_reader.h"

#include "media_test_support.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

using test::putLe;
using test::putText;

// declaredSize replaces only the size field; the bytes written are still those of data, so a chunk
// can claim more or less than it holds.
struct Chunk {
  std::string id;
  std::vector<std::uint8_t> data;
  std::int64_t declaredSize = -1; // -1: the data's size
};

// A RIFF WAVE file of the chunks (odd sizes padded); `riffSize` -1 gives the true size.
std::vector<std::uint8_t> riff(const std::vector<Chunk>& chunks, std::int64_t riffSize = -1) {
  // The RIFF header takes 12 bytes (id, size, WAVE) and each chunk header 8, so the first chunk's
  // data sits at offset 20.
  std::vector<std::uint8_t> body;
  putText(body, "WAVE");
  for (const Chunk& c : chunks) {
    putText(body, c.id);
    putLe(body, c.declaredSize >= 0 ? std::uint64_t(c.declaredSize) : c.data.size(), 4);
    body.insert(body.end(), c.data.begin(), c.data.end());
    // The pad byte depends on the real data size, never the declared one: a 3-byte chunk occupies
    // 8 + 3 + 1 bytes.
    if (c.data.size() & 1) body.push_back(0);
  }
  std::vector<std::uint8_t> out;
  putText(out, "RIFF");
  // The RIFF size counts the body from WAVE on, not the 8 bytes before it.
  putLe(out, riffSize >= 0 ? std::uint64_t(riffSize) : body.size(), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                                 std::uint16_t blockAlign, const std::vector<std::uint8_t>& extra = {}) {
  // Base layout of 16 bytes: tag, channels, rate, byte rate as rate × blockAlign, blockAlign and
  // bits. A non-empty extra adds a 2-byte size and its bytes, so 22 extra bytes make a 40-byte
  // body.
  std::vector<std::uint8_t> out;
  putLe(out, tag, 2);
  putLe(out, channels, 2);
  putLe(out, rate, 4);
  putLe(out, rate * blockAlign, 4);
  putLe(out, blockAlign, 2);
  putLe(out, bits, 2);
  if (!extra.empty()) {
    putLe(out, extra.size(), 2);
    out.insert(out.end(), extra.begin(), extra.end());
  }
  return out;
}

std::vector<std::uint8_t> mp3Frames(std::size_t count) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < count; ++i) {
    out.insert(out.end(), {0xFF, 0xFB, 0x90, 0x00});
    // Each frame is an MPEG 1 layer III header followed by zeros up to 417 bytes, the size that
    // header decodes to.
    out.insert(out.end(), 413, 0);
  }
  return out;
}

TEST(WavRead, WalksChunksToFormatAndData) {
  const auto pcm16Stereo = format(kWavePcm, 2, 22050, 16, 4);
  // The extensible extra holds valid bits, channel mask and a sub-format whose first two bytes are
  // the PCM tag; the reader must report that tag, not the extensible one.
  std::vector<std::uint8_t> extensible;
  putLe(extensible, 16, 2); // valid bits
  putLe(extensible, 3, 4);  // channel mask
  putLe(extensible, kWavePcm, 2);
  extensible.insert(extensible.end(), 14, 0xAA); // the rest of the sub-format GUID
  std::vector<std::uint8_t> adpcmExtra;
  putLe(adpcmExtra, 500, 2); // samples per block
  std::vector<std::uint8_t> fact;
  putLe(fact, 1234, 4);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint16_t formatTag;
    std::uint64_t formatOffset, dataOffset, dataSize, sampleCount;
    bool dataCut;
  };
  // Offsets start at 20. After a 16-byte fmt the data header is at 36 and its data at 44. In the
  // second case LIST ends at 30, junk with its pad byte ends at 42, fmt data starts at 50 and data
  // at 74. The 40-byte extensible fmt puts data at 68. The 20-byte ADPCM fmt puts fact at 40 and
  // data at 60, or data at 48 without fact.
  const Case cases[] = {
      {"format then data", riff({{"fmt ", pcm16Stereo}, {"data", std::vector<std::uint8_t>(400, 0)}}), kWavePcm, 20, 44, 400, 100, false},
      {"list and odd-sized chunks first",
       riff({{"LIST", std::vector<std::uint8_t>(10, 1)}, {"junk", {1, 2, 3}}, {"fmt ", pcm16Stereo}, {"data", std::vector<std::uint8_t>(8, 0)}}),
       kWavePcm, 50, 74, 8, 2, false},
      {"data before format", riff({{"data", std::vector<std::uint8_t>(12, 0)}, {"fmt ", pcm16Stereo}}), kWavePcm, 40, 20, 12, 3, false},
      {"data longer than the file", riff({{"fmt ", pcm16Stereo}, {"data", std::vector<std::uint8_t>(40, 0), 4000}}), kWavePcm, 20, 44, 40, 10, true},
      {"streamed: RIFF size 0, data size FFFFFFFF",
       riff({{"fmt ", pcm16Stereo}, {"data", std::vector<std::uint8_t>(16, 0), 0xFFFFFFFF}}, 0), kWavePcm, 20, 44, 16, 4, true},
      {"extensible PCM", riff({{"fmt ", format(kWaveExtensible, 2, 22050, 16, 4, extensible)}, {"data", std::vector<std::uint8_t>(8, 0)}}),
       kWavePcm, 20, 68, 8, 2, false},
      {"ADPCM counted by its fact chunk",
       riff({{"fmt ", format(kWaveMsAdpcm, 1, 22050, 4, 256, adpcmExtra)}, {"fact", fact}, {"data", std::vector<std::uint8_t>(512, 0)}}),
       kWaveMsAdpcm, 20, 60, 512, 1234, false},
      {"ADPCM counted by blocks",
       riff({{"fmt ", format(kWaveMsAdpcm, 1, 22050, 4, 256, adpcmExtra)}, {"data", std::vector<std::uint8_t>(512, 0)}}),
       kWaveMsAdpcm, 20, 48, 512, 1000, false},
      {"MPEG layer III frames", riff({{"fmt ", format(kWaveMpegLayer3, 2, 44100, 0, 1)}, {"data", mp3Frames(3)}}),
       kWaveMpegLayer3, 20, 44, 3 * 417, 3 * 1152, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // PCM counts are dataSize / blockAlign, e.g. 400 / 4 = 100. ADPCM takes 1234 from fact, or
    // else 512 / 256 = 2 blocks of 500 samples for 1000. Declared sizes past the file shrink to
    // the bytes present and set dataCut.
    const WavInfo info = readWav(c.bytes);
    EXPECT_EQ(info.formatTag, c.formatTag);
    EXPECT_EQ(info.formatOffset, c.formatOffset);
    EXPECT_EQ(info.dataOffset, c.dataOffset);
    EXPECT_EQ(info.dataSize, c.dataSize);
    EXPECT_EQ(info.sampleCount, c.sampleCount);
    EXPECT_EQ(info.dataCut, c.dataCut);
    // Duration uses the sample rate of the MPEG frames when the data holds MPEG audio, and the fmt
    // rate otherwise.
    EXPECT_DOUBLE_EQ(info.duration, double(info.sampleCount) / (info.mpeg ? info.mpeg->sampleRate : info.sampleRate));
    if (info.mpeg) {
      // The frames are 417 bytes each, so the third begins 834 bytes into the data chunk.
      ASSERT_EQ(info.mpeg->frames.size(), 3u);
      EXPECT_EQ(info.mpeg->frames[0].offset, c.dataOffset); // file offsets, inside the data chunk
      EXPECT_EQ(info.mpeg->frames[2].offset, c.dataOffset + 2 * 417);
    }
  }
}

TEST(WavRead, RefusesFilesWithoutUsableChunks) {
  const auto pcm = format(kWavePcm, 1, 11025, 8, 1);
  auto avi = riff({{"fmt ", pcm}});
  // Bytes 8 to 11 are the WAVE form type; overwriting them turns the same RIFF file into an AVI
  // one.
  avi[8] = 'A', avi[9] = 'V', avi[10] = 'I', avi[11] = ' ';
  // The short fmt holds 10 of the 16 base bytes, the fmt declared as 100 bytes has only 16 behind
  // it, and the MPEG case's 900 zero bytes hold no frame header.
  test::expectEachRefused<SwfError>({
      {"empty", {}, "not a wave file"},
      {"an AVI file", avi, "not a wave file"},
      {"no format chunk", riff({{"data", {1, 2}}}), "no format chunk"},
      {"no data chunk", riff({{"fmt ", pcm}}), "no data chunk"},
      {"format chunk of 10 bytes", riff({{"fmt ", std::vector<std::uint8_t>(10, 1)}, {"data", {}}}), "too short"},
      {"format chunk past the end", riff({{"fmt ", pcm, 100}}), "runs past the end"},
      {"no channels", riff({{"fmt ", format(kWavePcm, 0, 11025, 8, 1)}, {"data", {}}}), "no channels"},
      {"sample rate 0", riff({{"fmt ", format(kWavePcm, 1, 0, 8, 1)}, {"data", {}}}), "sample rate of 0"},
      {"MPEG data without frames", riff({{"fmt ", format(kWaveMpegLayer3, 2, 44100, 0, 1)}, {"data", std::vector<std::uint8_t>(900, 0)}}),
       "no MPEG audio frames found"},
  }, [](const auto& bytes) { readWav(bytes); });
}

// Sox makes 8- and 16-bit mono and stereo files at the four SWF rates; each reports its layout
// and the SWF description.
TEST(WavRead, SoxFilesAtEachSwfRate) {
  MOVELLE_REQUIRE_TOOL("sox");
  test::ScratchFolder folder;
  // rateCode indexes rates and must equal the SWF rate code reported, so codes 0 to 3 stand for
  // 5512, 11025, 22050 and 44100 Hz.
  const std::uint32_t rates[] = {5512, 11025, 22050, 44100};
  for (std::uint8_t rateCode = 0; rateCode < 4; ++rateCode) {
    for (std::uint16_t bits : {8, 16}) {
      for (std::uint16_t channels : {1, 2}) {
        const std::uint32_t rate = rates[rateCode];
        SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(bits) + " bits, " + std::to_string(channels) + " channels");
        const std::string path = folder.file("s.wav");
        // In sox, 1000s means 1000 samples, so every file holds exactly 1000 sample frames
        // whatever the rate; dataSize is then 1000 × channels × bits / 8, e.g. 4000 for 16-bit
        // stereo.
        test::runTool("sox -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -n -b " + std::to_string(bits) +
                      " " + path + " synth 1000s sine 300");
        const SoundInfo sound = readSoundFile(path);
        EXPECT_EQ(sound.formatTag, kWavePcm);
        EXPECT_EQ(sound.channels, channels);
        EXPECT_EQ(sound.sampleRate, rate);
        EXPECT_EQ(sound.bitsPerSample, bits);
        EXPECT_EQ(sound.sampleCount, 1000u);
        EXPECT_EQ(sound.dataSize, 1000u * channels * bits / 8);
        const auto bytes = test::readBytes(path);
        ASSERT_GE(sound.dataOffset, 8u);
        // The 4 bytes starting 8 before dataOffset must spell data, the id of the chunk whose
        // payload the offset points at.
        EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(sound.dataOffset) - 8,
                              bytes.begin() + static_cast<std::ptrdiff_t>(sound.dataOffset) - 4), "data");
        EXPECT_EQ(sound.swf.format, kSwfSoundUncompressed);
        EXPECT_EQ(sound.swf.rate, rateCode);
        EXPECT_EQ(sound.swf.is16Bit, bits == 16);
        EXPECT_EQ(sound.swf.isStereo, channels == 2);
        EXPECT_EQ(sound.swf.sampleCount, 1000u);
        EXPECT_TRUE(sound.swf.exactRate);
        EXPECT_EQ(sound.swf.unsupported, "");
      }
    }
  }
}

// SoundInfo is filled by hand so swfSoundFacts is tested alone; the sample count of 77 must pass
// through unchanged.
TEST(SwfSoundFacts, DescribeFormatRateAndWhatCannotBeEmbedded) {
  struct Case {
    const char* name;
    std::uint16_t formatTag, channels;
    std::uint32_t sampleRate;
    std::uint16_t bits;
    std::uint8_t layer;
    std::uint8_t format, rate;
    bool is16Bit, exactRate;
    const char* unsupported; // "" when embeddable
  };
  // 22000 Hz keeps the exact flag; 24000 and 8000 get codes 2 and 0 with exactRate false; 48000
  // gets code 0 and a reason. IEEE float is named in its reason by its tag number, 3.
  const Case cases[] = {
      {"PCM 22.05 kHz", kWavePcm, 2, 22050, 16, 0, kSwfSoundUncompressed, 2, true, true, ""},
      {"PCM 22 kHz is close enough", kWavePcm, 1, 22000, 8, 0, kSwfSoundUncompressed, 2, false, true, ""},
      {"PCM 24 kHz keeps the 22 kHz code but plays slow", kWavePcm, 1, 24000, 16, 0, kSwfSoundUncompressed, 2, true, false, ""},
      {"PCM 8 kHz keeps the 5.5 kHz code but plays slow", kWavePcm, 1, 8000, 16, 0, kSwfSoundUncompressed, 0, true, false, ""},
      {"PCM 48 kHz has no code", kWavePcm, 2, 48000, 16, 0, kSwfSoundUncompressed, 0, true, false, "48000 Hz has no SWF rate"},
      {"24-bit PCM", kWavePcm, 2, 44100, 24, 0, kSwfSoundUncompressed, 3, true, true, "24-bit samples"},
      {"six channels", kWavePcm, 6, 44100, 16, 0, kSwfSoundUncompressed, 3, true, true, "6 channels"},
      {"Microsoft ADPCM", kWaveMsAdpcm, 1, 22050, 4, 0, kSwfSoundAdpcm, 2, true, true, "ADPCM"},
      {"IEEE float", kWaveIeeeFloat, 1, 44100, 32, 0, kSwfSoundUncompressed, 3, true, true, "wave format 3"},
      {"bare MP3", kBareMp3FormatTag, 2, 44100, 16, 3, kSwfSoundMp3, 3, true, true, ""},
      {"MP3 in a wave file", kWaveMpegLayer3, 1, 11025, 16, 3, kSwfSoundMp3, 1, true, true, ""},
      {"MPEG layer II in a wave file", kWaveMpeg, 2, 44100, 16, 2, kSwfSoundMp3, 3, true, true, "layer 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundInfo sound;
    sound.formatTag = c.formatTag;
    sound.channels = c.channels;
    sound.sampleRate = c.sampleRate;
    sound.bitsPerSample = c.bits;
    sound.mpegLayer = c.layer;
    sound.sampleCount = 77;
    const SwfSoundFacts facts = swfSoundFacts(sound);
    EXPECT_EQ(facts.format, c.format);
    EXPECT_EQ(facts.rate, c.rate);
    EXPECT_EQ(facts.is16Bit, c.is16Bit);
    // isStereo is expected only for exactly two channels, so six channels report false.
    EXPECT_EQ(facts.isStereo, c.channels == 2);
    EXPECT_EQ(facts.exactRate, c.exactRate);
    EXPECT_EQ(facts.sampleCount, 77u);
    // An empty expected reason means embeddable and requires an empty string; otherwise the reason
    // need only contain the expected words.
    if (*c.unsupported) {
      EXPECT_NE(facts.unsupported.find(c.unsupported), std::string::npos) << facts.unsupported;
    } else {
      EXPECT_EQ(facts.unsupported, "");
    }
  }
}

// Wave files are recognised by content under any name, MP3 data only under a .mp3 name in any
// letter case; formatTag 0 marks the cases that must fail with the exact message.
TEST(SoundFile, ContentDecidesWaveAndTheNameDecidesMp3) {
  test::ScratchFolder folder;
  // 100 bytes of 128, the silent level of 8-bit unsigned PCM.
  const auto wave = riff({{"fmt ", format(kWavePcm, 1, 11025, 8, 1)}, {"data", std::vector<std::uint8_t>(100, 128)}});
  const auto mp3 = mp3Frames(4);
  struct Case {
    const char* name;
    const char* file;
    const std::vector<std::uint8_t>* bytes;
    std::uint16_t formatTag; // 0: an error is expected
  };
  const Case cases[] = {
      {"wave", "a.wav", &wave, kWavePcm},
      {"wave named .mp3", "b.mp3", &wave, kWavePcm},
      {"MP3 named in capitals", "c.MP3", &mp3, kBareMp3FormatTag},
      {"MP3 named .wav", "d.wav", &mp3, 0},
      {"MP3 named .ogg", "e.ogg", &mp3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.file(c.file);
    test::writeBytes(path, *c.bytes);
    if (!c.formatTag) {
      test::expectError<SwfError>([&] { readSoundFile(path); },
                                  path + ": not a sound file this program reads (a wave file or an MP3 file named .mp3)", true);
      continue;
    }
    const SoundInfo sound = readSoundFile(path);
    EXPECT_EQ(sound.formatTag, c.formatTag);
    if (c.formatTag == kBareMp3FormatTag) {
      // The whole file is the sound data; the frame list gives the layout.
      EXPECT_EQ(sound.dataOffset, 0u);
      EXPECT_EQ(sound.dataSize, mp3.size());
      // Four 417-byte frames at 128 kbit/s give 4 × 1152 = 4608 samples.
      EXPECT_EQ(sound.frameCount(), 4u);
      EXPECT_EQ(sound.frameSize, 417u);
      EXPECT_EQ(sound.samplesPerFrame, 1152u);
      EXPECT_EQ(sound.sampleCount, 4u * 1152);
      EXPECT_EQ(sound.bitrate, 128u);
      EXPECT_EQ(sound.swf.format, kSwfSoundMp3);
    }
  }
}

// The small fixtures (also the fuzz starting inputs) read as the media prober reports them.
TEST(SoundFile, FixturesReadAsProbed) {
  struct Case {
    const char* file;
    std::uint16_t formatTag, channels;
    std::uint32_t sampleRate;
    std::uint64_t sampleCount;
    std::size_t frameCount;
    std::uint8_t swfRate;
    bool embeddable;
  };
  // frameCount is 0 for the PCM and ADPCM waves, which have no frame list; the 8000 Hz MPEG
  // fixtures give 6 × 576 = 3456 samples and SWF code 0.
  const Case cases[] = {
      {"pcm8-mono.wav", kWavePcm, 1, 11025, 40, 0, 1, true},
      {"pcm16-stereo.wav", kWavePcm, 2, 22050, 20, 0, 2, true},
      {"adpcm.wav", kWaveMsAdpcm, 1, 22050, 600, 0, 2, false}, // its fact chunk's count
      {"mp3-in-wave.wav", kWaveMpegLayer3, 1, 8000, 6 * 576, 6, 0, true},
      {"mpeg25-8k.mp3", kBareMp3FormatTag, 1, 8000, 6 * 576, 6, 0, true},
      {"vbr-22k-mono.mp3", kBareMp3FormatTag, 1, 22050, 8 * 576, 8, 2, true},
      // The prober counts the ID3v1 tag as audio here (no VBR header to tell); these are 7 frames.
      {"tagged-16k.mp3", kBareMp3FormatTag, 1, 16000, 7 * 576, 7, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const SoundInfo sound = readSoundFile(std::string("tests/data/media/") + c.file);
    EXPECT_EQ(sound.formatTag, c.formatTag);
    EXPECT_EQ(sound.channels, c.channels);
    EXPECT_EQ(sound.sampleRate, c.sampleRate);
    EXPECT_EQ(sound.sampleCount, c.sampleCount);
    EXPECT_EQ(sound.frameCount(), c.frameCount);
    EXPECT_EQ(sound.swf.rate, c.swfRate);
    EXPECT_EQ(sound.swf.unsupported.empty(), c.embeddable) << sound.swf.unsupported;
  }
  // The tagged fixture's ID3v2 text fields are read back, and its tag again ends where the first
  // frame starts.
  const Mp3Info tagged = readMp3File("tests/data/media/tagged-16k.mp3");
  ASSERT_TRUE(tagged.id3v2);
  EXPECT_EQ(tagged.id3v2->title, "Title");
  EXPECT_EQ(tagged.id3v2->artist, "Artist");
  EXPECT_EQ(tagged.id3v2->genre, "Rock");
  EXPECT_EQ(tagged.firstFramePosition, tagged.id3v2->size);
}

} // namespace
} // namespace movelle::swf

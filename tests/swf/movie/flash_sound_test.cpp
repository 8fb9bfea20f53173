// Sounds: event sound data copied from the file, streamed blocks holding exactly the samples of
// their frame (PCM) or the whole MP3 frames due by then, and refused files.
#include "../media/media_test_support.h"

#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_sound.h"
#include "swf/format/swf_error.h"

#include <gtest/gtest.h>

#include <cmath>

namespace movelle::swf {
namespace {

// Reads a little-endian 16-bit value; in an MP3 stream block, the first two bytes are its sample
// count.
uint16_t word(const std::vector<uint8_t>& data, size_t at) { return uint16_t(data[at] | (data[at + 1] << 8)); }

// A sine tone as a wave file and as an MP3 made from it, in `folder`.
struct ToneFiles {
  std::string wav, mp3;
};
// Needs both sox and lame installed; the MP3 is encoded from the wave file just made.
ToneFiles makeTone(const test::ScratchFolder& folder, const std::string& soxFormat, double seconds, int kbps) {
  ToneFiles files{folder.file("tone.wav"), folder.file("tone.mp3")};
  test::runTool("sox -n " + soxFormat + " " + files.wav + " synth " + std::to_string(seconds) + " sine 440");
  test::runTool("lame --quiet -b " + std::to_string(kbps) + " " + files.wav + " " + files.mp3);
  return files;
}

struct PcmCase {
  int rate, channels, bits;
  float fps;
  // headSamples is the per-frame sample count the stream head should give, rate / fps rounded
  // down. format is the SWF compression code: 3 for little-endian PCM and 0 for the 8-bit case.
  uint16_t headSamples;
  uint8_t format;
};

TEST(FlashSound, PcmStreamBlocksHoldTheirFrameSamplesWithoutDrift) {
  MOVELLE_REQUIRE_TOOL("sox");
  test::ScratchFolder folder;
  const PcmCase cases[] = {
      {22050, 1, 16, 12, 1837, 3}, // 1837.5 samples per frame
      {44100, 2, 16, 12, 3675, 3},
      {11025, 1, 8, 10, 1102, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " + std::to_string(c.bits) + " bit");
    const std::string path = folder.file("tone" + std::to_string(c.rate) + ".wav");
    test::runTool("sox -n -r " + std::to_string(c.rate) + " -c " + std::to_string(c.channels) + " -b " +
                  std::to_string(c.bits) + " " + path + " synth 1.0 sine 440");
    TFlashSound sound(path);
    ASSERT_FALSE(sound.Empty());
    const uint64_t samples = sound.Sound()->info.sampleCount;
    // Bytes per sample across all channels: for example 2 channels × 16 bits / 8 = 4.
    const size_t align = size_t(c.channels) * c.bits / 8;
    TFlashSoundStream stream(sound);
    const auto head = std::get<TSWFSoundStreamHead>(stream.Head(c.fps));
    EXPECT_EQ(head.SampleCount, c.headSamples);
    EXPECT_EQ(head.StreamCompression, c.format);
    // Every block of a whole second holds the samples due by its frame; the data come back whole.
    std::vector<uint8_t> streamed;
    uint32_t frame = 1;
    // Frames count from 1; the loop ends at the first frame that gets no block, so frame ends one
    // past the last block.
    for (; auto block = stream.BlockForFrame(frame, c.fps); ++frame) {
      const auto& data = std::get<TSWFSoundStreamBlock>(*block).Data;
      // Taking the difference of cumulative counts keeps fractional rates such as 1837.5 samples
      // per frame from adding up a drift over many frames.
      const uint64_t due = TFlashSoundStream::SamplesBefore(frame, c.rate, c.fps) -
                           TFlashSoundStream::SamplesBefore(frame - 1, c.rate, c.fps);
      EXPECT_EQ(data.size(), due * align) << "frame " << frame;
      streamed.insert(streamed.end(), data.begin(), data.end());
    }
    // A one-second tone needs exactly ceil(fps) blocks: 12 at 12 fps, 10 at 10 fps.
    EXPECT_EQ(frame - 1, static_cast<uint32_t>(std::ceil(c.fps)));
    const auto file = test::readBytes(path);
    const size_t dataBytes = samples * align;
    // The streamed bytes must start with the file's sample data, which begins at dataOffset.
    ASSERT_GE(streamed.size(), dataBytes);
    const auto data = file.begin() + static_cast<std::ptrdiff_t>(sound.Sound()->info.dataOffset);
    EXPECT_TRUE(std::equal(data, data + static_cast<std::ptrdiff_t>(dataBytes), streamed.begin()));
  }
}

TEST(FlashSound, Mp3StreamCarriesEveryFrameOnceAndKeepsPace) {
  MOVELLE_REQUIRE_TOOL("sox");
  MOVELLE_REQUIRE_TOOL("lame");
  test::ScratchFolder folder;
  const std::string mp3 = makeTone(folder, "-r 44100 -c 2 -b 16", 2.0, 128).mp3;
  TFlashSound sound(mp3);
  const SoundInfo& info = sound.Sound()->info;
  const float fps = 12;
  TFlashSoundStream stream(sound);
  uint64_t samples = 0, bytes = 0;
  uint32_t frame = 1;
  for (; auto block = stream.BlockForFrame(frame, fps); ++frame) {
    const auto& data = std::get<TSWFSoundStreamBlock>(*block).Data;
    ASSERT_GE(data.size(), 4u);
    const uint16_t count = word(data, 0);
    // A block only carries whole MP3 frames, so its count is a multiple of the frame size in
    // samples.
    EXPECT_EQ(count % info.samplesPerFrame, 0u);
    // Never more than one MP3 frame ahead of or behind the movie.
    const uint64_t due = TFlashSoundStream::SamplesBefore(frame, info.sampleRate, fps);
    samples += count;
    // The stream may run ahead of the movie by at most one MP3 frame plus the sound's seek
    // samples.
    EXPECT_LE(samples, due + info.samplesPerFrame + sound.Sound()->SeekSamples) << "frame " << frame;
    // The lower bound holds only while samples are still left; after the last frame, the total
    // stops growing.
    if (samples < info.sampleCount) {
      EXPECT_GE(samples + info.samplesPerFrame, due) << "frame " << frame;
    }
    // Each block has 4 header bytes before the MP3 frames.
    bytes += data.size() - 4;
  }
  EXPECT_EQ(samples, info.sampleCount);
  uint64_t frameBytes = 0;
  for (const auto& f : info.frames) frameBytes += f.size;
  // Byte totals that match, together with matching sample totals, show that each MP3 frame was
  // streamed once.
  EXPECT_EQ(bytes, frameBytes);
  const double movieSeconds = (frame - 1) / fps, soundSeconds = double(info.sampleCount) / info.sampleRate;
  EXPECT_NEAR(movieSeconds, soundSeconds, 1.0 / fps);
}

TEST(FlashSound, StreamedMp3MovieLastsAsLongAsItsSourceForFfmpeg) {
  MOVELLE_REQUIRE_TOOL("sox");
  MOVELLE_REQUIRE_TOOL("lame");
  MOVELLE_REQUIRE_TOOL("ffprobe");
  test::ScratchFolder folder;
  const std::string mp3 = makeTone(folder, "-r 22050 -c 1 -b 16", 3.0, 64).mp3, swf = folder.file("movie.swf");
  const float fps = 12;
  TFlashMovie movie(0, 0, 100, 100, fps, true);
  TFlashSound sound(mp3);
  auto stream = std::make_unique<TFlashSoundStream>(sound);
  uint32_t frames = 1;
  while (stream->BlockForFrame(frames, fps)) ++frames;
  movie.SetStreamSound(std::move(stream));
  for (uint32_t i = 1; i < frames; ++i) movie.ShowFrame();
  movie.SaveToFile(swf);
  // ffprobe measures both durations, so the result does not depend on this code's own reading of
  // the files.
  const double source = std::stod(test::runTool("ffprobe -v error -show_entries format=duration -of csv=p=0 " + mp3));
  const double streamed = std::stod(test::runTool("ffprobe -v error -show_entries format=duration -of csv=p=0 " + swf));
  std::printf("mp3 %.3f s, streamed in the movie %.3f s\n", source, streamed);
  EXPECT_NEAR(streamed, source, 1.0 / fps);
}

TEST(FlashSound, EventSoundCopiesTheSoundData) {
  MOVELLE_REQUIRE_TOOL("sox");
  MOVELLE_REQUIRE_TOOL("lame");
  test::ScratchFolder folder;
  const auto [wav, mp3] = makeTone(folder, "-r 22050 -c 1 -b 16", 0.3, 64);
  for (const std::string& path : {wav, mp3}) {
    SCOPED_TRACE(path);
    TFlashMovie movie(0, 0, 100, 100, 12, true);
    auto& sound = movie.AddIdentified(std::make_unique<TFlashSound>(path));
    ASSERT_NE(sound.StartSound(), nullptr);
    std::vector<TSWFTag> tags;
    sound.Emit(tags, 8);
    const auto& tag = std::get<TSWFDefineSound>(tags.at(0));
    const SoundInfo& info = sound.Sound()->info;
    const auto file = test::readBytes(path);
    // Rate code 2 is SWF's 22 kHz, the rate the tone was made with.
    EXPECT_EQ(tag.Rate, 2);
    EXPECT_TRUE(tag.Is16Bit);
    EXPECT_EQ(tag.SampleCount, info.sampleCount);
    EXPECT_EQ(sound.MinVersion(), 4);
    if (path == wav) {
      EXPECT_EQ(tag.Format, 3); // the file's samples are little-endian
      EXPECT_EQ(tag.SoundData, std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(info.dataOffset),
                                                    file.begin() + static_cast<std::ptrdiff_t>(info.dataOffset + info.dataSize)));
    } else {
      EXPECT_EQ(tag.Format, 2);
      const auto& first = info.frames.front();
      // In the MP3 case, the sound data has 2 bytes before the first MP3 frame, which is copied
      // byte for byte from the file.
      ASSERT_GT(tag.SoundData.size(), 2 + first.size);
      EXPECT_TRUE(std::equal(tag.SoundData.begin() + 2, tag.SoundData.begin() + 2 + first.size,
                             file.begin() + static_cast<std::ptrdiff_t>(first.offset)));
    }
  }
}

TEST(FlashSound, MissingFileLeavesTheSoundEmptyAndBadFilesAreRefusedByName) {
  test::ScratchFolder folder;
  // A missing file does not throw; the sound is only left empty.
  EXPECT_TRUE(TFlashSound(folder.file("absent.wav")).Empty());
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"empty.wav", {}}, {"cut.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A'}}, {"noise.mp3", std::vector<uint8_t>(500, 0x42)}};
  for (const auto& c : cases) {
    test::writeBytes(folder.file(c.name), c.bytes);
    test::expectError<SwfError>([&] { TFlashSound sound(folder.file(c.name)); }, c.name);
  }
}

} // namespace
} // namespace movelle::swf

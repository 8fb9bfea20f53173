/*
 * Turns a WAV or MP3 file into SWF sound tags. LoadFromFile reads the file's facts once into a
 * shared, read-only LoadedSound. TFlashSound writes the data whole as an event sound;
 * TFlashSoundStream shares the same data and cuts it into one block per movie frame. Sample
 * positions come from SamplesBefore, computed from the frame count each time so rounding never
 * builds up. MP3 blocks carry whole MP3 frames plus a seek, PCM blocks the exact sample range, and
 * bytes are reread from the file whenever a tag is built.
 */
#include "swf/movie/flash_sound.h"

#include "swf/movie/flash_movie.h"
#include "swf/format/swf_error.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace movelle::swf {
namespace {

constexpr uint8_t kSwfSoundLittleEndian = 3;
constexpr uint16_t kSoundStreamHead2 = 45;
// An event sound is held in memory while the movie is written; larger data are refused.
constexpr uint64_t kMaxEventSoundBytes = uint64_t(1) << 28;

// Little-endian: 0x1234 is written as 0x34 then 0x12.
void appendWord(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// Copies [offset, offset + count) of the source into `out`; short data are zero-padded.
void appendBytes(FileSource& source, uint64_t offset, size_t count, std::vector<uint8_t>& out) {
  while (count > 0) {
    // Reads pieces of at most 64 KiB. An empty piece ends the copy early and the rest is filled
    // with zeros, so `out` always grows by exactly `count` bytes.
    const auto piece = source.read(offset, std::min<size_t>(count, 1 << 16));
    if (piece.empty()) break;
    out.insert(out.end(), piece.begin(), piece.end());
    offset += piece.size();
    count -= piece.size();
  }
  out.insert(out.end(), count, 0);
}

uint32_t bytesPerSampleFrame(const SoundInfo& info) {
  // Bytes of one sample across all channels: stereo 16-bit gives 4 and mono 8-bit gives 1. The
  // floor of 1 keeps division by it defined.
  return std::max<uint32_t>(1, uint32_t(info.channels) * ((info.bitsPerSample + 7) / 8));
}

} // namespace

TFlashSound::TFlashSound(const std::string& path) {
  std::error_code error;
  // With the error code, a failing existence check counts as a missing file instead of throwing.
  if (std::filesystem::exists(path, error)) LoadFromFile(path);
}

void TFlashSound::LoadFromFile(const std::string& path) {
  // Everything is checked before sound_ is replaced, so a load that throws leaves any earlier
  // sound in place.
  auto loaded = std::make_shared<LoadedSound>();
  loaded->path = path;
  loaded->info = readSoundFile(path);
  const SwfSoundFacts& facts = loaded->info.swf;
  if (!facts.unsupported.empty()) throw SwfError(path + ": " + facts.unsupported);
  if (facts.format == kSwfSoundAdpcm)
    throw SwfError(path + ": ADPCM data of a wave file cannot be embedded as it stands");
  // Only uncompressed 16-bit data switch to the little-endian code; other data keep the format as
  // read.
  loaded->Format = facts.format == kSwfSoundUncompressed && facts.is16Bit ? kSwfSoundLittleEndian : facts.format;
  // The encoder delay becomes the initial seek, capped at 32767 samples.
  loaded->SeekSamples = static_cast<int16_t>(std::min<uint32_t>(loaded->info.encoderDelay, INT16_MAX));
  sound_ = std::move(loaded);
}

int TFlashSound::MinVersion() const {
  if (!sound_) return 1;
  return sound_->Format == kSwfSoundMp3 || sound_->Format == kSwfSoundLittleEndian ? 4 : 1;
}

TSWFStartSound* TFlashSound::StartSound() {
  if (!Owner()) return nullptr;
  // The tag is added to the owner's current frame, and a pointer to its StartSound payload is
  // returned for editing.
  return std::get_if<TSWFStartSound>(&Owner()->AddTag(TSWFStartSound{CharacterID(), {}}).Tag);
}

void TFlashSound::Emit(std::vector<TSWFTag>& out, int) const {
  if (!sound_) return;
  const SoundInfo& info = sound_->info;
  TSWFDefineSound tag;
  tag.SoundId = CharacterID();
  tag.Format = sound_->Format;
  tag.Rate = info.swf.rate;
  tag.Is16Bit = info.swf.is16Bit;
  tag.Stereo = info.swf.isStereo;
  // Sample counts beyond 32 bits are capped.
  tag.SampleCount = static_cast<uint32_t>(std::min<uint64_t>(info.sampleCount, UINT32_MAX));
  withFileName(sound_->path, [&] {
    FileSource source(sound_->path);
    if (sound_->Format == kSwfSoundMp3) {
      // MP3 data begin with the seek-sample count as a word, followed by every listed MP3 frame in
      // order.
      appendWord(tag.SoundData, static_cast<uint16_t>(sound_->SeekSamples));
      for (const Mp3Frame& frame : info.frames) {
        // The limit is checked before each frame is appended, so the data never pass
        // kMaxEventSoundBytes.
        if (tag.SoundData.size() + frame.size > kMaxEventSoundBytes) throw SwfError("sound data too large to embed");
        appendBytes(source, frame.offset, frame.size, tag.SoundData);
      }
    } else {
      if (info.dataSize > kMaxEventSoundBytes) throw SwfError("sound data too large to embed");
      // Non-MP3 data copy the file's data range in one piece.
      appendBytes(source, info.dataOffset, static_cast<size_t>(info.dataSize), tag.SoundData);
    }
  });
  out.emplace_back(std::move(tag));
}

TFlashSoundStream::TFlashSoundStream(const TFlashSound& sound, uint32_t startFrame, bool loop)
    : sound_(sound.sound_), startFrame_(std::max<uint32_t>(startFrame, 1)), loop_(loop) {
  // Throwing here lets the other methods use sound_ without a check.
  if (!sound_) throw SwfError("a stream needs a loaded sound");
}

int TFlashSoundStream::MinVersion() const {
  return sound_->Format == kSwfSoundMp3 || sound_->Format == kSwfSoundLittleEndian ? 4 : 1;
}

uint64_t TFlashSoundStream::SamplesBefore(uint64_t frames, uint32_t sampleRate, float frameRate) {
  // A zero, negative or NaN frame rate gives 0 samples.
  if (!(frameRate > 0)) return 0;
  // The small epsilon keeps an exact result, such as 3 frames at 44100 Hz and 12 fps giving 11025,
  // from dropping to 11024 through floating-point error.
  return static_cast<uint64_t>(std::floor(double(frames) * sampleRate / frameRate + 1e-9));
}

TSWFTag TFlashSoundStream::Head(float frameRate) const {
  const SoundInfo& info = sound_->info;
  TSWFSoundStreamHead head;
  head.TagCode = kSoundStreamHead2;
  head.StreamCompression = sound_->Format;
  head.StreamRate = head.PlaybackRate = info.swf.rate;
  head.Stream16Bit = head.Playback16Bit = info.swf.is16Bit;
  head.StreamStereo = head.PlaybackStereo = info.swf.isStereo;
  // Samples per movie frame, capped to 16 bits: 44100 Hz at 12 fps gives 3675.
  head.SampleCount = static_cast<uint16_t>(std::min<uint64_t>(SamplesBefore(1, info.sampleRate, frameRate), UINT16_MAX));
  head.LatencySeek = 0;
  return head;
}

std::optional<TSWFTag> TFlashSoundStream::BlockForFrame(uint32_t frame, float frameRate) const {
  if (frame < startFrame_) return std::nullopt;
  // Frames count from the start frame: frame 5 of a stream starting at 3 is block index 2.
  const uint64_t index = frame - startFrame_;
  return withFileName(sound_->path, [&] {
    return sound_->Format == kSwfSoundMp3 ? mp3Block(index, frameRate) : pcmBlock(index, frameRate);
  });
}

std::span<const uint8_t> TFlashSoundStream::bytesAt(uint64_t offset, size_t count) const {
  // Opened on first use and kept for later blocks; the member is mutable because blocks are built
  // in const methods.
  if (!source_) source_ = std::make_unique<FileSource>(sound_->path);
  return source_->read(offset, count);
}

std::optional<TSWFTag> TFlashSoundStream::mp3Block(uint64_t index, float frameRate) const {
  const SoundInfo& info = sound_->info;
  const uint64_t frameCount = info.frames.size();
  const uint64_t perFrame = std::max<uint32_t>(info.samplesPerFrame, 1);
  // MP3 frames due by the end of a movie frame: all whose samples start before it ends, counting
  // the initial seek.
  const auto framesDue = [&](uint64_t movieFrames) -> uint64_t {
    const int64_t due = int64_t(SamplesBefore(movieFrames, info.sampleRate, frameRate)) + sound_->SeekSamples;
    // For example 1152 samples per MP3 frame, 44100 Hz, 12 fps and no seek: framesDue(1) = 3675 /
    // 1152 = 3 and framesDue(2) = 7350 / 1152 = 6.
    const uint64_t whole = due <= 0 ? 0 : uint64_t(due) / perFrame;
    // Without looping, the count stops at the number of frames in the file.
    return loop_ ? whole : std::min(whole, frameCount);
  };
  const uint64_t first = framesDue(index), last = framesDue(index + 1);
  // A non-looping stream ends once every MP3 frame has been written.
  if (!loop_ && first >= frameCount) return std::nullopt;
  if (frameCount == 0) return std::nullopt;
  TSWFSoundStreamBlock block;
  // A movie frame with no MP3 frame due still gets a block: the two words are a zero sample count
  // and a zero seek, with no data.
  if (last == first) {
    block.Data = {0, 0, 0, 0};
    return TSWFTag(block);
  }
  // Samples by which the movie frame starts after the first MP3 frame it carries. In the example
  // above, the second block starts at MP3 frame 3 (3456 samples) while the movie frame starts at
  // 3675, so the seek is 219.
  const int64_t seek = int64_t(SamplesBefore(index, info.sampleRate, frameRate)) + sound_->SeekSamples -
                       int64_t(first * perFrame);
  appendWord(block.Data, static_cast<uint16_t>(std::min<uint64_t>((last - first) * perFrame, UINT16_MAX)));
  appendWord(block.Data, static_cast<uint16_t>(static_cast<int16_t>(std::clamp<int64_t>(seek, INT16_MIN, INT16_MAX))));
  for (uint64_t i = first; i < last; ++i) {
    // The modulo wraps a looping stream back to the file's first frame.
    const Mp3Frame& mp3Frame = info.frames[i % frameCount];
    const auto bytes = bytesAt(mp3Frame.offset, mp3Frame.size);
    block.Data.insert(block.Data.end(), bytes.begin(), bytes.end());
    // Short reads are zero-padded to the frame's size.
    block.Data.insert(block.Data.end(), mp3Frame.size - bytes.size(), 0);
  }
  return TSWFTag(std::move(block));
}

std::optional<TSWFTag> TFlashSoundStream::pcmBlock(uint64_t index, float frameRate) const {
  const SoundInfo& info = sound_->info;
  const uint32_t align = bytesPerSampleFrame(info);
  // Whole sample frames present in both the declared count and the data range.
  const uint64_t total = std::min<uint64_t>(info.sampleCount, info.dataSize / align);
  const uint64_t first = SamplesBefore(index, info.sampleRate, frameRate);
  const uint64_t last = SamplesBefore(index + 1, info.sampleRate, frameRate);
  // Nothing is written for empty data, or once a non-looping stream has passed the end.
  if (total == 0 || (!loop_ && first >= total)) return std::nullopt;
  TSWFSoundStreamBlock block;
  block.Data.reserve((last - first) * align);
  // Copies runs of contiguous samples. In a looping stream of 5000 samples with 3675 per frame,
  // block 1 covers samples 3675..7350 as 1325 samples from 3675, then 2350 from 0.
  for (uint64_t sample = first; sample < last;) {
    uint64_t at = loop_ ? sample % total : sample;
    if (at >= total) {
      block.Data.insert(block.Data.end(), (last - sample) * align, 0); // silence after the end
      break;
    }
    const uint64_t run = std::min(last - sample, total - at);
    const auto bytes = bytesAt(info.dataOffset + at * align, static_cast<size_t>(run * align));
    block.Data.insert(block.Data.end(), bytes.begin(), bytes.end());
    block.Data.insert(block.Data.end(), run * align - bytes.size(), 0);
    sample += run;
  }
  return TSWFTag(std::move(block));
}

} // namespace movelle::swf

// Sounds of a movie: an event sound definition (DefineSound) and a sound streamed with the
// frames of a timeline (a head, then one block per frame).
#pragma once

#include "swf/movie/flash_object.h"
#include "swf/movie/flash_stream_source.h"
#include "swf/media/media_source.h"
#include "swf/media/sound_reader.h"

#include <memory>
#include <optional>
#include <string>

namespace movelle::swf {

class TFlashMovie;

// The facts both forms need, read once from a WAV or MP3 file.
struct LoadedSound {
  std::string path;
  SoundInfo info;
  uint8_t Format = 0; // SWF format: 3 for 16-bit PCM (the file's data are little-endian), else as read
  int16_t SeekSamples = 0;
};

class TFlashSound : public TFlashIDObject {
public:
  TFlashSound() = default;
  // Loads the file when it exists; a missing file leaves the sound empty.
  explicit TFlashSound(const std::string& path);

  // Throws SwfError naming the file when it cannot be read or its data cannot be embedded.
  void LoadFromFile(const std::string& path);
  bool Empty() const { return !sound_; }
  const LoadedSound* Sound() const { return sound_.get(); }

  // A StartSound tag for this sound in the owning movie's current frame, or none without owner.
  TSWFStartSound* StartSound();

  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;

private:
  std::shared_ptr<const LoadedSound> sound_;
  friend class TFlashSoundStream;
};

// Streams a loaded sound with a timeline's frames, from `startFrame` (1-based). MP3 blocks hold
// whole frames of the file's frame list; PCM blocks hold exactly the samples of their frame.
class TFlashSoundStream : public TFlashStreamSource {
public:
  explicit TFlashSoundStream(const TFlashSound& sound, uint32_t startFrame = 1, bool loop = false);

  int MinVersion() const override;
  TSWFTag Head(float frameRate) const override;
  std::optional<TSWFTag> BlockForFrame(uint32_t frame, float frameRate) const override;

  // Samples played before the end of `frames` frames of the stream (exact, no drift).
  static uint64_t SamplesBefore(uint64_t frames, uint32_t sampleRate, float frameRate);

private:
  std::optional<TSWFTag> mp3Block(uint64_t index, float frameRate) const;
  std::optional<TSWFTag> pcmBlock(uint64_t index, float frameRate) const;
  std::span<const uint8_t> bytesAt(uint64_t offset, size_t count) const;

  std::shared_ptr<const LoadedSound> sound_;
  uint32_t startFrame_;
  bool loop_;
  mutable std::unique_ptr<FileSource> source_; // opened on the first block
};

} // namespace movelle::swf

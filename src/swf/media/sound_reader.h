// The layout of a sound file as the sound definition needs it, whichever the container: a wave
// file (PCM, ADPCM or MPEG data) or a bare MP3 file; and how that data is described in SWF.
#pragma once

#include "swf/media/mp3_reader.h"
#include "swf/media/wav_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::swf {

// Format tag given to a bare MP3 file.
constexpr std::uint16_t kBareMp3FormatTag = 336;

// SWF sound format codes.
enum SwfSoundFormat : std::uint8_t { kSwfSoundUncompressed = 0, kSwfSoundAdpcm = 1, kSwfSoundMp3 = 2 };

struct SwfSoundFacts {
  std::uint8_t format = kSwfSoundUncompressed;
  std::uint8_t rate = 0; // 0 5.5 kHz, 1 11 kHz, 2 22 kHz, 3 44 kHz
  bool is16Bit = false;
  bool isStereo = false;
  std::uint64_t sampleCount = 0;
  // The sample rate is the nominal rate of `rate` (within 1 %); otherwise the sound would play at
  // the wrong speed unless it is resampled first.
  bool exactRate = false;
  // Empty when the data can be embedded as it stands; otherwise why not.
  std::string unsupported;
};

struct SoundInfo {
  std::uint16_t formatTag = 0; // 1 PCM, 2 ADPCM, 80 / 85 MPEG in a wave file, 336 bare MP3
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint64_t sampleCount = 0;
  double duration = 0;
  std::uint64_t formatOffset = 0, formatSize = 0;
  std::uint64_t dataOffset = 0, dataSize = 0; // the whole file for a bare MP3
  // MPEG data only.
  std::uint8_t mpegLayer = 0;
  std::uint32_t samplesPerFrame = 0;
  std::uint32_t frameSize = 0; // of the first audio frame
  std::uint32_t bitrate = 0;   // kbit/s
  std::uint16_t encoderDelay = 0; // silent samples the encoder put first (LAME extension), 0 when unknown
  std::vector<Mp3Frame> frames;
  SwfSoundFacts swf;

  std::size_t frameCount() const { return frames.size(); }
};

SoundInfo soundInfoFromWav(const WavInfo& wav);
SoundInfo soundInfoFromMp3(const Mp3Info& mp3);
SwfSoundFacts swfSoundFacts(const SoundInfo& sound);

// Reads a sound file: a RIFF WAVE file by its content whatever its name, otherwise an MPEG audio
// file when the name ends in ".mp3" (any case). Throws SwfError naming the file when it is
// neither or is malformed.
SoundInfo readSoundFile(const std::string& path);

} // namespace movelle::swf

// Wave (RIFF "WAVE") sound files: the format chunk and the data chunk, found by walking the RIFF
// chunks, and the sample count the sound definition needs.
#pragma once

#include "swf/media/media_source.h"
#include "swf/media/mp3_reader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace movelle::swf {

// Format tags of the "fmt " chunk.
enum WaveFormatTag : std::uint16_t {
  kWavePcm = 1,
  kWaveMsAdpcm = 2,
  kWaveIeeeFloat = 3,
  kWaveImaAdpcm = 0x11,
  kWaveMpeg = 80,
  kWaveMpegLayer3 = 85,
  kWaveExtensible = 0xFFFE,
};

struct WavInfo {
  std::uint16_t formatTag = 0;       // resolved: an extensible format gives its sub-format's tag
  std::uint16_t storedFormatTag = 0; // as stored in the chunk
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint32_t bytesPerSecond = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
  std::uint16_t samplesPerBlock = 0; // ADPCM formats
  std::uint64_t formatOffset = 0, formatSize = 0; // the "fmt " chunk's data
  std::uint64_t dataOffset = 0, dataSize = 0;     // the "data" chunk's data
  bool dataCut = false; // the data chunk claims more bytes than the file holds (size reduced)
  std::optional<std::uint32_t> factSampleCount; // the "fact" chunk, when present
  std::uint64_t sampleCount = 0;
  double duration = 0;
  std::optional<Mp3Info> mpeg; // the frames of MPEG data (formats 80 and 85)
};

// Throws SwfError when the data is not a RIFF WAVE file, lacks its "fmt " or "data" chunk, or
// declares an impossible format (no channels, no sample rate).
WavInfo readWav(ByteSource& source);
WavInfo readWav(std::span<const std::uint8_t> bytes);
// As above; error messages start with the file name.
WavInfo readWavFile(const std::string& path);

} // namespace movelle::swf

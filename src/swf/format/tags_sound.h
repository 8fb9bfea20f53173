// Sound definitions, event sounds and streaming sound.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace movelle::swf {

// Sound formats: 0 raw native-endian, 1 ADPCM, 2 MP3, 3 raw little-endian, 6 Nellymoser.
// Rates: 0 5.5 kHz, 1 11 kHz, 2 22 kHz, 3 44 kHz.
struct TSWFDefineSound {
  uint16_t SoundId = 0;
  uint8_t Format = 0, Rate = 0;
  bool Is16Bit = false, Stereo = false;
  uint32_t SampleCount = 0;
  std::vector<uint8_t> SoundData; // for MP3 it starts with the SeekSamples word
  bool operator==(const TSWFDefineSound&) const = default;
};

struct TSWFSoundEnvelope {
  uint32_t Pos44 = 0;
  uint16_t LeftLevel = 0, RightLevel = 0;
  bool operator==(const TSWFSoundEnvelope&) const = default;
};

struct TSWFSoundInfo {
  bool SyncStop = false, SyncNoMultiple = false;
  std::optional<uint32_t> InPoint, OutPoint;
  std::optional<uint16_t> LoopCount;
  std::vector<TSWFSoundEnvelope> Envelope; // written when not empty
  bool operator==(const TSWFSoundInfo&) const = default;
};

struct TSWFStartSound {
  uint16_t SoundId = 0;
  TSWFSoundInfo Info;
  bool operator==(const TSWFStartSound&) const = default;
};

struct TSWFButtonSound {
  uint16_t SoundId = 0;
  TSWFSoundInfo Info;
  bool operator==(const TSWFButtonSound&) const = default;
};

// Sounds for OverUpToIdle, IdleToOverUp, OverUpToOverDown and OverDownToOverUp, in this order.
struct TSWFDefineButtonSound {
  uint16_t ButtonId = 0;
  std::array<std::optional<TSWFButtonSound>, 4> Sounds;
  bool operator==(const TSWFDefineButtonSound&) const = default;
};

// SoundStreamHead (18) and SoundStreamHead2 (45).
struct TSWFSoundStreamHead {
  uint16_t TagCode = 45;
  uint8_t PlaybackRate = 0;
  bool Playback16Bit = false, PlaybackStereo = false;
  uint8_t StreamCompression = 0, StreamRate = 0;
  bool Stream16Bit = false, StreamStereo = false;
  uint16_t SampleCount = 0;
  int16_t LatencySeek = 0; // MP3 only
  bool operator==(const TSWFSoundStreamHead&) const = default;
};

// One frame of streamed sound; for MP3 it starts with the SampleCount and SeekSamples words.
struct TSWFSoundStreamBlock {
  std::vector<uint8_t> Data;
  bool operator==(const TSWFSoundStreamBlock&) const = default;
};

} // namespace movelle::swf

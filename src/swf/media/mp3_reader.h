// MPEG audio (MP3) files: frame headers, the VBR header ("Xing"/"Info" or "VBRI"), the ID3 tags,
// and the list of audio frames with their offsets, which is what streaming one block of whole
// frames per movie frame needs.
#pragma once

#include "swf/media/id3.h"
#include "swf/media/media_source.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace movelle::swf {

enum class MpegVersion : std::uint8_t { Mpeg25 = 0, Mpeg2 = 2, Mpeg1 = 3 }; // the header's bit values

struct MpegFrameHeader {
  std::uint8_t raw[4] = {0, 0, 0, 0};
  MpegVersion version = MpegVersion::Mpeg1;
  std::uint8_t layer = 0; // 1, 2 or 3
  bool protectedByCrc = false;
  std::uint8_t bitrateIndex = 0;
  std::uint8_t sampleRateIndex = 0;
  bool padding = false;
  bool privateBit = false;
  std::uint8_t channelMode = 0; // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  std::uint8_t modeExtension = 0;
  bool copyright = false;
  bool original = false;
  std::uint8_t emphasis = 0;
  // Derived from the standard tables.
  std::uint32_t bitrate = 0; // kbit/s
  std::uint32_t sampleRate = 0;
  std::uint32_t samplesPerFrame = 0;
  std::uint32_t frameSize = 0; // bytes, header and padding included

  std::uint8_t channels() const { return channelMode == 3 ? 1 : 2; }
};

// The header in the 4 bytes, or nothing when they are not a usable frame header (no sync, a
// reserved version, layer, sample rate or emphasis, or a free-format or invalid bitrate).
std::optional<MpegFrameHeader> parseMpegFrameHeader(std::span<const std::uint8_t> bytes);

struct MpegVbrHeader {
  std::string id;                // "Xing", "Info" or "VBRI"
  std::uint64_t offset = 0;      // of the frame that carries it
  std::uint32_t frames = 0;      // 0 when not given
  std::uint32_t bytes = 0;       // 0 when not given
  std::uint32_t scale = 0;       // quality indicator
  std::string vendor;            // encoder string of the LAME extension, e.g. "LAME3.100"
  std::uint16_t encoderDelay = 0;   // samples added at the start by the encoder (LAME extension)
  std::uint16_t encoderPadding = 0; // samples added at the end
};

struct Mp3Frame {
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
  std::uint32_t samples = 0;
};

struct Mp3Info {
  std::uint64_t fileSize = 0;
  bool isWave = false; // the bytes after the ID3v2 tag are a RIFF WAVE header
  std::optional<Id3v1Tag> id3v1;
  std::optional<Id3v2Tag> id3v2;
  MpegFrameHeader firstHeader;       // the first frame (the VBR header frame when there is one)
  std::uint64_t firstFramePosition = 0;
  std::optional<MpegVbrHeader> vbr;
  std::uint32_t sampleRate = 0;
  std::uint8_t channels = 0;
  std::uint32_t samplesPerFrame = 0;
  std::vector<Mp3Frame> frames;      // the audio frames; the VBR header frame is not among them
  std::uint64_t sampleCount = 0;     // sum of the frames' samples
  double duration = 0;               // seconds
  std::uint32_t bitrate = 0;         // average kbit/s over the audio frames
  std::uint32_t frameSize = 0;       // size of the first audio frame
  std::uint64_t skippedBytes = 0;    // bytes between frames that were not audio (junk, cut frames)
};

struct Mp3Limits {
  // Longest stretch of bytes searched for the first pair of frames.
  std::uint64_t maxSearchBytes = std::uint64_t(1) << 30;
  // Most frames listed (about 27 hours at 44.1 kHz); longer streams are refused.
  std::size_t maxFrames = std::size_t(1) << 22;
};

// Reads the MPEG audio stream in [begin, end) of the source (the whole file, or the data chunk of
// a wave file). ID3 tags are looked for at both ends. Throws SwfError when no two consecutive
// valid frames are found or a tag is malformed.
Mp3Info readMp3(ByteSource& source, std::uint64_t begin, std::uint64_t end, const Mp3Limits& limits = {});
Mp3Info readMp3(std::span<const std::uint8_t> bytes, const Mp3Limits& limits = {});
// As above for a whole file; error messages start with the file name.
Mp3Info readMp3File(const std::string& path, const Mp3Limits& limits = {});

} // namespace movelle::swf

/*
 * Finds and measures the MPEG audio frames of an MP3 stream. readMp3 skips leading ID3v2 tags and
 * a trailing ID3v1 tag, then locates the first two consecutive frame headers of one stream. It
 * reads an optional Xing, Info or VBRI header from that first frame. It then walks frame by frame,
 * resynchronising after junk, and derives the sample count, duration and average bitrate from the
 * frames it kept.
 */
#include "swf/media/mp3_reader.h"

#include "swf/media/byte_cursor.h"

#include <algorithm>
#include <cmath>

namespace movelle::swf {

namespace {

// kbit/s by [MPEG 1 ? 0 : 1][layer - 1][index].
constexpr std::uint16_t kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};

// Hz by [version bits][index].
constexpr std::uint32_t kSampleRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// This bounds how many tags in a row are skipped; only the first tag is kept in the result.
constexpr std::size_t kMaxBackToBackId3v2Tags = 16;

// Frames count as one stream when version, layer and sample-rate index agree; bitrate, padding and
// channel mode may differ from frame to frame.
bool sameStream(const MpegFrameHeader& a, const MpegFrameHeader& b) {
  return a.version == b.version && a.layer == b.layer && a.sampleRateIndex == b.sampleRateIndex;
}

std::optional<MpegFrameHeader> headerAt(ByteSource& source, std::uint64_t position, std::uint64_t end) {
  if (position + 4 > end) return std::nullopt;
  return parseMpegFrameHeader(source.read(position, 4));
}

// The first position in [from, end) holding a valid header whose successor, one frame further
// on, is a valid header of the same stream (and of `like`'s stream when given).
std::optional<std::uint64_t> findFramePair(ByteSource& source, std::uint64_t from, std::uint64_t end,
                                           const MpegFrameHeader* like) {
  // Requiring a second header one frame further on keeps a stray sync pattern inside other data
  // from being taken as the start of the audio; a pair whose second header would cross end is not
  // found.
  for (std::uint64_t position = from; position + 4 <= end; ++position) {
    const auto first = headerAt(source, position, end);
    if (!first || (like && !sameStream(*first, *like))) continue;
    const auto second = headerAt(source, position + first->frameSize, end);
    if (second && sameStream(*first, *second)) return position;
  }
  return std::nullopt;
}

std::uint16_t readBigEndian16(std::span<const std::uint8_t> b) { return static_cast<std::uint16_t>((b[0] << 8) | b[1]); }

// "Xing" / "Info" after the side information, or "VBRI" 32 bytes after the header.
std::optional<MpegVbrHeader> readVbrHeader(ByteSource& source, std::uint64_t framePosition, const MpegFrameHeader& h) {
  const auto frame = source.read(framePosition, h.frameSize);
  const bool mono = h.channelMode == 3;
  // Side information takes 17 or 32 bytes in MPEG-1 (mono or not) and 9 or 17 in the other
  // versions, plus 2 bytes for a CRC: MPEG-1 stereo without a CRC puts the tag at 4 + 32 = 36.
  const std::size_t sideInformation = h.version == MpegVersion::Mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  const std::size_t xingAt = 4 + (h.protectedByCrc ? 2 : 0) + sideInformation;
  MpegVbrHeader vbr;
  vbr.offset = framePosition;
  if (xingAt + 8 <= frame.size()) {
    ByteCursor in(frame.subspan(xingAt));
    if (in.startsWith("Xing") || in.startsWith("Info")) {
      const auto id = in.bytes(4, "the VBR header id");
      vbr.id.assign(id.begin(), id.end());
      try {
        // Each set flag bit adds one field, in this order: frame count, byte count, a 100-byte
        // seek table, quality.
        const std::uint32_t flags = in.u32be("the VBR header flags");
        if (flags & 1) vbr.frames = in.u32be("the VBR frame count");
        if (flags & 2) vbr.bytes = in.u32be("the VBR byte count");
        if (flags & 4) in.skip(100, "the VBR seek table");
        if (flags & 8) vbr.scale = in.u32be("the VBR quality");
        // The LAME extension: encoder name (9 bytes), then at 21..23 the delay and padding.
        if (in.remaining() >= 24) {
          const auto lame = in.bytes(24, "the encoder extension");
          // The extension counts only when its first four bytes are printable ASCII; the vendor
          // name then takes up to nine printable bytes.
          if (std::all_of(lame.begin(), lame.begin() + 4, [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; })) {
            for (std::size_t i = 0; i < 9 && lame[i] >= 0x20 && lame[i] < 0x7F; ++i) vbr.vendor += char(lame[i]);
            while (!vbr.vendor.empty() && vbr.vendor.back() == ' ') vbr.vendor.pop_back();
            // Delay and padding are two 12-bit numbers packed in three bytes: 0x24 0x00 0x1C give
            // delay 0x240 = 576 and padding 0x01C = 28.
            vbr.encoderDelay = static_cast<std::uint16_t>((lame[21] << 4) | (lame[22] >> 4));
            vbr.encoderPadding = static_cast<std::uint16_t>(((lame[22] & 0x0F) << 8) | lame[23]);
          }
        }
      } catch (const SwfError&) {
        // A VBR header cut short by its frame keeps what was read.
      }
      return vbr;
    }
  }
  // VBRI sits a fixed 36 bytes into the frame, and 18 bytes reach through the quality at 8, the
  // byte count at 10 and the frame count at 14.
  constexpr std::size_t kVbriAt = 36;
  if (kVbriAt + 18 <= frame.size()) {
    const auto v = frame.subspan(kVbriAt);
    if (v[0] == 'V' && v[1] == 'B' && v[2] == 'R' && v[3] == 'I') {
      vbr.id = "VBRI";
      vbr.scale = readBigEndian16(v.subspan(8));
      vbr.bytes = (std::uint32_t(v[10]) << 24) | (v[11] << 16) | (v[12] << 8) | v[13];
      vbr.frames = (std::uint32_t(v[14]) << 24) | (v[15] << 16) | (v[16] << 8) | v[17];
      return vbr;
    }
  }
  return std::nullopt;
}

} // namespace

std::optional<MpegFrameHeader> parseMpegFrameHeader(std::span<const std::uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
  MpegFrameHeader h;
  std::copy_n(b.begin(), 4, h.raw);
  const std::uint8_t versionBits = (b[1] >> 3) & 3;
  const std::uint8_t layerBits = (b[1] >> 1) & 3;
  if (versionBits == 1 || layerBits == 0) return std::nullopt;
  h.version = static_cast<MpegVersion>(versionBits);
  h.layer = static_cast<std::uint8_t>(4 - layerBits);
  h.protectedByCrc = (b[1] & 1) == 0;
  h.bitrateIndex = b[2] >> 4;
  h.sampleRateIndex = (b[2] >> 2) & 3;
  h.padding = (b[2] >> 1) & 1;
  h.privateBit = b[2] & 1;
  h.channelMode = b[3] >> 6;
  h.modeExtension = (b[3] >> 4) & 3;
  h.copyright = (b[3] >> 3) & 1;
  h.original = (b[3] >> 2) & 1;
  h.emphasis = b[3] & 3;
  // Index 0 (free format) gives no frame size, 15 and sample-rate index 3 are invalid, and
  // emphasis 2 is reserved; rejecting them keeps the lookups and divisions below on nonzero
  // values.
  if (h.bitrateIndex == 0 || h.bitrateIndex == 15 || h.sampleRateIndex == 3 || h.emphasis == 2) return std::nullopt;
  const bool mpeg1 = h.version == MpegVersion::Mpeg1;
  h.bitrate = kBitrates[mpeg1 ? 0 : 1][h.layer - 1][h.bitrateIndex];
  h.sampleRate = kSampleRates[versionBits][h.sampleRateIndex];
  h.samplesPerFrame = h.layer == 1 ? 384 : (h.layer == 2 || mpeg1 ? 1152 : 576);
  // Layer I counts 4-byte slots; layers II and III count bytes. Either way a frame holds
  // samples / 8 × bitrate / sample rate bytes.
  if (h.layer == 1) {
    h.frameSize = (12 * h.bitrate * 1000 / h.sampleRate + (h.padding ? 1 : 0)) * 4;
  } else {
    h.frameSize = (h.samplesPerFrame / 8) * h.bitrate * 1000 / h.sampleRate + (h.padding ? 1 : 0);
  }
  return h;
}

Mp3Info readMp3(ByteSource& source, std::uint64_t begin, std::uint64_t end, const Mp3Limits& limits) {
  end = std::min(end, source.size());
  if (begin > end) throw SwfError("audio data lies beyond the end of the file");
  Mp3Info info;
  info.fileSize = end - begin;

  std::uint64_t audioStart = begin;
  for (std::size_t i = 0; i < kMaxBackToBackId3v2Tags; ++i) {
    auto tag = readId3v2(source, audioStart);
    if (!tag) break;
    audioStart += tag->size;
    if (!info.id3v2) info.id3v2 = std::move(tag);
  }
  info.id3v1 = readId3v1(source, end);
  std::uint64_t audioEnd = end - (info.id3v1 ? kId3v1Bytes : 0);
  // This keeps audioEnd from falling below audioStart when the tags overlap: with audioStart 200,
  // end 300 and an ID3v1 tag, 172 becomes 200 and no frames are found.
  audioEnd = std::max(audioEnd, std::min(audioStart, end));
  const auto riff = source.read(audioStart, 12);
  info.isWave = riff.size() == 12 && std::equal(riff.begin(), riff.begin() + 4, "RIFF") &&
                std::equal(riff.begin() + 8, riff.end(), "WAVE");

  // Only limits.maxSearchBytes after the tags are searched for the first pair, so data that is not
  // MP3 is not scanned to its end.
  const auto first = findFramePair(source, audioStart, std::min(audioEnd, audioStart + limits.maxSearchBytes), nullptr);
  if (!first) throw SwfError("no MPEG audio frames found (no two consecutive valid frame headers)");
  info.firstFramePosition = *first;
  info.firstHeader = *headerAt(source, *first, audioEnd);
  const MpegFrameHeader& stream = info.firstHeader;
  info.vbr = readVbrHeader(source, *first, stream);
  info.sampleRate = stream.sampleRate;
  info.channels = stream.channels();
  info.samplesPerFrame = stream.samplesPerFrame;

  // A frame holding a VBR header carries no audio, so the walk starts after it and does not count
  // it.
  std::uint64_t position = *first + (info.vbr ? stream.frameSize : 0);
  std::uint64_t audioBytes = 0;
  while (position < audioEnd) {
    const auto header = headerAt(source, position, audioEnd);
    if (header && sameStream(*header, stream)) {
      if (position + header->frameSize > audioEnd) { // the last frame is cut short
        info.skippedBytes += audioEnd - position;
        break;
      }
      if (info.frames.size() >= limits.maxFrames)
        throw SwfError("MPEG audio stream has more than " + std::to_string(limits.maxFrames) + " frames");
      info.frames.push_back({position, header->frameSize, header->samplesPerFrame});
      audioBytes += header->frameSize;
      position += header->frameSize;
      continue;
    }
    // Lost sync (junk or a damaged frame): go on at the next pair of frames.
    const auto next = findFramePair(source, position + 1, audioEnd, &stream);
    // With no later pair, the rest up to audioEnd is counted as skipped and the walk ends.
    const std::uint64_t resume = next ? *next : audioEnd;
    info.skippedBytes += resume - position;
    position = resume;
  }
  if (info.frames.empty()) throw SwfError("MPEG audio stream holds no audio frames");

  info.frameSize = info.frames.front().size;
  // Every frame is counted with the first header's samplesPerFrame, which sameStream keeps
  // constant: 1000 frames × 1152 = 1 152 000 samples, or 26.12 s at 44100 Hz.
  info.sampleCount = std::uint64_t(info.frames.size()) * info.samplesPerFrame;
  info.duration = double(info.sampleCount) / info.sampleRate;
  // The average bitrate comes from the bytes of the counted frames over the duration: 1000 frames
  // of 418 bytes give 3 344 000 bits over 26.12 s, which rounds to 128 kbit/s.
  info.bitrate = static_cast<std::uint32_t>(std::lrint(double(audioBytes) * 8 / info.duration / 1000));
  return info;
}

Mp3Info readMp3(std::span<const std::uint8_t> bytes, const Mp3Limits& limits) {
  MemorySource source(bytes);
  return readMp3(source, 0, bytes.size(), limits);
}

Mp3Info readMp3File(const std::string& path, const Mp3Limits& limits) {
  // parseFile prefixes any error with the path.
  return parseFile(path, [&](ByteSource& source) { return readMp3(source, 0, source.size(), limits); });
}

} // namespace movelle::swf

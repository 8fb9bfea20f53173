/*
 * Finds the format and data chunks of a RIFF WAVE file by walking its chunks, decodes the format
 * record, and derives the sample count and duration. readWav checks the 12-byte RIFF header,
 * bounds the walk by the declared RIFF size or else the file size, records each chunk's offset and
 * size, and stops once both required chunks are seen. After the walk, MPEG formats hand the data
 * chunk to readMp3. countSamples then takes the first count available: the MPEG frames, the PCM
 * frame size, a fact chunk, or whole ADPCM blocks.
 */
#include "swf/media/wav_reader.h"

#include "swf/media/byte_cursor.h"

#include <algorithm>

namespace movelle::swf {

namespace {

constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::size_t kMaxFormatBytes = 4096; // more than any format record needs

bool isId(std::span<const std::uint8_t> bytes, const char* id) { return std::equal(bytes.begin(), bytes.begin() + 4, id); }

// Reads the fixed 14-byte part; the sample size and the extension are optional, so a 14-byte chunk
// leaves bitsPerSample at 0.
void readFormat(WavInfo& info, std::span<const std::uint8_t> chunk) {
  ByteCursor in(chunk);
  info.storedFormatTag = in.u16le("the wave format tag");
  info.channels = in.u16le("the channel count");
  info.sampleRate = in.u32le("the sample rate");
  info.bytesPerSecond = in.u32le("the byte rate");
  info.blockAlign = in.u16le("the block alignment");
  info.bitsPerSample = in.remaining() >= 2 ? in.u16le("the sample size") : 0;
  info.formatTag = info.storedFormatTag;
  const std::uint16_t extraBytes = in.remaining() >= 2 ? in.u16le("the format extension size") : 0;
  // The extension is cut to the bytes actually present, so an overstated extension size cannot
  // read past the chunk.
  ByteCursor extra(in.bytes(std::min<std::size_t>(extraBytes, in.remaining()), "the format extension"));
  // In the extensible layout, 2 bytes of valid bits and a 4-byte channel mask come first; the
  // first two bytes of the sub-format that follows carry the real tag.
  if (info.storedFormatTag == kWaveExtensible && extra.remaining() >= 22) {
    extra.skip(6, "the valid bits and channel mask");
    info.formatTag = extra.u16le("the sub-format");
  } else if ((info.formatTag == kWaveMsAdpcm || info.formatTag == kWaveImaAdpcm) && extra.remaining() >= 2) {
    info.samplesPerBlock = extra.u16le("the samples per block");
  }
  if (info.channels == 0) throw SwfError("format chunk declares no channels");
  if (info.sampleRate == 0) throw SwfError("format chunk declares a sample rate of 0");
}

std::uint64_t countSamples(const WavInfo& info) {
  if (info.mpeg) return info.mpeg->sampleCount;
  if (info.formatTag == kWavePcm || info.formatTag == kWaveIeeeFloat) {
    // Example: stereo 16-bit with blockAlign 0 gives 2 × 2 = 4 bytes per frame, so 176400 data
    // bytes are 44100 samples.
    const std::uint64_t frameBytes =
        info.blockAlign ? info.blockAlign : std::uint64_t(info.channels) * ((info.bitsPerSample + 7u) / 8u);
    return frameBytes ? info.dataSize / frameBytes : 0;
  }
  if (info.factSampleCount) return *info.factSampleCount;
  // Only whole blocks count: 5000 bytes with blockAlign 1024 and 2036 samples per block give 4 ×
  // 2036 = 8144.
  if (info.samplesPerBlock && info.blockAlign) return info.dataSize / info.blockAlign * info.samplesPerBlock;
  return 0;
}

} // namespace

WavInfo readWav(ByteSource& source) {
  const auto header = source.read(0, 12);
  if (header.size() < 12 || !isId(header, "RIFF") || !isId(header.subspan(8), "WAVE"))
    throw SwfError("not a wave file (no RIFF WAVE header)");
  ByteCursor sizeField(header.subspan(4, 4));
  const std::uint64_t riffSize = sizeField.u32le("the RIFF size");
  // Writers that stream leave the RIFF size 0 or too big: the file's end is the limit then.
  const std::uint64_t riffEnd = riffSize >= 4 && 8 + riffSize <= source.size() ? 8 + riffSize : source.size();

  WavInfo info;
  bool haveFormat = false, haveData = false;
  std::uint64_t position = 12;
  // Each chunk takes at least its 8-byte header, so the walk ends.
  while (position + kChunkHeaderBytes <= riffEnd && !(haveFormat && haveData)) {
    const auto chunkHeader = source.readExact(position, kChunkHeaderBytes, "a chunk header");
    ByteCursor sizeBytes(chunkHeader.subspan(4));
    const std::uint64_t size = sizeBytes.u32le("a chunk size");
    const std::uint64_t start = position + kChunkHeaderBytes;
    // The loop condition guarantees a full header before riffEnd, so start never exceeds riffEnd
    // and this cannot wrap.
    const std::uint64_t available = riffEnd - start;
    if (isId(chunkHeader, "fmt ") && !haveFormat) {
      if (size < 14) throw SwfError("format chunk of " + std::to_string(size) + " bytes is too short");
      if (size > available) throw SwfError("format chunk runs past the end of the file");
      info.formatOffset = start;
      info.formatSize = size;
      const auto chunk = source.readExact(start, static_cast<std::size_t>(std::min<std::uint64_t>(size, kMaxFormatBytes)), "the format chunk");
      readFormat(info, chunk);
      haveFormat = true;
    } else if (isId(chunkHeader, "data") && !haveData) {
      info.dataOffset = start;
      // A data chunk that claims more than remains is cut to what is there and flagged by dataCut;
      // an overlong format chunk throws instead.
      info.dataSize = std::min(size, available);
      info.dataCut = size > available;
      haveData = true;
    } else if (isId(chunkHeader, "fact") && size >= 4 && size <= available) {
      ByteCursor fact(source.readExact(start, 4, "the fact chunk"));
      info.factSampleCount = fact.u32le("the fact chunk");
    }
    // Chunks are padded to even length, so an odd size skips one more byte; a second fmt or data
    // chunk is stepped over like any unknown chunk.
    position = start + size + (size & 1);
  }
  if (!haveFormat) throw SwfError("wave file has no format chunk");
  if (!haveData) throw SwfError("wave file has no data chunk");

  if (info.formatTag == kWaveMpeg || info.formatTag == kWaveMpegLayer3)
    info.mpeg = readMp3(source, info.dataOffset, info.dataOffset + info.dataSize);
  info.sampleCount = countSamples(info);
  // sampleRate is nonzero here, because readFormat throws otherwise.
  info.duration = info.mpeg ? info.mpeg->duration : double(info.sampleCount) / info.sampleRate;
  return info;
}

WavInfo readWav(std::span<const std::uint8_t> bytes) {
  MemorySource source(bytes);
  return readWav(source);
}

WavInfo readWavFile(const std::string& path) {
  return parseFile(path, [](ByteSource& source) { return readWav(source); });
}

} // namespace movelle::swf

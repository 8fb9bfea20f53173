/*
 * Turns what the wave and MP3 readers found into one SoundInfo, then works out how SWF would
 * describe that sound. readSoundFile picks the reader: a RIFF WAVE file is recognised by its first
 * 12 bytes, and otherwise an MPEG stream is read when the path ends in .mp3. Both routes fill
 * SoundInfo first and call swfSoundFacts last, because it reads the channels, rate, sample size,
 * format tag and layer from the filled fields. takeMpegLayout is shared by bare MP3 files and by
 * MPEG data inside a wave file.
 */
#include "swf/media/sound_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace movelle::swf {

namespace {

// Indexed by the SWF rate code; a rate counts as exact only within 1 % of its code's entry here.
constexpr std::uint32_t kNominalRates[4] = {5512, 11025, 22050, 44100};

// Copies the frame list and stream layout; the encoder delay is 0 when the stream has no VBR
// header.
void takeMpegLayout(SoundInfo& sound, const Mp3Info& mp3) {
  sound.mpegLayer = mp3.firstHeader.layer;
  sound.samplesPerFrame = mp3.samplesPerFrame;
  sound.frameSize = mp3.frameSize;
  sound.bitrate = mp3.bitrate;
  sound.encoderDelay = mp3.vbr ? mp3.vbr->encoderDelay : 0;
  sound.frames = mp3.frames;
  sound.sampleCount = mp3.sampleCount;
  sound.duration = mp3.duration;
}

// Compares the last four characters lowercased, so "song.MP3" matches; paths shorter than four
// characters never do.
bool endsWithMp3(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".mp3";
}

} // namespace

SwfSoundFacts swfSoundFacts(const SoundInfo& sound) {
  SwfSoundFacts facts;
  facts.isStereo = sound.channels == 2;
  facts.is16Bit = sound.bitsPerSample != 8;
  facts.sampleCount = sound.sampleCount;
  // The rate code goes by thousands of samples: 5.5, 11, 22 (up to 24) and 44 kHz.
  switch (sound.sampleRate / 5000) {
  case 1: facts.rate = 0; break;
  case 2: facts.rate = 1; break;
  case 3: case 4: facts.rate = 2; break;
  case 8: facts.rate = 3; break;
  default:
    facts.unsupported = "sample rate of " + std::to_string(sound.sampleRate) + " Hz has no SWF rate";
    break;
  }
  // With an unrecognised rate, rate stays 0 and exactRate is false through the unsupported test.
  // Example: 16000 Hz gives code 2 (nominal 22050); the difference of 6050 exceeds 220.5, so it is
  // not exact, while 44100 Hz with code 3 is.
  const double nominal = kNominalRates[facts.rate];
  facts.exactRate = facts.unsupported.empty() && std::abs(sound.sampleRate - nominal) <= nominal / 100;
  switch (sound.formatTag) {
  case kWavePcm: facts.format = kSwfSoundUncompressed; break;
  case kWaveMpeg:
  case kWaveMpegLayer3:
  case kBareMp3FormatTag:
    facts.format = kSwfSoundMp3;
    // Each check only fills an empty reason, so the first problem found is the one reported.
    if (sound.mpegLayer != 3 && facts.unsupported.empty())
      facts.unsupported = "MPEG layer " + std::to_string(sound.mpegLayer) + " audio is not supported (only layer III)";
    facts.is16Bit = true; // MP3 decodes to 16-bit samples
    break;
  case kWaveMsAdpcm:
    // SWF ADPCM is another coding than the wave file's; the bytes would play as noise.
    facts.format = kSwfSoundAdpcm;
    if (facts.unsupported.empty()) facts.unsupported = "Microsoft ADPCM data cannot be embedded as it stands";
    break;
  default:
    if (facts.unsupported.empty()) facts.unsupported = "wave format " + std::to_string(sound.formatTag) + " is not supported";
    break;
  }
  if (facts.unsupported.empty() && (sound.channels < 1 || sound.channels > 2))
    facts.unsupported = std::to_string(sound.channels) + " channels are not supported";
  if (facts.unsupported.empty() && facts.format == kSwfSoundUncompressed && sound.bitsPerSample != 8 &&
      sound.bitsPerSample != 16)
    facts.unsupported = std::to_string(sound.bitsPerSample) + "-bit samples are not supported";
  return facts;
}

SoundInfo soundInfoFromWav(const WavInfo& wav) {
  SoundInfo sound;
  sound.formatTag = wav.formatTag;
  sound.channels = wav.channels;
  sound.sampleRate = wav.sampleRate;
  sound.bitsPerSample = wav.bitsPerSample;
  sound.sampleCount = wav.sampleCount;
  sound.duration = wav.duration;
  sound.formatOffset = wav.formatOffset;
  sound.formatSize = wav.formatSize;
  sound.dataOffset = wav.dataOffset;
  sound.dataSize = wav.dataSize;
  // For MPEG data, the stream's own channels and rate replace those of the format chunk, and
  // samples count as 16-bit.
  if (wav.mpeg) {
    takeMpegLayout(sound, *wav.mpeg);
    sound.channels = wav.mpeg->channels;
    sound.sampleRate = wav.mpeg->sampleRate;
    sound.bitsPerSample = 16;
  }
  // Must come after every field is filled, since the facts are derived from them.
  sound.swf = swfSoundFacts(sound);
  return sound;
}

SoundInfo soundInfoFromMp3(const Mp3Info& mp3) {
  SoundInfo sound;
  sound.formatTag = kBareMp3FormatTag;
  sound.channels = mp3.channels;
  sound.sampleRate = mp3.sampleRate;
  sound.bitsPerSample = 16;
  sound.dataOffset = 0;
  // Offset 0 and the file size make the whole file, tags included, the sound's data.
  sound.dataSize = mp3.fileSize;
  takeMpegLayout(sound, mp3);
  sound.swf = swfSoundFacts(sound);
  return sound;
}

SoundInfo readSoundFile(const std::string& path) {
  return parseFile(path, [&](ByteSource& source) {
    const auto head = source.read(0, 12);
    // A file under 12 bytes returns a shorter read and fails the size test before any comparison.
    const bool riffWave = head.size() == 12 && std::equal(head.begin(), head.begin() + 4, "RIFF") &&
                          std::equal(head.begin() + 8, head.end(), "WAVE");
    if (riffWave) return soundInfoFromWav(readWav(source));
    if (endsWithMp3(path)) return soundInfoFromMp3(readMp3(source, 0, source.size()));
    throw SwfError("not a sound file this program reads (a wave file or an MP3 file named .mp3)");
  });
}

} // namespace movelle::swf

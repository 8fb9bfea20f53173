// Converting a sound file (the background music's WAV) to MP3 with FFmpeg's libraries and the
// LAME encoder.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace movelle::package {

class AudioConversionError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Whether this FFmpeg build offers the LAME MP3 encoder.
bool mp3EncoderAvailable();

// Decodes `source` and writes it to `target` as MP3 (mono or stereo, at a sample rate MP3 holds;
// 128 kbit/s stereo, 64 kbit/s mono). Throws AudioConversionError naming the source and the
// reason for a file that is not readable sound, or when no MP3 encoder is available; a partial
// target is removed.
void convertToMp3(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace movelle::package

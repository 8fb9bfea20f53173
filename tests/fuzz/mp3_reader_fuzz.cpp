// Any bytes given to the MPEG audio reader either give a list of ascending frames inside the
// data or raise SwfError.
#include "swf/media/sound_reader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::swf;
  try {
    const SoundInfo sound = soundInfoFromMp3(readMp3(std::span<const uint8_t>(data, size)));
    std::uint64_t end = 0;
    for (const Mp3Frame& frame : sound.frames) {
      if (frame.offset < end || frame.offset + frame.size > size || frame.size < 4) std::abort();
      end = frame.offset + frame.size;
    }
    if (sound.frames.empty() || sound.sampleRate == 0) std::abort();
  } catch (const SwfError&) {
  }
  return 0;
}

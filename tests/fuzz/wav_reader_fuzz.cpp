// Any bytes given to the wave reader either give chunk offsets inside the data or raise SwfError.
#include "swf/media/sound_reader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::swf;
  try {
    const WavInfo wav = readWav(std::span<const uint8_t>(data, size));
    if (wav.dataOffset + wav.dataSize > size || wav.formatOffset + wav.formatSize > size) std::abort();
    const SoundInfo sound = soundInfoFromWav(wav);
    for (const Mp3Frame& frame : sound.frames)
      if (frame.offset < wav.dataOffset || frame.offset + frame.size > wav.dataOffset + wav.dataSize) std::abort();
  } catch (const SwfError&) {
  }
  return 0;
}

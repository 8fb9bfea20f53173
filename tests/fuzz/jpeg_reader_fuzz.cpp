// Any bytes given to the JPEG frame reader either give a non-empty size or raise SwfError.
#include "swf/media/jpeg_reader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::swf;
  try {
    const JpegInfo info = readJpegInfo(std::span<const uint8_t>(data, size));
    if (info.width == 0 || info.height == 0 || info.frameOffset >= size) std::abort();
  } catch (const SwfError&) {
  }
  return 0;
}

// Any bytes given to the BMP decoder either decode or raise SwfError; a decoded picture writes
// back to a BMP that decodes to the same size and depth.
#include "swf/media/bmp_reader.h"
#include "swf/media/bmp_writer.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::swf;
  BmpLimits limits;
  limits.maxPixels = 1 << 20; // keeps every run quick; the cap is what is under test
  try {
    const BmpImage image = readBmp(std::span<const uint8_t>(data, size), limits);
    image.pixelAt(0, 0);
    image.pixelAt(image.width - 1, image.height - 1);
    const BmpImage again = readBmp(encodeBmp(image), limits);
    if (again.width != image.width || again.height != image.height || again.bitCount != image.bitCount ||
        again.pixels != image.pixels)
      std::abort();
  } catch (const SwfError&) {
  }
  return 0;
}

// Fuzzes the EMF record player: header, record framing and every record handler.
#include "metafile_fuzz_canvases.h"
#include "swf/metafile/emf_player.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movelle::swf;
  const MetafileBytes bytes(data, size);
  movelle::fuzz::playOnTestCanvases([&](DrawCanvas& canvas) {
    MetafileReport report;
    MetafileDevice device(canvas, {0, 0, 640, 480}, readEmfSetup(bytes), report);
    device.setObjectCapacity(bytes.u16(56));
    playEmfRecords(bytes, device);
  });
  return 0;
}

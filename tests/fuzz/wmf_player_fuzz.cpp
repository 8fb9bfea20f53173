// Fuzzes the WMF record player: placeable and metafile headers, the window pre-scan, record
// framing, the object table and every record handler.
#include "metafile_fuzz_canvases.h"
#include "swf/metafile/wmf_player.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movelle::swf;
  const MetafileBytes bytes(data, size);
  movelle::fuzz::playOnTestCanvases([&](DrawCanvas& canvas) {
    const WmfHeader header = readWmfHeader(bytes);
    MetafileReport report;
    MetafileDevice device(canvas, {0, 0, 640, 480}, header.setup, report);
    playWmfRecords(bytes, header, device);
  });
  return 0;
}

// Fuzzes the WMF record player: placeable and metafile headers, the window pre-scan, record
// framing, the object table and every record handler, onto a null and a recording canvas.
#include "swf/metafile_error.h"
#include "swf/metafile_recording_canvas.h"
#include "swf/wmf_player.h"

#include <cstddef>
#include <cstdint>

namespace {

void play(const movelle::swf::MetafileBytes& bytes, movelle::swf::DrawCanvas& canvas) {
  using namespace movelle::swf;
  try {
    const WmfHeader header = readWmfHeader(bytes);
    MetafileReport report;
    MetafileDevice device(canvas, {0, 0, 640, 480}, header.setup, report);
    playWmfRecords(bytes, header, device);
  } catch (const MetafileError&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const movelle::swf::MetafileBytes bytes(data, size);
  movelle::swf::NullCanvas null;
  play(bytes, null);
  movelle::swf::RecordingCanvas recording;
  play(bytes, recording);
  return 0;
}

// Fuzzes the EMF record player: header, record framing and every record handler, drawn onto a
// canvas that ignores the calls and onto one that records them.
#include "swf/emf_player.h"
#include "swf/metafile_error.h"
#include "swf/metafile_recording_canvas.h"

#include <cstddef>
#include <cstdint>

namespace {

void play(const movelle::swf::MetafileBytes& bytes, movelle::swf::DrawCanvas& canvas) {
  using namespace movelle::swf;
  try {
    MetafileReport report;
    MetafileDevice device(canvas, {0, 0, 640, 480}, readEmfSetup(bytes), report);
    device.setObjectCapacity(bytes.u16(56));
    playEmfRecords(bytes, device);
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

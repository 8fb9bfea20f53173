// Recognises EMF and WMF pictures and plays them through the shared device context.
#include "swf/metafile/metafile_player.h"

#include "swf/metafile/emf_player.h"
#include "swf/metafile/metafile_error.h"
#include "swf/metafile/wmf_player.h"

namespace movelle::swf {

MetafileInfo readMetafileInfo(const std::uint8_t* data, std::size_t size) {
  const MetafileBytes bytes(data, size);
  MetafileInfo info;
  // The EMF test runs first; only data that fails it is tried as WMF.
  if (looksLikeEmf(bytes)) {
    info.kind = MetafileKind::Emf;
    info.setup = readEmfSetup(bytes);
  } else if (looksLikeWmf(bytes)) {
    info.kind = MetafileKind::Wmf;
    info.setup = readWmfHeader(bytes).setup;
  } else {
    throw MetafileError("not an EMF or WMF picture");
  }
  // The natural size in millimetres is the frame's device units divided by the pixels per
  // millimetre. At the default of 96 / 25.4, a frame 960 units wide is 254 mm.
  info.widthMm = info.setup.frame.width() / info.setup.pixelsPerMmX;
  info.heightMm = info.setup.frame.height() / info.setup.pixelsPerMmY;
  return info;
}

MetafileReport playMetafile(const std::uint8_t* data, std::size_t size, DrawCanvas& canvas, const RectD& destination) {
  const MetafileBytes bytes(data, size);
  MetafileReport report;
  if (looksLikeEmf(bytes)) {
    MetafileDevice device(canvas, destination, readEmfSetup(bytes), report);
    // The 16-bit handle count at byte 56 of the EMF header sets the capacity of the object table
    // before any record is played.
    device.setObjectCapacity(bytes.u16(56)); // the header's handle count
    playEmfRecords(bytes, device);
    // finish restores any outstanding saved states so that the canvas's saves and restores
    // balance. It is reached only when the player returns without throwing.
    device.finish();
  } else if (looksLikeWmf(bytes)) {
    const WmfHeader header = readWmfHeader(bytes);
    MetafileDevice device(canvas, destination, header.setup, report);
    playWmfRecords(bytes, header, device);
    device.finish();
  } else {
    throw MetafileError("not an EMF or WMF picture");
  }
  return report;
}

} // namespace movelle::swf

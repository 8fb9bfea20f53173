// Plays EMF and WMF pictures onto a DrawCanvas, fitting the picture's frame (EMF header frame,
// WMF placeable bounds) into a destination rectangle given in the canvas's current user space.
//
// Damaged input never crashes or allocates without bound: a record that cannot be understood
// (bad values, a zero extent, an unknown object) is skipped and reported in the returned
// MetafileReport; a header that is not a metafile, or a record that runs past the end of the
// data, ends the picture with a MetafileError after what came before it was drawn.
#pragma once

#include "swf/canvas/draw_canvas.h"
#include "swf/metafile/metafile_device.h"
#include "swf/metafile/metafile_report.h"

#include <cstddef>
#include <cstdint>

namespace movelle::swf {

enum class MetafileKind { Emf, Wmf };

struct MetafileInfo {
  MetafileKind kind = MetafileKind::Emf;
  DeviceSetup setup;          // frame in device units and the reference resolution
  double widthMm = 0;         // the picture's natural size
  double heightMm = 0;
};

// Recognises the picture and reads its header. Throws MetafileError.
MetafileInfo readMetafileInfo(const std::uint8_t* data, std::size_t size);

MetafileReport playMetafile(const std::uint8_t* data, std::size_t size, DrawCanvas& canvas, const RectD& destination);

} // namespace movelle::swf

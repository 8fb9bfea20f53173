// Windows metafile (WMF) records: the optional placeable header, the metafile header and the
// record walk.
#pragma once

#include "swf/metafile/metafile_bytes.h"
#include "swf/metafile/metafile_device.h"

namespace movelle::swf {

inline constexpr std::uint32_t kPlaceableWmfKey = 0x9AC6CDD7;

// True when the data starts with a placeable header or a WMF header.
bool looksLikeWmf(const MetafileBytes& bytes);

// The frame (logical units of the placeable bounds, or of the first window the records set)
// and the object count. Throws MetafileError.
struct WmfHeader {
  DeviceSetup setup;
  std::size_t recordsOffset = 0;
  std::uint32_t objectCount = 0;
  double unitsPerInch = 1440;
};
WmfHeader readWmfHeader(const MetafileBytes& bytes);

void playWmfRecords(const MetafileBytes& bytes, const WmfHeader& header, MetafileDevice& device);

} // namespace movelle::swf

// Enhanced metafile (EMF) records: the header and the record walk.
#pragma once

#include "swf/metafile/metafile_bytes.h"
#include "swf/metafile/metafile_device.h"

namespace movelle::swf {

inline constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"

// True when the data starts with an EMF header record.
bool looksLikeEmf(const MetafileBytes& bytes);

// The frame (device units) and reference resolution from the header. Throws MetafileError.
DeviceSetup readEmfSetup(const MetafileBytes& bytes);

// Plays every record up to EMR_EOF onto the device. Throws MetafileError when a record runs
// past the end of the data.
void playEmfRecords(const MetafileBytes& bytes, MetafileDevice& device);

} // namespace movelle::swf

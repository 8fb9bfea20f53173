// The hyperlinks Office also keeps in the document summary information: the user-defined property
// "_PID_HLINKS", a blob holding a vector of variants, six per hyperlink (hash, application data,
// shape id, info, address, location). Some writers leave the target out of the ExHyperlink
// record and keep it only here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace movelle::pptfile {

class CompoundFile;

struct THlinkEntry {
  std::u16string Address;
  std::u16string Location;
};

// The entries of the property's blob (from its 32-bit type on: VT_BLOB, size, data); empty when
// the blob is not such a vector. Never reads past the bytes.
std::vector<THlinkEntry> DecodeHlinks(std::span<const uint8_t> property);

// The entries of the file's "_PID_HLINKS"; empty when it has none or it cannot be read.
std::vector<THlinkEntry> ReadHlinks(const CompoundFile& storage);

} // namespace movelle::pptfile

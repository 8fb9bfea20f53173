// Decodes arbitrary bytes as the "_PID_HLINKS" property (from its type on). Any outcome but a
// list of entries, empty for a damaged blob, is a finding.
#include "pptfile/hyperlink_property.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto entries = movelle::pptfile::DecodeHlinks(std::span<const uint8_t>(data, size));
  // Every entry came from at least 48 bytes of the input.
  if (entries.size() * 48 > size) __builtin_trap();
  return 0;
}

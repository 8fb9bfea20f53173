// Opens arbitrary bytes as a compound file and reads every stream of its root storage. Any
// outcome but a ReadError or the streams' bytes is a finding.
#include "pptfile/compound_file.h"
#include "pptfile/read_error.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::pptfile;
  try {
    const CompoundFile file(std::vector<uint8_t>(data, data + size));
    for (const auto& entry : file.rootEntries()) {
      try {
        if (auto stream = file.openStream(entry.name)) stream->readAll(uint64_t{1} << 26);
      } catch (const ReadError&) {
      }
    }
  } catch (const ReadError&) {
  }
  return 0;
}

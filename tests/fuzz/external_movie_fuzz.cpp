// Imports arbitrary bytes as an external movie of each kind and saves the result: any input
// must either import or fail with SwfError, and what imports must save.
#include "swf/movie/flash_movie.h"
#include "swf/format/swf_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  for (uint8_t kind = 0; kind <= 3; ++kind) {
    try {
      movelle::swf::TFlashMovie movie(0, 0, 100, 100, 12, true);
      movie.AddDefinition(movelle::swf::TSWFDefineShape{});
      auto imported = movelle::swf::TFlashExternalMovie::ImportBytes("fuzz.swf", bytes, kind, kind != 2, 2);
      movie.ObjectList().push_back(std::move(imported));
      movie.ShowFrame();
      movie.SaveToBytes();
    } catch (const movelle::swf::SwfError&) {
    }
  }
  return 0;
}

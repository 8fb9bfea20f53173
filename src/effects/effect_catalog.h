// The entrance and exit effects that have generators, by effect type, with a readable name and
// every direction code each one knows (0 alone for effects without directions).
#pragma once

#include <string>
#include <vector>

namespace movelle::effects {

struct CatalogEffect {
  int Type = 0;
  std::string Name;
  std::vector<int> Codes;
};

// In effect type order; the generic fade (type 10) included.
const std::vector<CatalogEffect>& EntranceCatalog();
// The same effects plus disappear (type 1 leaves at once).
const std::vector<CatalogEffect>& ExitCatalog();

} // namespace movelle::effects

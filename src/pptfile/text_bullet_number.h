// The text of automatic bullet numbers: the number written in its numbering scheme ("a.", "(iv)",
// "3)", ...), and the counting of numbered paragraphs down a text frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::pptfile {

// Number in the stored numbering scheme; schemes without a Latin form are written "1.".
std::u16string BulletNumberText(uint8_t scheme, uint32_t number);

// Counts numbered paragraphs in text order: a numbered paragraph continues the count of the
// numbered paragraph before it at the same level with the same scheme, unless a paragraph of
// that level or a shallower one without numbering came in between.
class TBulletCounter {
public:
  // The number of the next paragraph of that indent level; Numbered tells whether it has one.
  uint32_t Next(uint32_t level, bool numbered, uint8_t scheme, uint32_t startNumber);

private:
  struct Count {
    bool numbered = false;
    uint8_t scheme = 0;
    uint32_t number = 0;
  };
  std::vector<Count> levels_;
};

} // namespace movelle::pptfile

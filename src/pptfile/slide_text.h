// The text of a slide in a simple form, for listings and searches: the texts of the slide's
// text group in the slide list (placeholder text of older files), then the texts stored in the
// slide's drawing (text boxes, and placeholder text of newer files) that do not repeat a text
// of the group.
// The full text model with runs and formats is built separately.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::pptfile {

struct TSlideListEntry;

struct TSlideText {
  static constexpr uint32_t kUnknownType = 0xFFFFFFFF;
  uint32_t TextType = kUnknownType; // of the TextHeaderAtom before it: 0 title, 1 body, 6 centre title, ...
  std::u16string Text;              // paragraphs separated by carriage returns
};

// Throws ReadError when the records are damaged.
std::vector<TSlideText> ReadSlideTexts(const TSlideListEntry& slide);
// The slide's title from its slide list entry, else the first title text of its texts.
std::u16string SlideTitle(const TSlideListEntry& slide, const std::vector<TSlideText>& texts);

} // namespace movelle::pptfile

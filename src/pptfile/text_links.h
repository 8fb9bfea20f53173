// Hyperlinks on ranges of a text: each InteractiveInfo container of a text box names the action
// and the hyperlink, and the TextInteractiveInfoAtom after it the characters it covers.
#pragma once

#include <cstdint>
#include <span>

namespace movelle::pptfile {

class THyperLinkObject;

struct TTextLink {
  uint32_t Begin = 0; // 0-based first character
  uint32_t End = 0;   // 0-based position after the last character
  uint8_t Action = 0; // 0 none, 4 hyperlink, 3 jump, ... as stored
  uint8_t Jump = 0;
  uint8_t HyperlinkType = 0;
  uint32_t HyperLinkId = 0;
  uint32_t SoundId = 0;
  uint16_t Trigger = 0;   // 0 mouse click, 1 mouse over
  const THyperLinkObject* Link = nullptr; // the document's hyperlink of that id; null when absent
};

class TGenericBiff;

// The action of an InteractiveInfo container (from its InteractiveInfoAtom); the range is set
// by the TextInteractiveInfoAtom that follows. Throws ReadError when the atom is damaged.
TTextLink ReadTextLinkAction(const TGenericBiff& interactiveInfo);
// The range of a TextInteractiveInfoAtom's bytes into Link.
void ReadTextLinkRange(std::span<const uint8_t> bytes, TTextLink& link);

} // namespace movelle::pptfile

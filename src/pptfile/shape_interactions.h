// The interactive information of a shape (its InteractiveInfo containers): what a mouse click
// and a mouse over do, a jump, a hyperlink, a program or macro, an OLE verb or a media action.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace movelle::pptfile {

class TShape;
class TGenericBiff;

struct TInteractiveInfo {
  // Actions as stored.
  enum Action : uint8_t { None = 0, Macro = 1, RunProgram = 2, Jump = 3, Hyperlink = 4, OleAction = 5, Media = 6,
                          CustomShow = 7 };
  // Jumps as stored.
  enum Jump : uint8_t { NoJump = 0, NextSlide = 1, PreviousSlide = 2, FirstSlide = 3, LastSlide = 4,
                        LastSlideViewed = 5, EndShow = 6 };

  uint32_t SoundIdRef = 0;
  uint32_t HyperlinkIdRef = 0;
  uint8_t ActionKind = None;
  uint8_t OleVerb = 0;
  uint8_t JumpKind = NoJump;
  uint8_t Flags = 0; // bit 0 animated, bit 1 stop sound, bit 2 custom show return, bit 3 visited
  uint8_t HyperlinkType = 0xFF;
  std::u16string MacroName;
};

struct TShapeInteractions {
  std::optional<TInteractiveInfo> Click; // instance 0
  std::optional<TInteractiveInfo> Over;  // instance 1
};

// One InteractiveInfo container. Throws ReadError when its atom is damaged.
TInteractiveInfo ReadInteractiveInfo(const TGenericBiff& interactiveInfo);
// The interactions stored in a shape's client data; none when the file is no longer open.
TShapeInteractions ReadShapeInteractions(const TShape& shape);

} // namespace movelle::pptfile

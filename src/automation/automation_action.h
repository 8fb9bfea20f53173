// Action settings of a shape or a text run (PowerPoint's ActionSettings(ppMouseClick) and
// ActionSettings(ppMouseOver)): what happens on a click and when the pointer moves over it.
#pragma once

#include <string>

namespace movelle::platform::automation {

struct HyperlinkInfo {
  std::u16string Address;    // an external target (a URL, a file)
  std::u16string SubAddress; // a place in the target; for a slide "slide id,slide number,title"
  std::u16string TextToDisplay;
};

struct ActionSettingInfo {
  int Action = 0;           // ppActionType
  HyperlinkInfo Hyperlink;  // for ppActionHyperlink
  std::u16string Run;       // the program of ppActionRunProgram
  std::u16string SoundName; // the sound played with the action, empty for none
  bool operator==(const ActionSettingInfo& other) const {
    return Action == other.Action && Hyperlink.Address == other.Hyperlink.Address &&
           Hyperlink.SubAddress == other.Hyperlink.SubAddress && Run == other.Run;
  }
};

struct ActionSettingsInfo {
  ActionSettingInfo Click; // ActionSettings(1)
  ActionSettingInfo Over;  // ActionSettings(2)
};

} // namespace movelle::platform::automation

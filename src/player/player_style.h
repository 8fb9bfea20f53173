// The looks the player comes in: templates (layout and button shape) and colour styles.
// A player file is named template + "-" + style number (1 to 3) + ".swf".
#pragma once

#include "swf/format/records.h"

#include <string>
#include <vector>

namespace movelle::player {

struct PlayerStyle {
  std::string name;                           // "Default", "Green", "Purple"
  swf::PackedColor stageTop, stageBottom;     // behind the slide
  swf::PackedColor barTop, barBottom;         // toolbar and control bar
  swf::PackedColor panel, panelLine;          // the left panel
  swf::PackedColor buttonTop, buttonBottom, buttonOver, buttonDown, icon;
  swf::PackedColor accent;                    // current slide, volume knob
  uint32_t barText, panelText, dimText, link, hintBack; // 0xRRGGBB for the scripts
};

struct PlayerTemplate {
  std::string name;   // file name part before "-"
  bool panelOnRight;  // the left panel sits on the right of the slide
  int buttonRadius;   // corner radius of the control buttons in pixels
  bool centredControls;
};

// The three colour styles, in style-number order.
std::vector<PlayerStyle> PlayerStyles();
// The templates, sorted by name as the settings list them.
std::vector<PlayerTemplate> PlayerTemplates();

// template + "-" + (style index + 1) + ".swf"
std::string PlayerFileName(const PlayerTemplate& look, size_t styleIndex);

} // namespace movelle::player

// A text layout that fills each line with as many words as fit (East Asian characters break
// anywhere; a word wider than a whole line breaks after a hyphen or slash), starts first lines at the ruler's first margin and later lines at its left
// margin, moves tabs to the next tab stop, spaces lines by the tallest font on them and
// anchors the whole text in the frame.
#pragma once

#include "automation/automation_text_layout.h"

namespace movelle::platform::automation {

class GreedyTextLayout : public TextLayout {
public:
  std::vector<LayoutLine> Lay(const LayoutInput& input, const TextMeasurer& measurer) const override;
};

} // namespace movelle::platform::automation

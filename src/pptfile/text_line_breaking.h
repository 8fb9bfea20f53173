// Breaking a text into lines for the simple text drawing: carriage returns and line feeds (a CR
// LF pair counts once) end lines; with word breaking, a line also ends before the word that
// would pass the width (a word wider than the width stands alone on its line).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace movelle::pptfile {

using TMeasureText = std::function<double(const std::u16string&)>;

std::vector<std::u16string> BreakTextLines(const std::u16string& text, double width, bool wordBreak,
                                           const TMeasureText& measure);

} // namespace movelle::pptfile

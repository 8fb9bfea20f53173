// Text read from files (titles, names, texts, messages quoting them) on its way to a terminal:
// an escape sequence or control byte in it would recolour, move or rewrite what the user sees,
// so each is shown as a visible escape instead.
#pragma once

#include <string>
#include <string_view>

namespace movelle::cli {

// UTF-8 text for one line of output: ASCII control characters become \n, \r, \t or \xHH; C1
// controls, line separators and the bidirectional controls that reorder what is shown become
// \u{HHHH}; bytes that are not UTF-8 become U+FFFD; everything else passes unchanged.
std::string printable(std::string_view utf8);
std::string printable(std::u16string_view text);

} // namespace movelle::cli

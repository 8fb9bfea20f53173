/*
 * Decodes UTF-8 into code points, replaces ASCII controls, DEL, C1 controls and the line-breaking
 * or reordering characters with visible escapes, and re-encodes everything else. The UTF-16
 * overload converts to UTF-8 first.
 */
#include "cli/terminal_text.h"

#include "text/utf.h"

#include <cstdio>

namespace movelle::cli {
namespace {

// Invisible characters that make a terminal show text in another order or on another line.
bool reordersOrBreaks(char32_t c) {
  // Covers U+2028 to U+202E (the line and paragraph separators and the embedding and override
  // controls), the isolates U+2066 to U+2069, the LRM and RLM marks, and the Arabic letter mark.
  return (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
         c == 0x061C;
}

void appendEscape(std::string& out, char32_t c) {
  char buffer[16];
  if (c == '\n') out += "\\n";
  else if (c == '\r') out += "\\r";
  else if (c == '\t') out += "\\t";
  else if (c < 0x80) {
    std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
    out += buffer;
  } else {
    std::snprintf(buffer, sizeof buffer, "\\u{%04X}", static_cast<unsigned>(c));
    out += buffer;
  }
}

} // namespace

std::string printable(std::string_view utf8) {
  std::string out;
  // The input size is a lower bound, since most text passes unchanged and escapes only lengthen
  // it.
  out.reserve(utf8.size());
  for (const char32_t c : text::utf8ToCodePoints(utf8)) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || reordersOrBreaks(c)) appendEscape(out, c);
    else text::appendUtf8(out, c);
  }
  return out;
}

std::string printable(std::u16string_view text) { return printable(text::utf16ToUtf8(text)); }

} // namespace movelle::cli

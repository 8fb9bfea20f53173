#include "package/text_escaping.h"

#include "text/utf.h"

#include <QByteArray>

#include <cstdio>

namespace movelle::package {

namespace {

// Decimal form: é (U+00E9) becomes "&#233;".
std::string numericReference(char32_t c) { return "&#" + std::to_string(static_cast<uint32_t>(c)) + ";"; }

void appendUnicodeEscape(std::string& out, char32_t c) {
  auto unit = [&out](uint32_t u) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", u);
    out += buffer;
  };
  if (c > 0xFFFF) { // a surrogate pair, as JavaScript strings are UTF-16
    const uint32_t v = static_cast<uint32_t>(c) - 0x10000;
    unit(0xD800 + (v >> 10));
    unit(0xDC00 + (v & 0x3FF));
  } else {
    unit(static_cast<uint32_t>(c));
  }
}

// The reference of a character that markup gives a meaning to, or null; `apostrophe` is the
// form the language has for '.
const char* markupReference(char32_t c, const char* apostrophe) {
  switch (c) {
  case '&': return "&amp;";
  case '<': return "&lt;";
  case '>': return "&gt;";
  case '"': return "&quot;";
  case '\'': return apostrophe;
  default: return nullptr;
  }
}

} // namespace

std::string escapeHtml(std::string_view utf8) {
  std::string out;
  for (char32_t c : text::utf8ToCodePoints(utf8)) {
    if (const char* reference = markupReference(c, "&#39;")) out += reference;
    else if (c < 0x20 || c >= 0x7F) out += numericReference(c);
    else out += static_cast<char>(c);
  }
  return out;
}

std::string escapeJavaScriptString(std::string_view utf8) {
  std::string out;
  for (char32_t c : text::utf8ToCodePoints(utf8)) {
    if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '&')
      appendUnicodeEscape(out, c);
    else out += static_cast<char>(c);
  }
  return out;
}

std::string percentEncodeSegment(std::string_view utf8) {
  return QByteArray(utf8.data(), qsizetype(utf8.size())).toPercentEncoding().toStdString();
}

} // namespace movelle::package

#include "package/text_escaping.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace movelle::package {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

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

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    bool valid = length > 0 && i + length <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (c < kMinimum[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) valid = false;
    if (!valid) {
      out += kReplacement;
      ++i;
      continue;
    }
    out += c;
    i += length;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  const char32_t one[] = {c};
  out += QString::fromUcs4(one, 1).toStdString();
}

std::string escapeHtml(std::string_view utf8) {
  std::string out;
  for (char32_t c : decodeUtf8(utf8)) {
    if (const char* reference = markupReference(c, "&#39;")) out += reference;
    else if (c < 0x20 || c >= 0x7F) out += numericReference(c);
    else out += static_cast<char>(c);
  }
  return out;
}

std::string escapeJavaScriptString(std::string_view utf8) {
  std::string out;
  for (char32_t c : decodeUtf8(utf8)) {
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

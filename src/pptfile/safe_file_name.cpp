/*
 * Builds one path component from a stem and an extension read from a file, and makes names unique
 * within a set. SafeFileName keeps only ASCII letters and digits in the extension, replaces
 * reserved characters in the stem, and strips its leading and trailing dots and spaces. It then
 * converts the stem to UTF-8, cuts it to kMaxSafeStemBytes between characters, and falls back when
 * nothing is left. UniqueFileName appends -2, -3 ... before the last dot until the lower-cased
 * name is not yet in the set.
 */
#include "pptfile/safe_file_name.h"

#include "text/utf.h"

#include <algorithm>
#include <cctype>

namespace movelle::pptfile {

namespace {

// Control characters, DEL, path separators, characters reserved on Windows file systems, every
// surrogate unit and U+FFFE/U+FFFF all become '_', so a character outside the BMP turns into two
// underscores.
bool isReserved(char16_t c) {
  return c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
         c == u'<' || c == u'>' || c == u'|' || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF;
}

std::u16string cleanStem(std::u16string_view stem) {
  std::u16string text;
  for (char16_t c : stem) text.push_back(isReserved(c) ? u'_' : c);
  // Leading dots would hide the file or make a dot segment; trailing dots and spaces are
  // dropped by some file systems.
  const size_t first = text.find_first_not_of(u". ");
  if (first == std::u16string::npos) return {};
  text.erase(0, first);
  while (!text.empty() && (text.back() == u'.' || text.back() == u' ')) text.pop_back();
  return text;
}

// The longest prefix of Text whose UTF-8 form fits MaxBytes, cut between characters.
std::string utf8Prefix(const std::u16string& text, size_t maxBytes) {
  std::string out = text::utf16ToUtf8(text);
  if (out.size() <= maxBytes) return out;
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  out.resize(cut);
  return out;
}

std::string cleanExtension(std::u16string_view extension) {
  std::string out;
  for (char16_t c : extension) {
    // Dots are skipped and any other character rejects the whole extension: ".MP3" gives "mp3",
    // ".tar.gz" gives "targz", "m p3" gives empty.
    if (c < 0x80 && std::isalnum(static_cast<unsigned char>(c)))
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    else if (c != u'.') return {};
  }
  // An extension longer than 8 characters is dropped, so SafeFileName uses the fallback extension.
  return out.size() <= 8 ? out : std::string();
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && lowerCase(text.substr(text.size() - suffix.size())) == lowerCase(suffix);
}

} // namespace

std::string SafeFileName(std::u16string_view stem, std::u16string_view extension, std::string_view fallback,
                         std::string_view fallbackExtension) {
  std::string extensionText = cleanExtension(extension);
  if (extensionText.empty()) extensionText = fallbackExtension;
  std::string stemText = utf8Prefix(cleanStem(stem), kMaxSafeStemBytes);
  // Cutting may leave a trailing dot or space.
  while (!stemText.empty() && (stemText.back() == '.' || stemText.back() == ' ')) stemText.pop_back();
  if (stemText.empty()) stemText = fallback;
  // A stem "song.mp3" with extension "mp3" returns "song.mp3", not "song.mp3.mp3".
  if (!extensionText.empty() && endsWithIgnoringCase(stemText, "." + extensionText)) return stemText;
  return extensionText.empty() ? stemText : stemText + "." + extensionText;
}

std::string UniqueFileName(const std::string& name, std::set<std::string>& taken) {
  const size_t dot = name.rfind('.');
  // Without a dot, or with only a leading dot as in ".hidden", the whole name is the stem and the
  // number goes at the end.
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  std::string candidate = name;
  // The lookup is lower-cased: with "a.wav" taken, "A.WAV" becomes "A-2.WAV".
  for (int n = 2; taken.count(lowerCase(candidate)); ++n) candidate = stem + "-" + std::to_string(n) + extension;
  taken.insert(lowerCase(candidate));
  return candidate;
}

} // namespace movelle::pptfile

/*
 * Splits a text into lines at CR, LF or CR LF, then, when word breaking is on, packs each line's
 * words greedily. Each wrapped line is returned with its trailing spaces trimmed.
 */
#include "pptfile/text_line_breaking.h"

namespace movelle::pptfile {

namespace {

// Always returns at least one line, so an empty text gives one empty line and a text ending in a
// break gives an empty last line.
std::vector<std::u16string> splitAtBreaks(const std::u16string& text) {
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      // Skipping the LF makes a CR LF pair end one line, not two.
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

// Words keep their trailing spaces, so that joining them gives the line back.
std::vector<std::u16string> splitWords(const std::u16string& line) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (char16_t c : line) {
    // A word ends at the first non-space after spaces, so leading spaces stay with the first word:
    // "  ab  c" gives "  ab  " and "c".
    if (c != u' ' && !word.empty() && word.back() == u' ') words.push_back(std::move(word)), word.clear();
    word.push_back(c);
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::u16string trimRight(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

} // namespace

std::vector<std::u16string> BreakTextLines(const std::u16string& text, double width, bool wordBreak,
                                           const TMeasureText& measure) {
  std::vector<std::u16string> lines = splitAtBreaks(text);
  if (!wordBreak) return lines;
  std::vector<std::u16string> wrapped;
  for (const std::u16string& line : lines) {
    // Widths are summed word by word, so that long texts cost linear time.
    std::u16string current;
    double currentWidth = 0;
    for (std::u16string& word : splitWords(line)) {
      // A line's first word is never moved down, so a too-wide word stands alone; the fit test
      // drops the word's trailing spaces, but the running width counts them.
      if (!current.empty() && currentWidth + measure(trimRight(word)) > width) {
        wrapped.push_back(trimRight(std::move(current)));
        current.clear();
        currentWidth = 0;
      }
      currentWidth += measure(word);
      current += word;
    }
    wrapped.push_back(trimRight(std::move(current)));
  }
  return wrapped;
}

} // namespace movelle::pptfile

/*
 * Splits a frame's text into PowerPoint's words as (start, length) pairs. Each word begins at a
 * paragraph break, at a single East Asian character or at a run of other non-space characters. It
 * then takes the spaces after it and, unless it is itself a break, one following break. For
 * example, "ab  c\r" gives (0,4) and (4,2).
 */
#include "automation/automation_text_words.h"

namespace movelle::platform::automation {

namespace {

// The ideographic space and the no-break space count as spaces, so they end a word and are
// absorbed into it.
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000 || c == 0x00A0; }
bool isBreak(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\v'; }

} // namespace

bool IsEastAsianBreakable(char16_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || // kana
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xAC00 && c <= 0xD7AF) || // hangul syllables
         (c >= 0xFF01 && c <= 0xFF60);   // full-width forms
}

std::vector<std::pair<size_t, size_t>> SplitWords(const std::u16string& text) {
  std::vector<std::pair<size_t, size_t>> words;
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    if (isBreak(text[i])) {
      // A break standing alone (an empty paragraph) is a word of its own.
      ++i;
    } else if (IsEastAsianBreakable(text[i])) {
      ++i;
    } else {
      while (i < text.size() && !isSpace(text[i]) && !isBreak(text[i]) && !IsEastAsianBreakable(text[i])) ++i;
    }
    while (i < text.size() && isSpace(text[i])) ++i;
    // In "\r\r" each break stays a word of its own, since a break never absorbs the one after it.
    if (i < text.size() && isBreak(text[i]) && !isBreak(text[start])) ++i; // the paragraph's break
    words.emplace_back(start, i - start);
  }
  return words;
}

} // namespace movelle::platform::automation

// PowerPoint's division of a text into words: a word is a run of characters up to a space,
// with the spaces (and a paragraph break) after it; each East Asian ideograph, kana or
// full-width character is a word of its own, as PowerPoint breaks such text between any two
// characters.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace movelle::platform::automation {

// The words of a text as (0-based start, length) pairs.
std::vector<std::pair<size_t, size_t>> SplitWords(const std::u16string& text);
// Whether text may break before and after this character (ideographs, kana, full-width forms).
bool IsEastAsianBreakable(char16_t character);

} // namespace movelle::platform::automation

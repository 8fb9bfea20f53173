/*
 * Turns a stored numbering scheme and a number into a paragraph's label, and keeps one count per
 * outline level across paragraphs. Each scheme pairs a digit style with fixed text before and
 * after the digits. TBulletCounter::Next derives each number from the paragraphs before it, so it
 * must be called once per paragraph in document order.
 */
#include "pptfile/text_bullet_number.h"

#include <algorithm>
#include <array>

namespace movelle::pptfile {

namespace {

enum class Digits { Arabic, AlphaLower, AlphaUpper, RomanLower, RomanUpper };

struct Scheme {
  Digits digits;
  const char* before;
  const char* after;
};

// The stored schemes 0-15 in their stored order.
constexpr std::array<Scheme, 16> kSchemes{{
    {Digits::AlphaLower, "", "."},  {Digits::AlphaUpper, "", "."},  {Digits::Arabic, "", ")"},
    {Digits::Arabic, "", "."},      {Digits::RomanLower, "(", ")"}, {Digits::RomanLower, "", ")"},
    {Digits::RomanLower, "", "."},  {Digits::RomanUpper, "", "."},  {Digits::AlphaLower, "(", ")"},
    {Digits::AlphaLower, "", ")"},  {Digits::AlphaUpper, "(", ")"}, {Digits::AlphaUpper, "", ")"},
    {Digits::Arabic, "(", ")"},     {Digits::Arabic, "", ""},       {Digits::RomanUpper, "(", ")"},
    {Digits::RomanUpper, "", ")"},
}};

// a..z, then aa..zz, aaa.. (the letter repeated), as numbered lists count past z.
std::string letters(uint32_t number, char first) {
  // Zero has no letter and is shown as "0". For 28: (27 / 26) + 1 gives 2 repeats of 'a' + 1, so
  // "bb"; runs are capped at 64 letters.
  if (number == 0) return "0";
  const uint32_t repeat = std::min<uint32_t>((number - 1) / 26 + 1, 64);
  return std::string(repeat, char(first + (number - 1) % 26));
}

std::string roman(uint32_t number) {
  // Zero and numbers of 4000 and above are written in decimal. Otherwise the greedy loop builds
  // the numeral: 1994 gives m, cm, xc, iv, "mcmxciv".
  if (number == 0 || number >= 4000) return std::to_string(number);
  static constexpr std::array<std::pair<uint32_t, const char*>, 13> kParts{{{1000, "m"}, {900, "cm"}, {500, "d"},
                                                                          {400, "cd"}, {100, "c"}, {90, "xc"},
                                                                          {50, "l"}, {40, "xl"}, {10, "x"},
                                                                          {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}}};
  std::string text;
  for (const auto& [value, part] : kParts)
    while (number >= value) {
      text += part;
      number -= value;
    }
  return text;
}

std::string upper(std::string text) {
  for (char& c : text) c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return text;
}

} // namespace

std::u16string BulletNumberText(uint8_t scheme, uint32_t number) {
  // A scheme above 15 falls back to scheme 3, Arabic with a period: scheme 20 with number 3 gives
  // "3.".
  const Scheme& chosen = scheme < kSchemes.size() ? kSchemes[scheme] : kSchemes[3];
  std::string digits;
  switch (chosen.digits) {
  case Digits::Arabic: digits = std::to_string(number); break;
  case Digits::AlphaLower: digits = letters(number, 'a'); break;
  case Digits::AlphaUpper: digits = letters(number, 'A'); break;
  case Digits::RomanLower: digits = roman(number); break;
  case Digits::RomanUpper: digits = upper(roman(number)); break;
  }
  const std::string text = chosen.before + digits + chosen.after;
  return {text.begin(), text.end()};
}

uint32_t TBulletCounter::Next(uint32_t level, bool numbered, uint8_t scheme, uint32_t startNumber) {
  level = std::min<uint32_t>(level, 8);
  if (levels_.size() <= level) levels_.resize(level + 1);
  // A paragraph ends the counts of the deeper levels.
  levels_.resize(level + 1);
  Count& count = levels_[level];
  if (!numbered) {
    count = {};
    return 0;
  }
  // After a paragraph numbered 2 in scheme 3 at this level, another scheme-3 paragraph gets 3,
  // while a scheme-5 paragraph restarts at startNumber.
  const bool continues = count.numbered && count.scheme == scheme;
  count = {true, scheme, continues ? count.number + 1 : startNumber};
  return count.number;
}

} // namespace movelle::pptfile

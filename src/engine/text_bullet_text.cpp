/*
 * Writes the number of a numbered paragraph in a given numbering style. NumberText picks the
 * writer by style code and, for some styles, by generation: letters from a base code, decimal,
 * roman, circled or ideographic digits, each with its suffix. A helper that cannot write a number
 * returns empty and withSuffix keeps it empty, so the caller sees an empty text and draws no
 * number.
 */
#include "engine/text_bullet_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace movelle::engine {
namespace {

// PowerPoint stores list start numbers in 16 bits; a larger number is written in decimal, so a
// damaged file cannot ask for an endless row of "X".
constexpr int kLargestRomanNumber = 32767;

std::u16string decimal(int number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

// The character `base + number` ("a" for 1 with base 96), or nothing when that is no character.
std::u16string letter(int base, int number) {
  // Codes below 0x20, above 0xFFFF and in the surrogate range are refused; long keeps the sum from
  // overflowing int.
  const long code = long(base) + number;
  if (code < 0x20 || code > 0xFFFF || (code >= 0xD800 && code < 0xE000)) return {};
  return std::u16string(1, char16_t(code));
}

std::u16string lower(std::u16string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; });
  return text;
}

std::u16string withSuffix(std::u16string text, char16_t suffix) {
  if (text.empty()) return text;
  return text + suffix;
}

std::u16string circledDigit(int number) {
  // Numbers 1 to 10 map to consecutive code points from 0x2460; any other number is written in
  // decimal without suffix.
  if (number >= 1 && number <= 10) return std::u16string(1, char16_t(0x2460 + number - 1)); // "①" to "⑩"
  return decimal(number);
}

std::u16string ideographicDigits(int number) {
  static constexpr std::array<char16_t, 10> kDigits = {u'\uFF2F', u'\u4E00', u'\u4E8C', u'\u4E09', u'\u56DB',
                                                       u'\u4E94', u'\u516D', u'\u4E03', u'\u516B', u'\u4E5D'};
  std::u16string text;
  // Each decimal digit d of the absolute value becomes kDigits[d], so 12 gives kDigits[1],
  // kDigits[2] and a full stop.
  for (char c : std::to_string(std::abs(static_cast<long>(number)))) text += kDigits[size_t(c - '0')];
  return text + u'.';
}

} // namespace

std::u16string RomanNumeral(int number) {
  static constexpr std::array<const char16_t*, 10> kUnits = {u"I", u"II", u"III", u"IV", u"V",
                                                             u"VI", u"VII", u"VIII", u"IX", u"X"};
  if (number < 1) return {};
  // A number above the limit falls back to decimal digits with no roman letters.
  if (number > kLargestRomanNumber) return decimal(number);
  std::u16string text;
  // For 40 the loop adds three "X" and stops at 10, and kUnits gives the last "X": "XXXX".
  while (number > 10) {
    text += u'X';
    number -= 10;
  }
  return text + kUnits[size_t(number - 1)];
}

std::u16string NumberText(TGeneration generation, int style, int number) {
  const bool is2000 = generation == TGeneration::PowerPoint2000;
  switch (style) {
  // Base 96 gives lower-case letters: number 2 gives "b.".
  case 0: return withSuffix(letter(96, number), u'.');
  case 1: return withSuffix(letter(64, number), u'.');
  // Styles 2 and 6 are written only by the 2000 generation, styles 18 and 38 only by the others.
  case 2: return is2000 ? decimal(number) + u')' : std::u16string();
  case 3: return decimal(number) + u'.';
  case 6: return is2000 ? withSuffix(lower(RomanNumeral(number)), u'.') : std::u16string();
  case 7: return withSuffix(RomanNumeral(number), u'.');
  case 9: return withSuffix(letter(96, number), u')');
  case 18: return is2000 ? std::u16string() : circledDigit(number);
  case 38: return is2000 ? std::u16string() : ideographicDigits(number);
  default: return {};
  }
}

} // namespace movelle::engine

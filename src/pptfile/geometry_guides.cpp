/*
 * Evaluates DrawingML guide formulas over a table of names. TGuideValues starts with the built-in
 * names for a shape size, and further guides and adjust values are added with Set. Evaluate splits
 * a formula into words and resolves each argument through Operand, which tries names first and
 * then numbers, before applying the operation. Names are found by a linear search, and Set
 * overwrites an existing entry in place, so each name is stored once. SplitWords and NextPiece
 * tokenise this text.
 */
#include "pptfile/geometry_guides.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace movelle::pptfile {

namespace {

constexpr double kUnitsPerDegree = 60000.0;

// Converts 60000ths of a degree to radians: 5400000, the value of cd4, gives pi/2.
double radians(double angle) { return angle / kUnitsPerDegree * std::numbers::pi / 180.0; }
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

bool parseNumber(std::string_view token, double& value) {
  if (token.empty()) return false;
  const char* first = token.data();
  // from_chars does not accept a leading '+', so it is skipped here and "+5" parses as 5; a lone
  // "+" leaves an empty range, and the parse fails.
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, token.data() + token.size(), value);
  // The whole token must be a number: "12px" fails, as does an out-of-range value like "1e400",
  // and Operand then reads it as 0.
  return error == std::errc() && end == token.data() + token.size();
}

} // namespace

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  // Only the space character separates words, so a tab stays inside a word; runs of spaces give no
  // empty words, and "  a  b " gives "a" and "b".
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const size_t start = pos;
    while (pos < text.size() && text[pos] != ' ') ++pos;
    if (pos > start) words.push_back(text.substr(start, pos - start));
  }
  return words;
}

std::string_view NextPiece(std::string_view& rest, char delimiter) {
  const size_t end = rest.find(delimiter);
  const std::string_view piece = rest.substr(0, end);
  // With no delimiter left, the whole remainder is returned and rest becomes empty; "a,b" with ','
  // returns "a" and leaves "b".
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return piece;
}

TGuideValues::TGuideValues(double w, double h) {
  // For a 200 by 100 shape, ss is 100, ls is 200 and ssd2 is 50.
  const double ss = std::min(w, h);
  const double ls = std::max(w, h);
  // The cd entries are angles in 60000ths of a degree: cd4 is 90 degrees and cd2 is 180.
  const std::pair<const char*, double> builtIns[] = {
      {"w", w},           {"h", h},           {"l", 0},           {"t", 0},           {"r", w},
      {"b", h},           {"hc", w / 2},      {"vc", h / 2},      {"ss", ss},         {"ls", ls},
      {"wd2", w / 2},     {"wd3", w / 3},     {"wd4", w / 4},     {"wd5", w / 5},     {"wd6", w / 6},
      {"wd8", w / 8},     {"wd10", w / 10},   {"wd12", w / 12},   {"wd32", w / 32},   {"hd2", h / 2},
      {"hd3", h / 3},     {"hd4", h / 4},     {"hd5", h / 5},     {"hd6", h / 6},     {"hd8", h / 8},
      {"hd10", h / 10},   {"hd12", h / 12},   {"hd32", h / 32},   {"ssd2", ss / 2},   {"ssd4", ss / 4},
      {"ssd6", ss / 6},   {"ssd8", ss / 8},   {"ssd16", ss / 16}, {"ssd32", ss / 32}, {"cd2", 10800000},
      {"cd4", 5400000},   {"cd8", 2700000},   {"3cd4", 16200000}, {"3cd8", 8100000},  {"5cd8", 13500000},
      {"7cd8", 18900000},
  };
  // Built-ins share the table with later definitions, so Set on a name such as "w" replaces the
  // built-in value.
  for (const auto& [name, value] : builtIns) values_.emplace_back(name, value);
}

void TGuideValues::Set(std::string_view name, double value) {
  for (auto& entry : values_) {
    if (entry.first == name) {
      entry.second = finiteOrZero(value);
      return;
    }
  }
  values_.emplace_back(std::string(name), finiteOrZero(value));
}

bool TGuideValues::Has(std::string_view name) const {
  return std::any_of(values_.begin(), values_.end(), [&](const auto& e) { return e.first == name; });
}

double TGuideValues::Operand(std::string_view token) const {
  for (const auto& entry : values_)
    if (entry.first == token) return entry.second;
  double number = 0;
  return parseNumber(token, number) ? finiteOrZero(number) : 0.0;
}

double TGuideValues::Evaluate(std::string_view formula) const {
  const std::vector<std::string_view> words = SplitWords(formula);
  if (words.empty()) return 0;
  const std::string_view op = words[0];
  auto arg = [&](size_t i) { return i < words.size() ? Operand(words[i]) : 0.0; };
  const double x = arg(1), y = arg(2), z = arg(3);
  double result = 0;
  // at2 takes its arguments as atan2(y, x) and returns 60000ths of a degree, so "at2 1 1" gives
  // 2700000; pin clamps y into [x, z]; an unknown op leaves result at 0.
  if (op == "val") result = x;
  else if (op == "*/") result = x * y / z;
  else if (op == "+-") result = x + y - z;
  else if (op == "+/") result = (x + y) / z;
  else if (op == "?:") result = x > 0 ? y : z;
  else if (op == "abs") result = std::fabs(x);
  else if (op == "at2") result = std::atan2(y, x) * 180.0 / std::numbers::pi * kUnitsPerDegree;
  else if (op == "cat2") result = x * std::cos(std::atan2(z, y));
  else if (op == "sat2") result = x * std::sin(std::atan2(z, y));
  else if (op == "cos") result = x * std::cos(radians(y));
  else if (op == "sin") result = x * std::sin(radians(y));
  else if (op == "tan") result = x * std::tan(radians(y));
  else if (op == "max") result = std::max(x, y);
  else if (op == "min") result = std::min(x, y);
  else if (op == "mod") result = std::sqrt(x * x + y * y + z * z);
  else if (op == "pin") result = y < x ? x : (y > z ? z : y);
  else if (op == "sqrt") result = x > 0 ? std::sqrt(x) : 0.0;
  return finiteOrZero(result);
}

} // namespace movelle::pptfile

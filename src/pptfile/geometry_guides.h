// The guide language of the DrawingML preset definitions: named values (the shape's built-in
// sizes, adjust values and guides) and formulas such as "*/ w adj 100000" over them. Angles
// are in 60000ths of a degree, clockwise on screen. Every result is finite: a division by zero
// or any other non-finite result gives 0.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace movelle::pptfile {

class TGuideValues {
public:
  // The built-in names for a shape of this size (w, h, l, t, r, b, hc, vc, ss, ls, wd2 ...,
  // hd2 ..., ssd2 ..., cd2, cd4, 3cd4 ...).
  TGuideValues(double width, double height);

  // Defines or redefines a name.
  void Set(std::string_view name, double value);
  bool Has(std::string_view name) const;
  // A name's value, or the number the token spells; 0 for anything else.
  double Operand(std::string_view token) const;
  // Evaluates "op arg..." (ops: val, */, +-, +/, ?:, abs, at2, cat2, cos, max, min, mod, pin,
  // sat2, sin, sqrt, tan); an unknown op or a missing argument gives 0.
  double Evaluate(std::string_view formula) const;

private:
  std::vector<std::pair<std::string, double>> values_; // later definitions shadow earlier ones
};

// Splits text at spaces, dropping empty pieces.
std::vector<std::string_view> SplitWords(std::string_view text);
// The text up to the next delimiter (or the end); `rest` moves past it.
std::string_view NextPiece(std::string_view& rest, char delimiter);

} // namespace movelle::pptfile

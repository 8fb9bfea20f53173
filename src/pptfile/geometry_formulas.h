// The legacy formula language of custom geometry (pGuides): each formula is an operation with
// three parameters that are literals or references to another formula, the coordinate space
// edges or an adjust value. Formulas are evaluated on demand and each at most once (the value
// is kept); a formula that reaches itself through its references evaluates to 0, and so does
// every non-finite result.
#pragma once

#include "pptfile/geometry_custom_data.h"

#include <cstdint>
#include <vector>

namespace movelle::pptfile {

// Which inputs a formula read, itself or through the formulas it references.
namespace formula_marker {
inline constexpr uint32_t kGeoLeft = 0x1;
inline constexpr uint32_t kGeoTop = 0x2;
inline constexpr uint32_t kGeoRight = 0x4;
inline constexpr uint32_t kGeoBottom = 0x8;
} // namespace formula_marker

struct TFormulaResult {
  double Value = 0;
  uint32_t Markers = 0;
};

class TShapeFormulas {
public:
  explicit TShapeFormulas(const TCustomGeometry& geometry);

  // The value of formula `index` (0 beyond the list).
  TFormulaResult Evaluate(size_t index);
  size_t Count() const { return formulas_.size(); }
  // How many formula bodies were computed (each at most once).
  size_t Computations() const { return computations_; }

private:
  enum class State : uint8_t { Pending, Evaluating, Done };
  TFormulaResult parameter(uint16_t value, bool isReference);
  TFormulaResult compute(const TFormula& formula);

  const TCustomGeometry& geometry_;
  const std::vector<TFormula>& formulas_;
  std::vector<State> states_;
  std::vector<TFormulaResult> results_;
  size_t computations_ = 0;
};

} // namespace movelle::pptfile

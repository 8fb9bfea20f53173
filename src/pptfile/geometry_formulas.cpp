/*
 * Evaluates custom-geometry formulas lazily. Evaluate keeps each result in results_ and a
 * per-formula state, so a formula body is computed once even when many formulas reference it.
 * compute resolves the three parameters through parameter, which recurses into Evaluate for
 * formula references, then applies the operation in the low byte of Flags. The markers of all
 * three parameters are OR-ed into the result, so edge dependencies carry through chains of
 * references.
 */
#include "pptfile/geometry_formulas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace movelle::pptfile {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Results beyond this are no coordinate any file means; keeping them bounded keeps the
// geometry drawable.
constexpr double kLargestValue = 1e9;

// Non-finite values, such as from a division by zero, become 0; finite ones are clamped, so 1e12
// becomes 1e9.
double bounded(double v) {
  if (!std::isfinite(v)) return 0;
  return std::clamp(v, -kLargestValue, kLargestValue);
}

} // namespace

TShapeFormulas::TShapeFormulas(const TCustomGeometry& geometry)
    : geometry_(geometry), formulas_(geometry.Formulas), states_(geometry.Formulas.size(), State::Pending),
      results_(geometry.Formulas.size()) {}

TFormulaResult TShapeFormulas::Evaluate(size_t index) {
  if (index >= formulas_.size()) return {};
  switch (states_[index]) {
  case State::Done: return results_[index];
  // Only the re-entering reference reads 0 with no markers; the outer evaluation still finishes
  // and stores its value.
  case State::Evaluating: return {}; // a cycle
  case State::Pending: break;
  }
  // The state is set before computing so that the cycle check above sees this formula, and it
  // becomes Done only after the result is stored.
  states_[index] = State::Evaluating;
  const TFormulaResult result = compute(formulas_[index]);
  results_[index] = result;
  states_[index] = State::Done;
  return result;
}

TFormulaResult TShapeFormulas::parameter(uint16_t value, bool isReference) {
  // Literals are 16-bit words read as signed, so 0xFFFF gives -1.
  if (!isReference) return {static_cast<double>(static_cast<int16_t>(value)), 0};
  // The low byte is the referenced index, so 0x403 evaluates formula 3; an index past the list
  // yields 0 through Evaluate.
  if (value & 0x400) return Evaluate(value & 0xFF);
  switch (value) {
  case 320: return {static_cast<double>(geometry_.GeoLeft), formula_marker::kGeoLeft};
  case 321: return {static_cast<double>(geometry_.GeoTop), formula_marker::kGeoTop};
  case 322: return {static_cast<double>(geometry_.GeoRight), formula_marker::kGeoRight};
  case 323: return {static_cast<double>(geometry_.GeoBottom), formula_marker::kGeoBottom};
  default: break;
  }
  // Values 327 to 336 select adjust values 0 to 9; an unset adjust reads as 0.
  if (value >= 327 && value <= 336) return {geometry_.Adjusts[value - 327].value_or(0.0), 0};
  return {};
}

TFormulaResult TShapeFormulas::compute(const TFormula& f) {
  ++computations_;
  const TFormulaResult r1 = parameter(f.Param1, (f.Flags & 0x2000) != 0);
  const TFormulaResult r2 = parameter(f.Param2, (f.Flags & 0x4000) != 0);
  const TFormulaResult r3 = parameter(f.Param3, (f.Flags & 0x8000) != 0);
  const double p1 = r1.Value, p2 = r2.Value, p3 = r3.Value;
  // With a literal third parameter of 0 or 1, multiplication skips the division, so p1 * p2 is
  // kept instead of being divided by 0 and then turned into 0 by bounded.
  const bool literalUnitDivisor = (f.Flags & 0x8000) == 0 && (f.Param3 == 0 || f.Param3 == 1);
  double v = 0;
  switch (f.Flags & 0xFF) {
  case 0:
  case 14: v = p1 + p2 - p3; break;
  case 1: v = literalUnitDivisor ? p1 * p2 : p1 * p2 / p3; break;
  case 2: v = (p1 + p2) / 2; break;
  case 3: v = std::fabs(p1); break;
  case 4: v = std::min(p1, p2); break;
  case 5: v = std::max(p1, p2); break;
  case 6: v = p1 > 0 ? p2 : p3; break;
  case 7: v = std::sqrt(p1 * p1 + p2 * p2 + p3 * p3); break;
  // The angle comes back in degrees: p1 = 1 and p2 = 1 give 45.
  case 8: v = std::atan2(p1, p2) / kRadiansPerDegree; break;
  case 9: v = p1 * std::sin(p2 * kRadiansPerDegree); break;
  case 10: v = p1 * std::cos(p2 * kRadiansPerDegree); break;
  case 11: v = p1 * std::cos(std::atan2(p2, p3)); break;
  case 12: v = p1 * std::sin(std::atan2(p2, p3)); break;
  case 13: v = std::sqrt(p1); break;
  case 15: v = p3 * std::sqrt(1 - (p1 / p2) * (p1 / p2)); break;
  case 16: v = p1 * std::tan(p2 * kRadiansPerDegree); break;
  case 128: v = std::sqrt(p3 * p3 - p1 * p1); break;
  case 129:
    // Operations 129 and 130 rotate the point (p1, p2) by p3 degrees about (10800, 10800); with p3
    // = 0, operation 129 returns p1 and 130 returns p2.
    v = std::cos(p3 * kRadiansPerDegree) * (p1 - 10800) + std::sin(p3 * kRadiansPerDegree) * (p2 - 10800) + 10800;
    break;
  case 130:
    v = -(std::sin(p3 * kRadiansPerDegree) * (p1 - 10800) - std::cos(p3 * kRadiansPerDegree) * (p2 - 10800)) + 10800;
    break;
  default: v = 0; break;
  }
  return {bounded(v), r1.Markers | r2.Markers | r3.Markers};
}

} // namespace movelle::pptfile

/*
 * Turns --max-decoded-mb and --max-decoded-megapixels into decode limits. Both options are taken
 * from the arguments before either value is checked, and each value must be a positive decimal
 * whole number. An option that was not given is passed to DecodeLimitsInMebiUnits as 0.
 */
#include "cli/decode_limit_options.h"

#include <charconv>
#include <string>

namespace movelle::cli {

namespace {

int64_t positiveWholeNumber(const std::string& text, const std::string& option) {
  int64_t value = 0;
  // from_chars rejects a leading "+" or space and reports overflow as an error. The end check
  // rejects trailing text such as "12mb".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0)
    throw UsageError(option + " takes a positive whole number, not \"" + text + "\"");
  return value;
}

} // namespace

std::optional<pptfile::TDecodeLimits> takeDecodeLimitOptions(Arguments& args) {
  const auto megabytes = args.value("--max-decoded-mb");
  const auto megapixels = args.value("--max-decoded-megapixels");
  // With neither option given, nothing is returned, so callers keep their own defaults.
  if (!megabytes && !megapixels) return std::nullopt;
  return pptfile::DecodeLimitsInMebiUnits(megabytes ? positiveWholeNumber(*megabytes, "--max-decoded-mb") : 0,
                                          megapixels ? positiveWholeNumber(*megapixels, "--max-decoded-megapixels") : 0);
}

} // namespace movelle::cli

// --max-decoded-mb N and --max-decoded-megapixels N: what the pictures and sounds of one
// presentation may take in memory once decoded, for a file that needs more than the default (or
// a machine that has less).
#pragma once

#include "cli/command.h"
#include "pptfile/decode_budget.h"

#include <optional>

namespace movelle::cli {

inline constexpr const char* kDecodeLimitUsage = "[--max-decoded-mb N] [--max-decoded-megapixels N]";

// Takes both options from the arguments; nothing when neither was given. Throws UsageError for a
// value that is not a positive whole number.
std::optional<pptfile::TDecodeLimits> takeDecodeLimitOptions(Arguments& args);

} // namespace movelle::cli

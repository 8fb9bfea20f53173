/*
 * Checks the path with requireInputFile first, so a folder or pipe fails before the reader touches
 * it. It then loads the presentation without timings, with the file kept open and the given decode
 * limits. A ReadError is rethrown as runtime_error prefixed with the path, while other exceptions
 * pass through unchanged. Load warnings go to `warnings`, escaped, one per line.
 */
#include "cli/open_presentation.h"
#include "cli/input_file.h"
#include "cli/terminal_text.h"

#include "pptfile/read_error.h"

#include <ostream>
#include <stdexcept>

namespace movelle::cli {

std::unique_ptr<pptfile::TPresentation> openPresentation(const std::string& path, std::ostream& warnings,
                                                        const pptfile::TDecodeLimits& limits) {
  requireInputFile(path);
  std::unique_ptr<pptfile::TPresentation> presentation;
  try {
    presentation = pptfile::TPresentation::Create(path, {.ReadTimings = false, .KeepOpen = true,
                                                         .DecodeLimits = limits});
  } catch (const pptfile::ReadError& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
  for (const auto& warning : presentation->Warnings())
    warnings << "warning: " << printable(path) << ": " << printable(warning) << "\n";
  return presentation;
}

} // namespace movelle::cli

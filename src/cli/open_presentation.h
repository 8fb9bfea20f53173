// Opens a presentation for a command: a file that cannot be read becomes an error naming the
// file and the reason, and the problems that did not stop the load are printed as warnings.
#pragma once

#include "pptfile/presentation.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace movelle::cli {

// Its pictures and sounds may take what `limits` allow once decoded.
std::unique_ptr<pptfile::TPresentation> openPresentation(const std::string& path, std::ostream& warnings,
                                                        const pptfile::TDecodeLimits& limits = {});

} // namespace movelle::cli

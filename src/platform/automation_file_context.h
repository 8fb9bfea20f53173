// What every object of the file-backed automation model shares: the presentation read by our
// file reader and the document-wide lists looked up by id (hyperlinks), read once on first use.
#pragma once

#include "pptfile/hyperlink_addresses.h"

#include <optional>
#include <vector>

namespace movelle::pptfile {
class TPresentation;
}

namespace movelle::platform::automation {

class FileContext {
public:
  explicit FileContext(const pptfile::TPresentation& presentation) : presentation_(&presentation) {}

  const pptfile::TPresentation& Presentation() const { return *presentation_; }
  // The hyperlink with that id; null when absent.
  const pptfile::THyperlinkAddress* FindHyperlink(uint32_t hyperlinkId) const;

private:
  const pptfile::TPresentation* presentation_;
  mutable std::optional<std::vector<pptfile::THyperlinkAddress>> hyperlinks_;
};

} // namespace movelle::platform::automation

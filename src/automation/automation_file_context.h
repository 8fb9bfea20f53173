// What every object of the file-backed automation model shares: the presentation read by our
// file reader, the measurer its text is laid out with, and the document-wide lists looked up
// by id (hyperlinks), read once on first use.
#pragma once

#include "automation/automation_error.h"
#include "automation/automation_text_layout.h"

#include "pptfile/hyperlink_addresses.h"
#include "pptfile/read_error.h"

#include <memory>
#include <optional>
#include <vector>

namespace movelle::pptfile {
class TPresentation;
}

namespace movelle::platform::automation {

class FileContext {
public:
  FileContext(const pptfile::TPresentation& presentation, std::shared_ptr<const TextMeasurer> measurer)
      : presentation_(&presentation), measurer_(std::move(measurer)) {}

  const pptfile::TPresentation& Presentation() const { return *presentation_; }
  // The hyperlink with that id; null when absent.
  const pptfile::THyperlinkAddress* FindHyperlink(uint32_t hyperlinkId) const;
  // Measures text for the layout of lines and bound rectangles.
  const TextMeasurer& Measurer() const { return *measurer_; }

private:
  const pptfile::TPresentation* presentation_;
  std::shared_ptr<const TextMeasurer> measurer_;
  mutable std::optional<std::vector<pptfile::THyperlinkAddress>> hyperlinks_;
};

// Runs a read of the file and reports a damaged record as the AutomationError of that object
// and operation, so that callers catch one error type.
template <typename Read>
auto ReadFromFile(const std::string& object, const char* operation, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const pptfile::ReadError& error) {
    throw AutomationError(object, operation, error.what());
  }
}

} // namespace movelle::platform::automation

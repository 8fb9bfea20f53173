// Loads arbitrary bytes as a presentation and asks every question of it through the automation
// interface. A load failure (ReadError) or a refused question (AutomationError) is fine; any
// other outcome is a finding.
#include "automation/automation_file_presentation.h"

#include "pptfile/presentation.h"
#include "pptfile/read_error.h"

#include "../automation/automation_walk.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle;
  std::unique_ptr<pptfile::TPresentation> loaded;
  try {
    loaded = pptfile::TPresentation::CreateFromBytes(std::vector<uint8_t>(data, data + size),
                                                     {.ReadTimings = true, .KeepOpen = true});
  } catch (const pptfile::ReadError&) {
    return 0;
  }
  platform::automation::FilePresentation presentation(std::move(loaded));
  platform::automation::test::walkPresentation(presentation, [](const auto&) {});
  return 0;
}

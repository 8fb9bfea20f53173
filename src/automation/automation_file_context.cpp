/*
 * Looks up hyperlinks by id, reading the presentation's hyperlink list on the first lookup and
 * scanning that kept list on every call.
 */
#include "automation/automation_file_context.h"

namespace movelle::platform::automation {

const pptfile::THyperlinkAddress* FileContext::FindHyperlink(uint32_t hyperlinkId) const {
  if (!hyperlinks_) hyperlinks_ = pptfile::ReadHyperlinkAddresses(*presentation_);
  for (const auto& link : *hyperlinks_)
    if (link.HyperlinkId == hyperlinkId) return &link;
  return nullptr;
}

} // namespace movelle::platform::automation

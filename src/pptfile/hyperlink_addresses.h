// The parts of each hyperlink of the external-object list, read from their own fields: the
// text to display, the address (an external target) and the sub-address (a place in the
// target, for a slide of this presentation "slide id,slide number,title").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TPresentation;

struct THyperlinkAddress {
  uint32_t HyperlinkId = 0;
  std::u16string FriendlyName;
  std::u16string Address;
  std::u16string SubAddress;
};

// Every hyperlink of the document; empty when the file has none or is no longer open. Throws
// ReadError when the records are damaged.
std::vector<THyperlinkAddress> ReadHyperlinkAddresses(const TPresentation& presentation);

} // namespace movelle::pptfile

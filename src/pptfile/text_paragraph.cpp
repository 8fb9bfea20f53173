#include "pptfile/text_paragraph.h"

namespace movelle::pptfile {

const TPortion& TParagraph::FirstPortion() const {
  static const TPortion kDefault; // immutable, so shared safely
  return Portions.empty() ? kDefault : Portions.front();
}

} // namespace movelle::pptfile

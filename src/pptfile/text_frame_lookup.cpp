// Finding the stored paragraph format and the character run at a place in a frame's text.
#include "pptfile/text_frame.h"

#include <algorithm>

namespace movelle::pptfile {

const TParagraph& TTextFrame::ParagraphFormatAt(size_t position) const {
  for (const TParagraph& stored : Paragraphs)
    if (position + 1 < stored.Start + std::max<size_t>(stored.Text.size(), 1)) return stored;
  static const TParagraph kPlain;
  return Paragraphs.empty() ? kPlain : Paragraphs.back();
}

const TPortion& TTextFrame::PortionAt(size_t position) const {
  for (const TParagraph& stored : Paragraphs)
    for (const TPortion& run : stored.Portions) {
      const size_t start = size_t(stored.Start) + run.Start - 2; // both 1-based
      if (position >= start && position < start + run.Text.size()) return run;
    }
  return ParagraphFormatAt(position).FirstPortion();
}

} // namespace movelle::pptfile

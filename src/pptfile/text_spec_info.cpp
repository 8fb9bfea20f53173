/*
 * Splits a special-info record into runs. Each run gets the 1-based position of its first
 * character, found by summing the character counts of the runs before it.
 */
#include "pptfile/text_spec_info.h"

#include "pptfile/text_byte_reader.h"
#include "pptfile/text_format_codec.h"

namespace movelle::pptfile {

TTextSpecInfos ReadSpecialInfoRuns(std::span<const uint8_t> bytes) {
  TTextSpecInfos runs;
  TTextByteReader in(bytes, "a special info run");
  uint64_t start = 1;
  while (in.HasBytes(8)) {
    TTextSpecInfo run;
    run.CharCount = in.DWord();
    const TSpecialInfoException info = ReadSpecialInfoException(in);
    run.Language = info.Language != 0 ? info.Language : info.AltLanguage;
    // The sum is kept in 64 bits and capped here, so very large counts saturate at UINT32_MAX
    // instead of wrapping.
    run.Start = static_cast<uint32_t>(std::min<uint64_t>(start, UINT32_MAX));
    start += run.CharCount;
    runs.push_back(run);
  }
  return runs;
}

} // namespace movelle::pptfile

// Feeds arbitrary bytes straight to the text record readers (paragraph and character runs,
// special info, ruler, numbering extension and field atoms), so that mutations reach their
// counts and masks without passing through a whole presentation file first. The first two bytes
// give the length of the text the runs describe.
#include "pptfile/font_collection.h"
#include "pptfile/read_error.h"
#include "pptfile/text_byte_reader.h"
#include "pptfile/text_fields.h"
#include "pptfile/text_format_codec.h"
#include "pptfile/text_numbering.h"
#include "pptfile/text_record_types.h"
#include "pptfile/text_runs.h"
#include "pptfile/text_spec_info.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::pptfile;
  if (size < 2) return 0;
  const std::u16string text(size_t(data[0]) | (size_t(data[1] & 0x3F) << 8), u'x');
  const std::span<const uint8_t> bytes(data + 2, size - 2);
  std::string problem;
  ReadStyleTextRuns(bytes, text, {}, TFontCollection(), problem);
  ReadStyleTextProp9Runs(bytes);
  try {
    ReadSpecialInfoRuns(bytes);
  } catch (const ReadError&) {
  }
  try {
    TTextByteReader in(bytes, "ruler");
    ReadRulerValues(in);
  } catch (const ReadError&) {
  }
  try {
    ReadTextField(rt::kRtfDateTimeMCAtom, bytes);
  } catch (const ReadError&) {
  }
  return 0;
}

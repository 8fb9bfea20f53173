// Loads arbitrary bytes as a presentation and reads every slide's text, the way `movelle info
// --text` does. Any outcome but a ReadError or a loaded model is a finding.
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/slide_text.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::pptfile;
  try {
    const auto presentation = TPresentation::CreateFromBytes(std::vector<uint8_t>(data, data + size));
    for (const TSlides* list : {&presentation->Masters(), &presentation->NotesPages(), &presentation->Slides()})
      for (const auto& slide : list->Items()) {
        try {
          SlideTitle(slide, ReadSlideTexts(slide));
        } catch (const ReadError&) {
        }
      }
    presentation->Tags().OpenBinaryTag(u"___PPT9");
  } catch (const ReadError&) {
  }
  return 0;
}

// Loads arbitrary bytes as a presentation and reads every stored picture, bullet picture, sound
// and OLE storage; then reads the bytes themselves as one picture record. Any outcome but a
// ReadError, a model or a picture with a stated problem is a finding.
#include "pptfile/blip.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/sv_stream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace movelle::pptfile;
  try {
    const auto presentation = TPresentation::CreateFromBytes(std::vector<uint8_t>(data, data + size));
    presentation->PictureStore().LoadAll();
    presentation->BulletPictures().LoadAll();
    for (const auto& object : presentation->MediaObjects().Items())
      if (auto* media = dynamic_cast<TMediaObject*>(object.get())) media->LoadData();
  } catch (const ReadError&) {
  }
  try {
    TSvStream stream(CompoundStream::fromBytes("fuzz", std::vector<uint8_t>(data, data + size)));
    if (size >= TGenericBiff::kHeaderSize) {
      TGenericBiff header = TGenericBiff::Create(stream);
      if (header.EndOffset() <= size) ReadBlip(header);
    }
  } catch (const ReadError&) {
  }
  return 0;
}

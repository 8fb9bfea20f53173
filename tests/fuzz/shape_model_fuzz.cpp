// Loads arbitrary bytes as a presentation and reads the shape model of every page the way
// `movelle info --shapes` does, touching the inherited formats. Any outcome but a ReadError or
// a model is a finding.
#include "pptfile/group_shape.h"
#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace movelle::pptfile;

void touch(const TShapes& shapes) {
  for (const auto& shape : shapes.Items()) {
    shape->Fill();
    shape->Line();
    shape->Shadow();
    if (const auto* group = dynamic_cast<const TGroupShape*>(shape.get())) touch(group->Children());
  }
}

void readPage(TSlide& page) {
  try {
    page.Shapes();
  } catch (const ReadError&) {
  }
  if (TShapes* shapes = page.Shapes()) touch(*shapes);
  page.SchemeColor(3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const auto presentation = TPresentation::CreateFromBytes(std::vector<uint8_t>(data, data + size));
    for (const auto& master : presentation->Model().Masters()) readPage(*master);
    for (const auto& slide : presentation->Model().Slides()) readPage(*slide);
  } catch (const ReadError&) {
  }
  return 0;
}

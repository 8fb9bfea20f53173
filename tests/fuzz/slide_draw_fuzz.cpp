// Loads arbitrary bytes as a presentation and draws every master, slide and notes page the way
// `movelle render` does, then measures every shape the way shape bitmaps are sized. Stored
// bitmaps decode to a small stand-in picture so that cropping, recolouring and picture fills are
// reached. Any outcome but a ReadError or a drawing is a finding.
#include "pptfile/group_shape.h"
#include "pptfile/master.h"
#include "pptfile/picture_source.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"

#include "swf/metafile/metafile_recording_canvas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace movelle;
using namespace movelle::pptfile;

class StandInPictures : public TPictureSource {
public:
  std::shared_ptr<const swf::Image> Decode(const TPictureAtom&) const override {
    auto image = std::make_shared<swf::Image>();
    image->width = 3;
    image->height = 2;
    image->pixels = {swf::makeRgba(255, 0, 0), swf::makeRgba(0, 255, 0), swf::makeRgba(0, 0, 255),
                     swf::makeRgba(0, 0, 0, 0), swf::makeRgba(255, 255, 255), swf::makeRgba(9, 9, 9, 128)};
    return image;
  }
};

void measureAll(const TShapes& shapes, swf::DrawCanvas& canvas) {
  for (const auto& shape : shapes.Items()) {
    swf::RectD bounds{0, 0, shape->Width(), shape->Height()};
    shape->MeasureExtent(canvas, bounds, 0, -shape->Top, -shape->Left);
    if (const auto* group = dynamic_cast<const TGroupShape*>(shape.get())) measureAll(group->Children(), canvas);
  }
}

void drawPage(TSlide& page, const TPictureSource& pictures) {
  swf::NullCanvas canvas;
  try {
    page.Draw(canvas, {0, 0, 320, 240}, false, false, &pictures);
    if (const TShapes* shapes = page.Shapes()) measureAll(*shapes, canvas);
  } catch (const ReadError&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const StandInPictures pictures;
  try {
    const auto presentation = TPresentation::CreateFromBytes(std::vector<uint8_t>(data, data + size));
    for (const auto& master : presentation->Model().Masters()) drawPage(*master, pictures);
    for (const auto& slide : presentation->Model().Slides()) drawPage(*slide, pictures);
    for (const auto& notes : presentation->Model().NotesPages()) drawPage(*notes, pictures);
  } catch (const ReadError&) {
  }
  return 0;
}

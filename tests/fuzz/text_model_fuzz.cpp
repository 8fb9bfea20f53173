// Loads arbitrary bytes as a presentation and touches every text frame of every master and
// slide the way `movelle info --runs` and the shape drawing do: paragraphs, runs, rulers and a
// measuring pass of the simple text drawing. Any outcome but a ReadError or a model is a finding.
#include "pptfile/group_shape.h"
#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "pptfile/text_frame.h"
#include "swf/metafile/metafile_recording_canvas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace movelle::pptfile;
namespace swf = movelle::swf;

void touch(const TShapes& shapes, swf::NullCanvas& canvas) {
  for (const auto& shape : shapes.Items()) {
    if (const TTextFrame* frame = shape->TextFrame.get()) {
      frame->GetRuler();
      frame->ParagraphIndexAt(frame->Text.size() / 2);
      for (const auto& paragraph : frame->Paragraphs)
        for (const auto& run : paragraph.Portions) run.FontFor(run.Text.empty() ? u'a' : run.Text.front());
      swf::RectD rect{shape->Left, shape->Top, shape->Right, shape->Bottom};
      frame->Draw(canvas, rect, text_draw::kMeasureOnly);
      frame->Draw(canvas, rect, 0);
    }
    if (const auto* group = dynamic_cast<const TGroupShape*>(shape.get())) touch(group->Children(), canvas);
  }
}

void readPage(TSlide& page, swf::NullCanvas& canvas) {
  try {
    page.Shapes();
  } catch (const ReadError&) {
  }
  if (TShapes* shapes = page.Shapes()) touch(*shapes, canvas);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  swf::NullCanvas canvas;
  try {
    const auto presentation = TPresentation::CreateFromBytes(std::vector<uint8_t>(data, data + size));
    for (const auto& master : presentation->Model().Masters()) readPage(*master, canvas);
    for (const auto& slide : presentation->Model().Slides()) readPage(*slide, canvas);
  } catch (const ReadError&) {
  }
  return 0;
}

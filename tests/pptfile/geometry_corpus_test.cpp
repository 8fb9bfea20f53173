// Shape outlines of the real presentations of the shared corpus: every shape of every loadable
// file builds a finite outline, custom geometry files draw onto a recording canvas, and shapes
// that carry adjust values take them.
#include "pptfile/geometry_outline.h"
#include "pptfile/geometry_shape_data.h"
#include "pptfile/group_shape.h"
#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "swf/metafile/metafile_recording_canvas.h"
#include "corpus_files.h"
#include "shape_walk.h"
#include "geometry_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace movelle::pptfile {
namespace {

using test::kCorpus;

using test::forEachShape;

void forEachShapeOfFile(TPresentation& p, const std::function<void(const TShape&)>& visit) {
  auto page = [&](TSlide& slide) {
    TShapes* shapes = nullptr;
    try {
      shapes = slide.Shapes();
    } catch (const ReadError&) {
      return; // a damaged drawing is the model's concern
    }
    if (shapes) forEachShape(*shapes, visit);
  };
  for (const auto& master : p.Model().Masters()) page(*master);
  for (const auto& slide : p.Model().Slides()) page(*slide);
}

swf::RectD boxOf(const TShape& shape) { return {shape.Left, shape.Top, shape.Right, shape.Bottom}; }

// Fills and strokes every sub-path as its flags say; returns the number of calls.
size_t draw(const TShapeOutline& outline, swf::DrawCanvas& canvas) {
  size_t calls = 0;
  for (const auto& sub : outline.SubPaths) {
    if (sub.Fill) canvas.fillPath(sub.Path, swf::Brush::solid(swf::makeRgba(200, 0, 0)), swf::FillRule::EvenOdd), ++calls;
    if (sub.Stroke) canvas.strokePath(sub.Path, swf::Pen{}), ++calls;
  }
  return calls;
}

class CorpusOutlines : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusOutlines, EveryShapeBuildsAFiniteOutline) {
  std::unique_ptr<TPresentation> p;
  try {
    p = TPresentation::Create((kCorpus / GetParam()).string());
  } catch (const ReadError&) {
    GTEST_SKIP() << "does not load (checked by the corpus load test)";
  }
  forEachShapeOfFile(*p, [](const TShape& shape) {
    TShapeOutline outline;
    try {
      outline = ShapeOutline(shape, boxOf(shape));
    } catch (const ReadError&) {
      return; // property data the stream cannot give: reported, not drawn
    }
    ASSERT_FALSE(outline.SubPaths.empty()) << shape.Id;
    EXPECT_TRUE(test::finite(test::outlineBounds(outline))) << shape.Id;
    EXPECT_TRUE(test::finite(outline.TextRect)) << shape.Id;
  });
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusOutlines, ::testing::ValuesIn(test::corpusFiles()),
                         [](const auto& info) { return test::testNameOf(info.param); });

TEST(CorpusOutlines, CustomGeometryFilesDraw) {
  for (const char* name : {"customGeo.ppt", "missing-moveto.ppt"}) {
    SCOPED_TRACE(name);
    const auto p = TPresentation::Create((kCorpus / name).string());
    size_t customShapes = 0, calls = 0;
    swf::RecordingCanvas canvas;
    forEachShapeOfFile(*p, [&](const TShape& shape) {
      const TCustomGeometry geometry = CustomGeometryOfShape(shape);
      if (geometry.Vertices.empty()) return;
      ++customShapes;
      const TShapeOutline outline = ShapeOutline(shape, boxOf(shape));
      calls += draw(outline, canvas);
      // The outline stays near its box (custom paths may reach a little beyond it).
      const swf::RectD bounds = test::outlineBounds(outline);
      const double slack = std::max(shape.Width(), shape.Height()) + 1;
      EXPECT_GE(bounds.left, shape.Left - slack) << shape.Id;
      EXPECT_LE(bounds.right, shape.Right + slack) << shape.Id;
    });
    EXPECT_GT(customShapes, 0u);
    EXPECT_GT(calls, 0u);
    EXPECT_EQ(canvas.calls().size(), calls);
  }
}

// Shapes of real files whose adjust values move a point of the outline (relative to the box).
const struct AdjustFact {
  const char* file;
  uint32_t shapeId;
  double x, y;
} kAdjustFacts[] = {
    {"56260.ppt", 14338, 0, 77 * 4207 / 21600.0},                 // round rectangle: the corner radius
    {"41246-2.ppt", 51209, 76.8627 / 2, 64.8587},                 // trapezoid narrowed to a point
    {"41246-2.ppt", 51205, 64.8587 * (2160 * 384 / 21600.0 / 64.8587), 64.8587}, // its narrow side
    {"customGeo.ppt", 18435, 150 * 19708 / 21600.0, 114 * 30725 / 21600.0},    // callout tip
    {"41246-2.ppt", 78854, 54, 43.2},  // curved right arrow: its tip with the legacy default head
    {"41246-2.ppt", 78855, 0, 52.8},   // curved left arrow: the same on a tall box
    {"ParagraphStylesShorterThanCharStyles.ppt", 13330, 66 - 66 * (21600 - 10799) / 21600.0, 0}, // arrow head
};

TEST(CorpusOutlines, AdjustValuesOfRealShapes) {
  for (const AdjustFact& fact : kAdjustFacts) {
    SCOPED_TRACE(std::string(fact.file) + " " + std::to_string(fact.shapeId));
    const auto p = TPresentation::Create((kCorpus / fact.file).string());
    bool found = false;
    forEachShapeOfFile(*p, [&](const TShape& shape) {
      if (shape.Id != fact.shapeId) return;
      found = true;
      const TShapeOutline outline = ShapeOutline(shape, boxOf(shape));
      bool hit = false;
      for (const auto& sub : outline.SubPaths)
        hit = hit || test::hasPoint(sub.Path, {shape.Left + fact.x, shape.Top + fact.y}, 0.05);
      EXPECT_TRUE(hit) << "expected " << fact.x << "," << fact.y;
    });
    EXPECT_TRUE(found);
  }
}

} // namespace
} // namespace movelle::pptfile

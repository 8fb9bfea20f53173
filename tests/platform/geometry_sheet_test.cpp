// Shape geometry drawn through the raster backend: a sheet of every preset shape type with its
// default adjust values (written as geometry_presets.png in the build folder, to look at), and
// the gradient painters probed by pixel.
#include "platform/raster_canvas.h"
#include "pptfile/geometry_gradients.h"
#include "pptfile/geometry_outline.h"
#include "pptfile/geometry_preset_types.h"
#include "pptfile/group_shape.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace movelle;
using platform::RasterCanvas;

// Closed sub-paths are filled with kFill, and every drawn outline is stroked in kBlack.
constexpr swf::Rgba kFill = swf::makeRgba(150, 190, 240), kBlack = swf::makeRgba(0, 0, 0);
// Each cell is 110 by 90 pixels. The margin of 20 on every side leaves a 70 by 50 box for the
// shape, so a shape kept to its box stays in its own cell and only its own pixels are counted
// there.
constexpr int kColumns = 15, kCellWidth = 110, kCellHeight = 90, kMargin = 20;

// Counts pixels of a cell that are not white.
int paintedPixels(const QImage& image, int left, int top) {
  // Any pixel that is not exactly opaque white counts as painted, so fill, stroke and anti-aliased
  // edges all add to the count.
  int count = 0;
  for (int y = top; y < top + kCellHeight; ++y)
    for (int x = left; x < left + kCellWidth; ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
  return count;
}

TEST(GeometrySheet, EveryPresetDrawsInsideItsCell) {
  constexpr int kTypes = 203;
  // This divides rounding up: (203 + 14) / 15 gives 14 rows, which is 210 cells for 203 types, and
  // the last row is part empty.
  const int rows = (kTypes + kColumns - 1) / kColumns;
  QImage image(kColumns * kCellWidth, rows * kCellHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    // The canvas lives only in this inner block, so its drawing on image is over before the image
    // is saved and probed below.
    RasterCanvas canvas(image);
    for (uint16_t type = 0; type < kTypes; ++type) {
      // Worked example for type 17: column 17 % 15 = 2 and row 1, so left = 2 * 110 + 20 = 240 and
      // top = 1 * 90 + 20 = 110.
      const double left = (type % kColumns) * kCellWidth + kMargin, top = (type / kColumns) * kCellHeight + kMargin;
      // The four values are edges, not a size. For type 17 the box spans 240 to 310 across and 110
      // to 160 down.
      const swf::RectD box{left, top, left + kCellWidth - 2 * kMargin, top + kCellHeight - 2 * kMargin};
      // The empty list gives no adjust values, so each preset is drawn with its defaults.
      const pptfile::TShapeOutline outline = pptfile::GeometryOutline(type, type == 20, {}, box);
      swf::Pen pen;
      pen.colour = kBlack;
      pen.width = 1;
      // Each sub-path says for itself whether it is filled, stroked or both. The fill goes first
      // so the stroke stays visible on top of it.
      for (const auto& sub : outline.SubPaths) {
        if (sub.Fill) canvas.fillPath(sub.Path, swf::Brush::solid(kFill), swf::FillRule::NonZero);
        if (sub.Stroke) canvas.strokePath(sub.Path, pen);
      }
    }
  }
  const std::string file = std::string(MOVELLE_BINARY_DIR) + "/geometry_presets.png";
  EXPECT_TRUE(image.save(QString::fromStdString(file)));
  // The probe covers the whole cell from its corner, margins included, so a shape that spills into
  // its margin is still counted here.
  for (uint16_t type = 0; type < kTypes; ++type) {
    const pptfile::TPresetOfShapeType* entry = pptfile::PresetOfType(type);
    // Presets flagged TextEffect are not required to paint anything in this test.
    if (entry->TextEffect) continue;
    // More than 30 painted pixels is required, so a stray dot or a single short edge does not pass
    // for a drawn shape.
    EXPECT_GT(paintedPixels(image, (type % kColumns) * kCellWidth, (type / kColumns) * kCellHeight), 30)
        << "type " << type << " " << entry->PresetName;
  }
}

// Each call draws on a fresh 100 by 100 white image, so one case cannot leave paint behind for the
// next.
QImage paint(const std::function<void(swf::DrawCanvas&)>& draw) {
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  RasterCanvas canvas(image);
  draw(canvas);
  return image;
}

// The gradients run from kRed to kBlue. The red channel therefore reads where a pixel sits between
// them: 255 is pure ColorA and 0 is pure ColorB.
int redAt(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }

constexpr swf::Rgba kRed = swf::makeRgba(255, 0, 0), kBlue = swf::makeRgba(0, 0, 255);
// kRect covers the whole 100 by 100 image, so gradient positions map directly to pixel
// coordinates.
const swf::RectD kRect{0, 0, 100, 100};

TEST(GeometryGradients, LinearGradientAnglesAndFocus) {
  const struct {
    const char* name;
    int focus;
    double angle;
    // Focus 0 runs from ColorA to ColorB along the angle. Focus 100 with angle 180 gives the same
    // direction seen from the other side. Focus 50 puts ColorB in the middle with ColorA at both
    // edges, and focus -50 puts ColorA in the middle.
    std::vector<std::array<int, 3>> probes; // x, y, expected red (of red to blue)
  } cases[] = {
      {"horizontal", 0, 0, {{1, 50, 252}, {98, 50, 3}, {50, 10, 127}}},
      {"horizontalReversed", 100, 180, {{1, 50, 3}, {98, 50, 252}}},
      {"vertical", 0, 90, {{50, 1, 252}, {50, 98, 3}}},
      {"threeBands", 50, 0, {{1, 50, 250}, {50, 50, 0}, {98, 50, 250}}},
      {"threeBandsInverted", -50, 90, {{50, 1, 5}, {50, 50, 255}}},
      {"diagonal", 0, 45, {{1, 1, 252}, {98, 98, 3}, {98, 1, 127}, {1, 98, 127}}},
      {"antiDiagonal", 0, 135, {{98, 1, 252}, {1, 98, 3}, {1, 1, 127}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = paint([&](swf::DrawCanvas& canvas) {
      EXPECT_TRUE(pptfile::LinearGradient(canvas, kRect, c.focus, c.angle, kRed, kBlue));
    });
    // Each probed red value may differ from the expected one by up to 8.
    for (const auto& [x, y, red] : c.probes) EXPECT_NEAR(redAt(image, x, y), red, 8) << x << "," << y;
  }
  // For both refused combinations LinearGradient must return false and paint nothing, which is why
  // the centre pixel is still white afterwards.
  const QImage untouched = paint([&](swf::DrawCanvas& canvas) {
    EXPECT_FALSE(pptfile::LinearGradient(canvas, kRect, 30, 0, kRed, kBlue)) << "unsupported focus";
    EXPECT_FALSE(pptfile::LinearGradient(canvas, kRect, 0, 30, kRed, kBlue)) << "unsupported angle";
  });
  EXPECT_EQ(untouched.pixel(50, 50), qRgb(255, 255, 255));
}

TEST(GeometryGradients, CornerAndCentreGradients) {
  // With argument 2 the gradient has ColorB in the bottom-right corner. It blends to the midpoint
  // by (75,75) and is pure ColorA over the opposite triangle, including the top-left and top-right
  // corners.
  const QImage corner = paint([](swf::DrawCanvas& canvas) { pptfile::CornerGradient(canvas, kRect, 2, kRed, kBlue); });
  EXPECT_LT(redAt(corner, 98, 98), 10) << "the bottom-right corner has ColorB";
  EXPECT_GT(redAt(corner, 1, 1), 245);
  EXPECT_GT(redAt(corner, 98, 1), 245);
  EXPECT_GT(redAt(corner, 30, 30), 245) << "the far triangle is ColorA";
  EXPECT_NEAR(redAt(corner, 75, 75), 127, 10);

  // CentreGradient puts ColorB at the centre and reaches the midpoint half-way to the edge, both
  // upward at (50,25) and to the right at (75,50).
  const QImage centre = paint([](swf::DrawCanvas& canvas) { pptfile::CentreGradient(canvas, kRect, kRed, kBlue); });
  EXPECT_LT(redAt(centre, 50, 50), 10) << "ColorB in the centre";
  EXPECT_GT(redAt(centre, 1, 1), 245);
  EXPECT_NEAR(redAt(centre, 50, 25), 127, 10);
  EXPECT_NEAR(redAt(centre, 75, 50), 127, 10);
  // MiddleColor halves each channel's sum and drops any fraction: (255 + 0) / 2 = 127 and (1 + 2)
  // / 2 = 1.
  EXPECT_EQ(pptfile::MiddleColor(swf::makeRgba(255, 0, 1), swf::makeRgba(0, 255, 2)), swf::makeRgba(127, 127, 1));
}

// Each shape is outlined within its own Left, Top, Right, Bottom box. Groups are then walked
// recursively, so their children are drawn after, and over, the group's own outline.
void drawShapes(const pptfile::TShapes& shapes, swf::DrawCanvas& canvas) {
  swf::Pen pen;
  pen.colour = kBlack;
  pen.width = 1;
  for (const auto& shape : shapes.Items()) {
    const swf::RectD box{shape->Left, shape->Top, shape->Right, shape->Bottom};
    for (const auto& sub : pptfile::ShapeOutline(*shape, box).SubPaths) {
      if (sub.Fill) canvas.fillPath(sub.Path, swf::Brush::solid(kFill), swf::FillRule::NonZero);
      if (sub.Stroke) canvas.strokePath(sub.Path, pen);
    }
    if (const auto* group = dynamic_cast<const pptfile::TGroupShape*>(shape.get())) drawShapes(group->Children(), canvas);
  }
}

TEST(GeometrySheet, CustomGeometryFilesDrawTheirSlides) {
  for (const char* name : {"customGeo.ppt", "missing-moveto.ppt"}) {
    SCOPED_TRACE(name);
    // The corpus path is relative, so this test depends on the folder it is run from.
    const auto p = pptfile::TPresentation::Create(std::string("../shared/corpus/ppt/") + name);
    int slideNumber = 0;
    for (const auto& slide : p->Model().Slides()) {
      ++slideNumber;
      QImage image(720, 540, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      {
        RasterCanvas canvas(image);
        // A slide whose Shapes() is null draws nothing and therefore fails the painted-pixel check
        // below.
        if (const pptfile::TShapes* shapes = slide->Shapes()) drawShapes(*shapes, canvas);
      }
      int painted = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) painted += image.pixel(x, y) != qRgb(255, 255, 255);
      EXPECT_GT(painted, 0) << "slide " << slideNumber;
      // Each slide gets a file named from the source file and its 1-based slide number, for
      // example geometry_customGeo.ppt_1.png. The save result is not checked.
      image.save(QString::fromStdString(std::string(MOVELLE_BINARY_DIR) + "/geometry_" + name + "_" +
                                        std::to_string(slideNumber) + ".png"));
    }
  }
}

} // namespace

// Export of slides, backgrounds and shapes through the automation interface: pictures of the
// asked size and format that show the page, and shape variants that differ as they should.
#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"

#include "../platform/gui_application.h"

#include <QImage>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace movelle::platform::automation {
namespace {

// Relative to the directory the test binary runs from.
const std::string kCorpus = "../shared/corpus/ppt/";

// Each test gets its own folder under the system temp directory, named after the test; it is
// emptied before the test and removed after, so files from an earlier or failed run never satisfy
// a check.
class AutomationExport : public ::testing::Test {
protected:
  void SetUp() override {
    // A GUI application object is made to exist before any export or image load.
    test::ensureGuiApplication();
    folder_ = std::filesystem::temp_directory_path() /
              ("movelle-export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Joins a name onto the test's folder; an empty name gives the folder itself, which the "no file
  // name" case relies on.
  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

QImage load(const std::string& file) {
  QImage image(QString::fromStdString(file));
  // Converting to ARGB32 gives every image the same pixel layout, so qAlpha also works for JPEG
  // (always opaque) and operator== compares like with like; a file that fails to load stays a null
  // image.
  return image.convertToFormat(QImage::Format_ARGB32);
}

// Pixels darker than mid-grey that are not transparent, inside the rectangle.
int darkPixels(const QImage& image, QRect area = {}) {
  // A default QRect is null, so leaving out the area counts the whole image; QRect's bottom and
  // right are inclusive, hence the <= bounds.
  if (area.isNull()) area = image.rect();
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // A pixel counts only when it is mostly opaque and qGray's weighted brightness is below the
      // middle of 0..255.
      if (qAlpha(pixel) > 128 && qGray(pixel) < 128) ++count;
    }
  return count;
}

bool allOneColour(const QImage& image) {
  // Every pixel is compared with the top-left one as a whole ARGB value, so a single differing
  // pixel is enough to tell a drawn page from a blank one.
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

TEST_F(AutomationExport, EverySlideExportsAsPngAndJpegOfTheAskedSize) {
  struct Case {
    const char* file;
    ImageFormat format;
    int width, height;
    int expectedWidth, expectedHeight;
  };
  // A zero size takes the page's: 200 x 0 keeps the 720:540 shape, giving 200 * 540 / 720 = 150; 0
  // x 0 gives 720 x 540, one pixel per point; a non-zero pair is used as given even when it
  // distorts the page.
  const Case cases[] = {
      {"basic_test_ppt_file.ppt", ImageFormat::Png, 320, 240, 320, 240},
      {"basic_test_ppt_file.ppt", ImageFormat::Jpeg, 200, 0, 200, 150},  // the height keeps the page's shape
      {"bullets.ppt", ImageFormat::Jpeg, 640, 480, 640, 480},
      {"text-margins.ppt", ImageFormat::Png, 0, 0, 720, 540},             // the page's size in points
      {"backgrounds.ppt", ImageFormat::Png, 100, 300, 100, 300},          // stretched as asked
  };
  auto application = CreateFileApplication();
  for (const Case& c : cases) {
    Presentation& presentation = application->Presentations().Open(kCorpus + c.file);
    // Every slide of every file is exported and loaded back; file names repeat across files, and
    // each is checked before it is overwritten.
    for (int n = 1; n <= presentation.SlideCount(); ++n) {
      SCOPED_TRACE(std::string(c.file) + " slide " + std::to_string(n));
      const std::string file = path("slide" + std::to_string(n) + (c.format == ImageFormat::Png ? ".png" : ".jpg"));
      presentation.Slide(n).Export({file, c.format, c.width, c.height});
      const QImage image = load(file);
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.width(), c.expectedWidth);
      EXPECT_EQ(image.height(), c.expectedHeight);
      EXPECT_FALSE(allOneColour(image)) << "blank picture";
    }
  }
}

TEST_F(AutomationExport, BackgroundExportLeavesTheShapesOut) {
  auto application = CreateFileApplication();
  Slide& slide = application->Presentations().Open(kCorpus + "basic_test_ppt_file.ppt").Slide(1);
  slide.Export({path("slide.png"), ImageFormat::Png, 360, 270});
  slide.ExportBackground({path("background.png"), ImageFormat::Png, 360, 270});
  const QImage whole = load(path("slide.png")), background = load(path("background.png"));
  ASSERT_EQ(background.size(), QSize(360, 270));
  // At the same size the slide's picture must have over 100 more dark pixels than the
  // background's, those of the title text left out of the background.
  EXPECT_GT(darkPixels(whole), darkPixels(background) + 100) << "the title's text is on the slide only";
}

TEST_F(AutomationExport, ShapeVariantsDifferAsTheyShould) {
  auto application = CreateFileApplication();
  Slide& slide = application->Presentations().Open(kCorpus + "basic_test_ppt_file.ppt").Slide(1);
  Shape& title = slide.Shapes().Title();
  title.Export({path("title.png")});
  // WithoutText must remove nearly all the dark pixels, leaving under a tenth of those in the
  // normal picture.
  title.Export({path("body.png")}, {.WithoutText = true});
  // OnHelperSlide draws the shape at its place on a whole page, so the picture is the page's 720 x
  // 540 rather than the shape's size.
  title.Export({path("helper.jpg"), ImageFormat::Jpeg}, {.OnHelperSlide = true});
  title.Export({path("wide.png"), ImageFormat::Png, 400, 0});
  const QImage withText = load(path("title.png")), withoutText = load(path("body.png"));
  const QImage helper = load(path("helper.jpg")), wide = load(path("wide.png"));
  ASSERT_FALSE(withText.isNull());
  EXPECT_EQ(withText.size(), withoutText.size());
  EXPECT_GT(darkPixels(withText), 50);
  EXPECT_LT(darkPixels(withoutText), darkPixels(withText) / 10);
  EXPECT_EQ(helper.size(), QSize(720, 540)) << "the helper slide is the whole page";
  // On the helper slide the text stands where the shape stands on the page, nowhere else.
  const QRect box(int(title.Left()), int(title.Top()), int(title.Width()), int(title.Height()));
  EXPECT_GT(darkPixels(helper, box), 50);
  // Every dark pixel of the helper picture must lie inside the box: nothing but the shape may be
  // drawn.
  EXPECT_EQ(darkPixels(helper) - darkPixels(helper, box), 0);
  EXPECT_EQ(wide.width(), 400);
  // A width of 400 with a height of 0 keeps the normal picture's aspect: a 300 x 60 picture would
  // give 80, allowing one pixel for rounding.
  EXPECT_NEAR(wide.height(), 400.0 * withText.height() / withText.width(), 1);
}

TEST_F(AutomationExport, RotationVariantDrawsTheShapeUpright) {
  auto application = CreateFileApplication();
  // Only the top-level items are searched for the arrow.
  Shapes& shapes = application->Presentations().Open(kCorpus + "41246-2.ppt").Slide(2).Shapes();
  Shape* arrow = nullptr;
  for (int n = 1; n <= shapes.Count(); ++n)
    if (shapes.Item(n).Id() == 78857) arrow = &shapes.Item(n);
  ASSERT_NE(arrow, nullptr);
  // ASSERT, since the size comparison tells nothing unless the shape is turned.
  ASSERT_NEAR(arrow->Rotation(), 127, 0.01);
  arrow->Export({path("rotated.png")});
  arrow->Export({path("upright.png")}, {.WithoutRotation = true});
  const QImage rotated = load(path("rotated.png")), upright = load(path("upright.png"));
  // Upright, the picture is the shape's box (give or take its line); turned by 127 degrees, the
  // box's bounds.
  EXPECT_NEAR(upright.width(), arrow->Width(), 4);
  EXPECT_NEAR(upright.height(), arrow->Height(), 4);
  // Turned by 127 degrees, the picture covers the box's bounds, whose size differs from the
  // upright box.
  EXPECT_NE(rotated.size(), upright.size());
}

TEST_F(AutomationExport, OpaqueFillVariantLeavesTheShapeAsItWas) {
  auto application = CreateFileApplication();
  Shape& title = application->Presentations().Open(kCorpus + "basic_test_ppt_file.ppt").Slide(1).Shapes().Title();
  title.Export({path("before.png")});
  title.Export({path("opaque.png")}, {.OpaqueFill = true});
  // The export after the opaque variant must match the one before, so that variant must leave the
  // shape unchanged.
  title.Export({path("after.png")});
  // QImage equality compares size, format and every pixel.
  EXPECT_EQ(load(path("before.png")), load(path("after.png")));
  EXPECT_EQ(load(path("opaque.png")).size(), load(path("before.png")).size());
}

TEST_F(AutomationExport, FailuresNameTheObjectAndTheReason) {
  auto application = CreateFileApplication();
  Slide& slide = application->Presentations().Open(kCorpus + "basic_test_ppt_file.ppt").Slide(1);
  struct Case {
    const char* name;
    std::function<void()> operation;
    const char* message;
  };
  // The third case asks for 1 x 2^30 pixels: an error mentioning Export passes, and so does a
  // written x.png of at most 32 << 20 = 33,554,432 pixels; returning with neither fails.
  const Case cases[] = {
      {"WMF", [&] { slide.Export({path("x.wmf"), ImageFormat::Wmf}); }, "Slide 1.Export: WMF"},
      {"no file name", [&] { slide.Export({path("")}); }, "names no file"},
      {"too large a picture is refused, not allocated",
       [&] { slide.Shapes().Item(1).Export({path("x.png"), ImageFormat::Png, 1, 1 << 30}); }, "Export"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.operation();
      // A size beyond the limits may also be drawn scaled down; it must never be that large.
      if (std::filesystem::exists(path("x.png"))) {
        const QImage image = load(path("x.png"));
        // The product is taken in 64 bits so that even a huge picture cannot overflow the check.
        EXPECT_LE(uint64_t(image.width()) * uint64_t(image.height()), uint64_t{32} << 20);
        continue;
      }
      ADD_FAILURE() << "no error";
    } catch (const AutomationError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
    }
  }
}

} // namespace
} // namespace movelle::platform::automation

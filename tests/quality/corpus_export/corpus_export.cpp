// Asks the file-backed automation model for every picture the slide builder can ask of it, over
// whole presentations: every slide exported as PNG and JPEG at the slide size, every shape of the
// slides and masters exported as PNG (and in the variants the builder uses: without its text,
// unrotated, on a helper slide), and the bounds of every text range (the whole text, paragraphs,
// lines, words, runs) checked against its slide. A run by hand over the corpus
// (tests/quality/corpus_export.sh), not part of the test run.
//
//   movelle_corpus_export WORK_DIR FILE.ppt...
//
// Prints per file one line of counts, then each failure (an export refused, a picture that cannot
// be read back or has the wrong size, bounds that are not a rectangle) and each range that lies
// partly outside its slide (PowerPoint lets text overflow the slide: told, not failed). Exit code
// 1 when anything failed, 2 on a wrong command line.
#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"
#include "automation/automation_shape.h"
#include "automation/automation_slide.h"
#include "automation/automation_text.h"

#include "../../automation/automation_walk.h"

#include <QGuiApplication>
#include <QImageReader>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace automation = movelle::platform::automation;
namespace fs = std::filesystem;

namespace {

// Text may stand this far outside the slide before it counts as off the slide: the bounds are
// measured in points from floating-point layout.
constexpr float kSlack = 1.0f;
// Characters and words of long texts: enough to cover every line, without hours on a novel.
constexpr int kMostParts = 400;

struct Tally {
  int slides = 0, slideExports = 0, shapes = 0, shapeAsks = 0, shapeExports = 0, ranges = 0;
  std::vector<std::string> failures;
  std::vector<std::string> offSlide;
  // Ranges that pass the slide's edges only where their shape's box passes them too: the author
  // placed the shape partly off the slide, so its text is there too.
  std::vector<std::string> inShapeOffSlide;
};

std::string utf8(const std::u16string& text) {
  return QString::fromStdU16String(text).toStdString();
}

std::string describe(const automation::BoundRect& r) {
  std::ostringstream out;
  out << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
  return out.str();
}

class FileRun {
public:
  FileRun(automation::Presentation& presentation, fs::path work)
      : presentation_(presentation), work_(std::move(work)), setup_(presentation.PageSetup()) {}

  Tally run() {
    for (int n = 1; n <= presentation_.SlideCount(); ++n) {
      automation::Slide& slide = presentation_.Slide(n);
      ++tally_.slides;
      const std::string where = "slide " + std::to_string(n);
      exportSlide(slide, where);
      shapesOf(slide.Shapes(), where);
    }
    guarded("slide master", [&] { shapesOf(presentation_.SlideMaster().Shapes(), "slide master"); });
    if (presentation_.HasTitleMaster())
      guarded("title master", [&] { shapesOf(presentation_.TitleMaster().Shapes(), "title master"); });
    return tally_;
  }

private:
  void fail(const std::string& where, const std::string& what) { tally_.failures.push_back(where + ": " + what); }

  // Runs a step; whatever it raises is a failure of that place, and the run goes on.
  template <class Step>
  void guarded(const std::string& where, Step step) {
    try {
      step();
    } catch (const std::exception& error) {
      fail(where, error.what());
    }
  }

  // The picture was written and reads back; with a size asked for, at that size.
  bool readsBack(const fs::path& file, const std::string& where, int width = 0, int height = 0) {
    QImageReader reader(QString::fromStdString(file.string()));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
      fail(where, "the picture " + file.filename().string() + " cannot be read back");
      return false;
    }
    if (width > 0 && (size.width() != width || size.height() != height)) {
      fail(where, "the picture is " + std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                      ", not the asked " + std::to_string(width) + "x" + std::to_string(height));
      return false;
    }
    return true;
  }

  void exportSlide(automation::Slide& slide, const std::string& where) {
    const int width = static_cast<int>(std::lround(setup_.SlideWidth));
    const int height = static_cast<int>(std::lround(setup_.SlideHeight));
    for (auto [format, name] : {std::pair{automation::ImageFormat::Png, "slide.png"},
                                std::pair{automation::ImageFormat::Jpeg, "slide.jpg"}}) {
      const fs::path file = work_ / name;
      fs::remove(file);
      guarded(where + " " + name, [&] {
        slide.Export({file.string(), format, width, height});
        if (readsBack(file, where + " " + name, width, height)) ++tally_.slideExports;
      });
    }
  }

  void exportShape(automation::Shape& shape, const automation::ShapeExportVariant& variant, const std::string& where) {
    const fs::path file = work_ / "shape.png";
    fs::remove(file);
    ++tally_.shapeAsks;
    guarded(where, [&] {
      shape.Export({file.string(), automation::ImageFormat::Png, 0, 0}, variant);
      if (readsBack(file, where)) ++tally_.shapeExports;
    });
  }

  void shapesOf(automation::Shapes& shapes, const std::string& page) {
    int n = 0;
    automation::test::forEachShape(shapes, [&](automation::Shape& shape) {
      ++n;
      const std::string where = page + " shape " + std::to_string(n) + " \"" + utf8(shape.Name()) + "\"";
      ++tally_.shapes;
      // The builder exports the shape as it stands, and asks for the variant its kind needs.
      exportShape(shape, {}, where);
      if (shape.HasTextFrame() && shape.TextFrame().HasText())
        exportShape(shape, {.WithoutText = true, .OpaqueFill = true}, where + " without text");
      if (shape.Rotation() != 0) exportShape(shape, {.WithoutRotation = true}, where + " unrotated");
      if (shape.Connector()) exportShape(shape, {.OnHelperSlide = true}, where + " on a helper slide");
      if (shape.HasTextFrame()) guarded(where + " text", [&] { rangesOf(shape, where); });
    });
  }

  void checkBounds(const automation::TextRange& range, const automation::BoundRect& box, const std::string& where) {
    ++tally_.ranges;
    const automation::BoundRect r = range.Bounds();
    if (!std::isfinite(r.Left) || !std::isfinite(r.Top) || !std::isfinite(r.Width) || !std::isfinite(r.Height) ||
        r.Width < 0 || r.Height < 0) {
      fail(where, "bounds " + describe(r) + " are no rectangle");
      return;
    }
    if (within(r, {0, 0, setup_.SlideWidth, setup_.SlideHeight})) return;
    (offOnlyWithItsShape(r, box) ? tally_.inShapeOffSlide : tally_.offSlide)
        .push_back(where + ": " + describe(r) + " \"" + utf8(range.Text()).substr(0, 40) + "\"");
  }

  static bool within(const automation::BoundRect& r, const automation::BoundRect& area) {
    return r.Left >= area.Left - kSlack && r.Top >= area.Top - kSlack &&
           r.Left + r.Width <= area.Left + area.Width + kSlack && r.Top + r.Height <= area.Top + area.Height + kSlack;
  }

  // Whether the range passes the slide's edges only where its shape's box passes them too.
  bool offOnlyWithItsShape(const automation::BoundRect& r, const automation::BoundRect& box) const {
    const float width = setup_.SlideWidth, height = setup_.SlideHeight;
    const auto beyondLeft = [](const automation::BoundRect& b) { return b.Left < -kSlack; };
    const auto beyondTop = [](const automation::BoundRect& b) { return b.Top < -kSlack; };
    const auto beyondRight = [&](const automation::BoundRect& b) { return b.Left + b.Width > width + kSlack; };
    const auto beyondBottom = [&](const automation::BoundRect& b) { return b.Top + b.Height > height + kSlack; };
    return (!beyondLeft(r) || beyondLeft(box)) && (!beyondTop(r) || beyondTop(box)) &&
           (!beyondRight(r) || beyondRight(box)) && (!beyondBottom(r) || beyondBottom(box));
  }

  void rangesOf(automation::Shape& shape, const std::string& where) {
    automation::TextFrame& frame = shape.TextFrame();
    if (!frame.HasText()) return;
    const automation::BoundRect box{shape.Left(), shape.Top(), shape.Width(), shape.Height()};
    const auto whole = frame.TextRange();
    checkBounds(*whole, box, where + " text");
    const std::pair<automation::TextUnit, const char*> units[] = {
        {automation::TextUnit::Paragraph, "paragraph"}, {automation::TextUnit::Line, "line"},
        {automation::TextUnit::Word, "word"}, {automation::TextUnit::Run, "run"}};
    for (const auto& [unit, name] : units) {
      const int count = whole->Count(unit);
      for (int i = 1; i <= count && i <= kMostParts; ++i)
        guarded(where + " " + name + " " + std::to_string(i),
                [&] { checkBounds(*whole->Item(unit, i), box, where + " " + name + " " + std::to_string(i)); });
    }
  }

  automation::Presentation& presentation_;
  fs::path work_;
  automation::PageSetupInfo setup_;
  Tally tally_;
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: movelle_corpus_export WORK_DIR FILE.ppt...\n";
    return 2;
  }
  // Text is measured with the system's fonts, which want an application object.
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const fs::path work = argv[1];
  fs::create_directories(work);
  Tally total;
  int files = 0, loaded = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const std::string name = fs::path(path).filename().string();
    ++files;
    auto application = automation::CreateFileApplication();
    automation::Presentation* presentation = nullptr;
    try {
      presentation = &application->Presentations().Open(path);
    } catch (const std::exception& error) {
      std::cout << name << ": not loaded: " << error.what() << "\n";
      continue;
    }
    ++loaded;
    Tally tally;
    try {
      tally = FileRun(*presentation, work).run();
    } catch (const std::exception& error) {
      tally.failures.push_back(std::string("the walk stopped: ") + error.what());
    }
    std::cout << name << ": slides " << tally.slides << ", slide pictures " << tally.slideExports << "/"
              << 2 * tally.slides << ", shapes " << tally.shapes << ", shape pictures " << tally.shapeExports << "/"
              << tally.shapeAsks << ", ranges " << tally.ranges << ", off the slide " << tally.offSlide.size()
              << ", off the slide with their shape " << tally.inShapeOffSlide.size() << ", failures " << tally.failures.size()
              << "\n";
    for (const std::string& failure : tally.failures) std::cout << "  FAIL " << failure << "\n";
    for (const std::string& range : tally.offSlide) std::cout << "  off the slide: " << range << "\n";
    for (const std::string& range : tally.inShapeOffSlide) std::cout << "  off the slide with its shape: " << range << "\n";
    total.slides += tally.slides;
    total.slideExports += tally.slideExports;
    total.shapes += tally.shapes;
    total.shapeAsks += tally.shapeAsks;
    total.shapeExports += tally.shapeExports;
    total.ranges += tally.ranges;
    total.failures.insert(total.failures.end(), tally.failures.begin(), tally.failures.end());
    total.offSlide.insert(total.offSlide.end(), tally.offSlide.begin(), tally.offSlide.end());
    total.inShapeOffSlide.insert(total.inShapeOffSlide.end(), tally.inShapeOffSlide.begin(), tally.inShapeOffSlide.end());
  }
  std::cout << "total: files " << files << ", loaded " << loaded << ", slides " << total.slides << ", slide pictures "
            << total.slideExports << "/" << 2 * total.slides << ", shapes " << total.shapes << ", shape pictures "
            << total.shapeExports << "/" << total.shapeAsks << ", ranges " << total.ranges << ", off the slide "
            << total.offSlide.size() << ", off the slide with their shape " << total.inShapeOffSlide.size() << ", failures "
            << total.failures.size() << "\n";
  // The same figures for a script that sums several runs.
  std::cout << "counts " << files << " " << loaded << " " << total.slides << " " << total.slideExports << " "
            << total.shapes << " " << total.shapeExports << " " << total.shapeAsks << " " << total.ranges << " "
            << total.offSlide.size() << " " << total.failures.size() << " " << total.inShapeOffSlide.size() << "\n";
  return total.failures.empty() ? 0 : 1;
}
